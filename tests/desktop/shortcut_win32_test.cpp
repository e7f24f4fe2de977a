// The Startup shortcut under Wine: the link read back from disk, no link when
// the Startup folder is unknown, the result of a save that fails, paths that
// code page 932 cannot hold kept as they are, and COM left as the caller had
// it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/link_reader_win32.h"
#include "desktop/shortcut_win32.h"

namespace {

using testsupport::LinkOnDisk;
using testsupport::readLink;
using testsupport::startupLink;

// True for a folder as well as a file, since both have attributes.
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// GetTempPathW ends its result with a backslash, so the name is appended directly; it may itself
// contain a subfolder.
std::wstring tempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

// Gives the tests a Startup folder without the clock's link, and puts the shell calls in
// shortcutCalls back afterwards. TearDown also runs after a failed ASSERT, so a replaced call does
// not reach the next test.
class Shortcut : public ::testing::Test {
protected:
    void SetUp() override { DeleteFileW(startupLink().c_str()); }
    void TearDown() override {
        shortcutCalls = shortcutCallsDefaults;
        DeleteFileW(startupLink().c_str());
    }
};

TEST_F(Shortcut, StartupLinkStartsTheExeInItsOwnFolder) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    // Erasing from one past the last backslash keeps that backslash: C:\t\a.exe becomes C:\t\.
    folder.erase(folder.rfind(L'\\') + 1);

    ASSERT_TRUE(createStartupShortcut());
    const LinkOnDisk link = readLink(startupLink());
    ASSERT_TRUE(link.loaded);
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(lstrcmpiW(link.target.c_str(), exe), 0) << link.target;
    EXPECT_EQ(link.arguments, L"");
    EXPECT_EQ(lstrcmpiW(link.workingDir.c_str(), folder.c_str()), 0) << "with its trailing backslash";
    EXPECT_EQ(lstrcmpiW(link.iconPath.c_str(), exe), 0) << link.iconPath;
    EXPECT_EQ(link.iconIndex, 0);
    EXPECT_EQ(link.showCommand, SW_SHOW);
}

// Takes the place of SHGetSpecialFolderLocation and fails the first step, with no item list handed
// out.
HRESULT WINAPI noStartupFolder(HWND, int, LPITEMIDLIST* list) {
    *list = nullptr;
    return E_FAIL;
}
// Takes the place of SHGetPathFromIDListW: the folder is found, but its path comes back empty.
BOOL WINAPI noPathForFolder(LPCITEMIDLIST, LPWSTR path) {
    path[0] = L'\0';
    return FALSE;
}

TEST_F(Shortcut, UnknownStartupFolderWritesNoLink) {
    // One call is replaced per case and the other stays real, so the two steps fail separately.
    struct Case {
        const char* name;
        ShortcutCalls calls;
    } cases[] = {
        {"no folder", {noStartupFolder, SHGetPathFromIDListW}},
        {"no path for it", {SHGetSpecialFolderLocation, noPathForFolder}},
    };
    for (const Case& c : cases) {
        shortcutCalls = c.calls;
        EXPECT_FALSE(createStartupShortcut()) << c.name;
        EXPECT_FALSE(exists(L"\\Mirvane.lnk")) << c.name << ": a link at the root of the current drive";
        // A stray link from the first case would otherwise fail the second one too.
        DeleteFileW(L"\\Mirvane.lnk");
        EXPECT_FALSE(exists(startupLink())) << c.name;
    }
}

