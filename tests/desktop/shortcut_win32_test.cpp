// The Startup shortcut under Wine: the link read back from disk, no link when
// the Startup folder is unknown, the result of a save that fails, and COM
// left as the caller had it.
#include <windows.h>
#include <objbase.h>
#include <shlguid.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/shortcut_win32.h"

namespace {

struct LinkOnDisk {
    bool loaded = false;
    std::string target, arguments, workingDir, iconPath;
    int iconIndex = -1;
    int showCommand = -1;
};

LinkOnDisk readLink(const std::string& file) {
    LinkOnDisk r;
    const bool started = SUCCEEDED(CoInitialize(nullptr));
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* persist = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
            WCHAR wide[MAX_PATH];
            MultiByteToWideChar(CP_ACP, 0, file.c_str(), -1, wide, MAX_PATH);
            r.loaded = SUCCEEDED(persist->Load(wide, STGM_READ));
            persist->Release();
        }
        char text[MAX_PATH];
        text[0] = '\0';
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        r.target = text;
        text[0] = '\0';
        link->GetArguments(text, MAX_PATH);
        r.arguments = text;
        text[0] = '\0';
        link->GetWorkingDirectory(text, MAX_PATH);
        r.workingDir = text;
        text[0] = '\0';
        link->GetIconLocation(text, MAX_PATH, &r.iconIndex);
        r.iconPath = text;
        link->Release();
    }
    if (started) CoUninitialize();
    // Wine's link object answers GetShowCmd with 1 after a Load whatever the
    // file holds, so the show command is read from the file's header: the
    // 32-bit field at offset 0x3C of the shell link format.
    HANDLE f = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        unsigned char header[0x4C];
        DWORD got = 0;
        if (ReadFile(f, header, sizeof header, &got, nullptr) && got == sizeof header)
            r.showCommand = header[0x3C] | header[0x3D] << 8 | header[0x3E] << 16 | header[0x3F] << 24;
        CloseHandle(f);
    }
    return r;
}

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string startupLink() {
    char folder[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_STARTUP, FALSE);
    return std::string(folder) + "\\Mirvane.lnk";
}

std::string tempPath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

class Shortcut : public ::testing::Test {
protected:
    void SetUp() override { DeleteFileA(startupLink().c_str()); }
    void TearDown() override {
        shortcutCalls = shortcutCallsDefaults;
        DeleteFileA(startupLink().c_str());
    }
};

TEST_F(Shortcut, StartupLinkStartsTheExeInItsOwnFolder) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    folder.erase(folder.rfind('\\') + 1);

    ASSERT_TRUE(createStartupShortcut());
    const LinkOnDisk link = readLink(startupLink());
    ASSERT_TRUE(link.loaded);
    EXPECT_STRCASEEQ(link.target.c_str(), exe);
    EXPECT_EQ(link.arguments, "");
    EXPECT_STRCASEEQ(link.workingDir.c_str(), folder.c_str()) << "with its trailing backslash";
    EXPECT_STRCASEEQ(link.iconPath.c_str(), exe);
    EXPECT_EQ(link.iconIndex, 0);
    EXPECT_EQ(link.showCommand, SW_SHOW);
}

HRESULT WINAPI noStartupFolder(HWND, int, LPITEMIDLIST* list) {
    *list = nullptr;
    return E_FAIL;
}
BOOL WINAPI noPathForFolder(LPCITEMIDLIST, LPSTR path) {
    path[0] = '\0';
    return FALSE;
}

TEST_F(Shortcut, UnknownStartupFolderWritesNoLink) {
    struct Case {
        const char* name;
        ShortcutCalls calls;
    } cases[] = {
        {"no folder", {noStartupFolder, SHGetPathFromIDListA}},
        {"no path for it", {SHGetSpecialFolderLocation, noPathForFolder}},
    };
    for (const Case& c : cases) {
        shortcutCalls = c.calls;
        EXPECT_FALSE(createStartupShortcut()) << c.name;
        EXPECT_FALSE(exists("\\Mirvane.lnk")) << c.name << ": a link at the root of the current drive";
        DeleteFileA("\\Mirvane.lnk");
        EXPECT_FALSE(exists(startupLink())) << c.name;
    }
}

TEST_F(Shortcut, ResultIsWhetherTheLinkWasSaved) {
    const std::string saved = tempPath("shortcut_test.lnk");
    DeleteFileA(saved.c_str());
    EXPECT_TRUE(createShellLink("C:\\apps\\tool.exe", saved.c_str(), "-q", "C:\\work\\", "C:\\apps\\icons.dll", 3,
                                SW_SHOWMINNOACTIVE));
    const LinkOnDisk link = readLink(saved);
    ASSERT_TRUE(link.loaded);
    EXPECT_STRCASEEQ(link.target.c_str(), "C:\\apps\\tool.exe");
    EXPECT_EQ(link.arguments, "-q");
    EXPECT_EQ(link.workingDir, "C:\\work\\");
    EXPECT_EQ(link.iconPath, "C:\\apps\\icons.dll");
    EXPECT_EQ(link.iconIndex, 3);
    EXPECT_EQ(link.showCommand, SW_SHOWMINNOACTIVE);
    DeleteFileA(saved.c_str());

    const std::string nowhere = tempPath("no such folder\\shortcut_test.lnk");
    EXPECT_FALSE(createShellLink("C:\\apps\\tool.exe", nowhere.c_str(), "", "C:\\", "C:\\apps\\tool.exe", 0, SW_SHOW));
    EXPECT_FALSE(exists(nowhere));
}

// What COM looks like on a thread after a link was made there.
struct ComCheck {
    bool callerStartedCom;  // the thread runs COM in the other mode before the call
    bool saved = false;
    HRESULT afterwards = E_FAIL;
};

DWORD WINAPI linkOnThread(LPVOID param) {
    ComCheck* check = static_cast<ComCheck*>(param);
    if (check->callerStartedCom && FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    const std::string file = tempPath("shortcut_com_test.lnk");
    check->saved = createShellLink("C:\\apps\\tool.exe", file.c_str(), "", "C:\\", "C:\\apps\\tool.exe", 0, SW_SHOW);
    DeleteFileA(file.c_str());
    // S_FALSE: COM still runs in the caller's mode; S_OK: nothing was left running.
    check->afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(check->afterwards)) CoUninitialize();
    if (check->callerStartedCom) CoUninitialize();
    return 0;
}

TEST_F(Shortcut, ComIsLeftAsTheCallerHadIt) {
    for (bool callerStartedCom : {true, false}) {
        ComCheck check{callerStartedCom};
        HANDLE thread = CreateThread(nullptr, 0, linkOnThread, &check, 0, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
        CloseHandle(thread);
        EXPECT_TRUE(check.saved) << callerStartedCom;
        EXPECT_EQ(check.afterwards, callerStartedCom ? S_FALSE : S_OK) << callerStartedCom;
    }
}

}  // namespace