TEST_F(Shortcut, ResultIsWhetherTheLinkWasSaved) {
    const std::wstring saved = tempPath(L"shortcut_test.lnk");
    // A link left by an earlier run could otherwise be read back as this one.
    DeleteFileW(saved.c_str());
    // Icon index 3 and SW_SHOWMINNOACTIVE differ from the -1 that LinkOnDisk starts with and from
    // the Startup link's 0 and SW_SHOW, so a dropped argument shows.
    EXPECT_TRUE(createShellLink(L"C:\\apps\\tool.exe", saved.c_str(), L"-q", L"C:\\work\\", L"C:\\apps\\icons.dll",
                                3, SW_SHOWMINNOACTIVE));
    const LinkOnDisk link = readLink(saved);
    ASSERT_TRUE(link.loaded);
    EXPECT_EQ(lstrcmpiW(link.target.c_str(), L"C:\\apps\\tool.exe"), 0) << link.target;
    EXPECT_EQ(link.arguments, L"-q");
    EXPECT_EQ(link.workingDir, L"C:\\work\\");
    EXPECT_EQ(link.iconPath, L"C:\\apps\\icons.dll");
    EXPECT_EQ(link.iconIndex, 3);
    EXPECT_EQ(link.showCommand, SW_SHOWMINNOACTIVE);
    DeleteFileW(saved.c_str());

    // The subfolder is not created, so there is nowhere to save the file.
    const std::wstring nowhere = tempPath(L"no such folder\\shortcut_test.lnk");
    EXPECT_FALSE(
        createShellLink(L"C:\\apps\\tool.exe", nowhere.c_str(), L"", L"C:\\", L"C:\\apps\\tool.exe", 0, SW_SHOW));
    EXPECT_FALSE(exists(nowhere));
}

TEST_F(Shortcut, PathsCodePage932CannotHoldAreKeptAsTheyAre) {
    // The link in such a folder, pointing at a program in another one.
    const std::wstring folder = tempPath(L"Mirvane José 简体\\"), programs = tempPath(L"時計 José\\");
    for (const std::wstring& f : {folder, programs}) CreateDirectoryW(f.c_str(), nullptr);
    const std::wstring saved = folder + L"Mirvane.lnk", target = programs + L"Mirvane.exe";
    // An empty file is enough for a target, because the link is read and not started.
    HANDLE made = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);
    const bool created =
        createShellLink(target.c_str(), saved.c_str(), L"", programs.c_str(), target.c_str(), 0, SW_SHOW);
    const LinkOnDisk link = readLink(saved);
    // Cleanup comes before the assertions, as a failed ASSERT leaves the test at once. Files go
    // first: RemoveDirectoryW needs an empty folder.
    for (const std::wstring& f : {saved, target}) DeleteFileW(f.c_str());
    for (const std::wstring& f : {folder, programs}) RemoveDirectoryW(f.c_str());
    ASSERT_TRUE(created);
    ASSERT_TRUE(link.loaded);
    // An exact comparison, so that a replaced or dropped character such as é fails.
    EXPECT_EQ(link.target, target);
    EXPECT_EQ(link.workingDir, programs);
    EXPECT_EQ(link.iconPath, target);
}

// What COM looks like on a thread after a link was made there.
struct ComCheck {
    bool callerStartedCom;  // the thread runs COM in the other mode before the call
    bool saved = false;
    // Starts as a failure, so a thread that returns early matches neither expected value.
    HRESULT afterwards = E_FAIL;
};

DWORD WINAPI linkOnThread(LPVOID param) {
    ComCheck* check = static_cast<ComCheck*>(param);
    if (check->callerStartedCom && FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    const std::wstring file = tempPath(L"shortcut_com_test.lnk");
    check->saved =
        createShellLink(L"C:\\apps\\tool.exe", file.c_str(), L"", L"C:\\", L"C:\\apps\\tool.exe", 0, SW_SHOW);
    DeleteFileW(file.c_str());
    // S_FALSE: COM still runs in the caller's mode; S_OK: nothing was left running.
    check->afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // S_FALSE counts as a successful start too and needs its own CoUninitialize; the next line
    // balances the caller's.
    if (SUCCEEDED(check->afterwards)) CoUninitialize();
    if (check->callerStartedCom) CoUninitialize();
    return 0;
}

TEST_F(Shortcut, ComIsLeftAsTheCallerHadIt) {
    for (bool callerStartedCom : {true, false}) {
        ComCheck check{callerStartedCom};
        // COM's mode belongs to a thread, so a new one per case starts without COM. The thread
        // writes into check on this stack, hence the wait before reading it.
        HANDLE thread = CreateThread(nullptr, 0, linkOnThread, &check, 0, nullptr);
        ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
        CloseHandle(thread);
        EXPECT_TRUE(check.saved) << callerStartedCom;
        EXPECT_EQ(check.afterwards, callerStartedCom ? S_FALSE : S_OK) << callerStartedCom;
    }
}

}  // namespace
