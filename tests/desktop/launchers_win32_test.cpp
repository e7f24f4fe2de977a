// The launchers under Wine: the system's own Notepad and RUNDLL32 start from
// the system folder with nothing inherited, and programs of the same names
// planted in the exe's folder and in the current directory never run.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/launchers_win32.h"
#include "support/window_win32.h"

namespace {

// What was asked of CreateProcessA, and the process it made.
struct Started {
    std::string application, commandLine;
    BOOL inherit = TRUE;
    DWORD flags = 1, startupSize = 0;
    bool environment = true, currentDirectory = true;
    BOOL result = FALSE;
    DWORD processId = 0;
    HANDLE process = nullptr;  // our own copy, kept open
    HANDLE given[2] = {nullptr, nullptr};
};
std::vector<Started> started;

BOOL WINAPI recordCreateProcess(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                                LPSECURITY_ATTRIBUTES threadAttributes, BOOL inherit, DWORD flags,
                                LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startup,
                                LPPROCESS_INFORMATION info) {
    Started s;
    s.application = application ? application : "(null)";
    s.commandLine = commandLine ? commandLine : "(null)";
    s.inherit = inherit;
    s.flags = flags;
    s.environment = environment != nullptr;
    s.currentDirectory = currentDirectory != nullptr;
    s.startupSize = startup ? startup->cb : 0;
    s.result = CreateProcessA(application, commandLine, processAttributes, threadAttributes, inherit, flags,
                              environment, currentDirectory, startup, info);
    if (s.result) {
        s.processId = info->dwProcessId;
        s.given[0] = info->hProcess;
        s.given[1] = info->hThread;
        DuplicateHandle(GetCurrentProcess(), info->hProcess, GetCurrentProcess(), &s.process, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
    started.push_back(s);
    return s.result;
}

UINT WINAPI noSystemFolder(LPSTR path, UINT) {
    path[0] = '\0';
    return 0;
}

std::string systemFolder() {
    char folder[MAX_PATH];
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

std::string imageOf(HANDLE process) {
    typedef BOOL(WINAPI * QueryImageFn)(HANDLE, DWORD, LPSTR, PDWORD);
    static QueryImageFn query = reinterpret_cast<QueryImageFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (!query || !query(process, 0, path, &size)) return "(unknown)";
    return path;
}

class Launchers : public ::testing::Test {
protected:
    void SetUp() override {
        started.clear();
        launchCalls.createProcess = recordCreateProcess;
        char exe[MAX_PATH];
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        exeFolder = exe;
        exeFolder.erase(exeFolder.rfind('\\') + 1);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        workFolder = std::string(temp) + "launcher_cwd\\";
        CreateDirectoryA(workFolder.c_str(), nullptr);
        char current[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, current);
        oldCurrent = current;
        SetCurrentDirectoryA(workFolder.c_str());
        // Programs of the system's names where a bare name would be found first.
        const std::string program = exeFolder + "planted_program.exe";
        ASSERT_NE(GetFileAttributesA(program.c_str()), INVALID_FILE_ATTRIBUTES) << program;
        for (const std::string& folder : {exeFolder, workFolder})
            for (const char* name : {"notepad.exe", "rundll32.exe"}) {
                removeTraces(folder + name);
                ASSERT_TRUE(CopyFileA(program.c_str(), (folder + name).c_str(), FALSE)) << folder << name;
                planted.push_back(folder + name);
            }
    }
    void TearDown() override {
        launchCalls = launchCallsDefaults;
        for (Started& s : started)
            if (s.process) {
                TerminateProcess(s.process, 0);
                WaitForSingleObject(s.process, 5000);
                CloseHandle(s.process);
            }
        SetCurrentDirectoryA(oldCurrent.c_str());
        for (const std::string& p : planted) removeTraces(p);
        RemoveDirectoryA(workFolder.c_str());
    }
    static void removeTraces(const std::string& program) {
        DeleteFileA(program.c_str());
        DeleteFileA((program + ".ran").c_str());
    }
    // A planted program that ran left "<its path>.ran".
    std::vector<std::string> plantedThatRan() const {
        std::vector<std::string> ran;
        for (const std::string& p : planted)
            if (GetFileAttributesA((p + ".ran").c_str()) != INVALID_FILE_ATTRIBUTES) ran.push_back(p);
        return ran;
    }
    static void expectPlainStart(const Started& s) {
        EXPECT_EQ(s.application, "(null)");
        EXPECT_FALSE(s.inherit);
        EXPECT_EQ(s.flags, 0u);
        EXPECT_FALSE(s.environment);
        EXPECT_FALSE(s.currentDirectory);
        EXPECT_EQ(s.startupSize, 68u);
        DWORD info;
        EXPECT_FALSE(GetHandleInformation(s.given[0], &info)) << "the process handle was closed at once";
        EXPECT_FALSE(GetHandleInformation(s.given[1], &info)) << "the thread handle was closed at once";
    }

    std::string exeFolder, workFolder, oldCurrent;
    std::vector<std::string> planted;
};

TEST_F(Launchers, NotepadIsTheSystemsOwn) {
    ASSERT_TRUE(launchNotepad());
    ASSERT_EQ(started.size(), 1u);
    const Started& s = started[0];
    EXPECT_EQ(s.commandLine, "\"" + systemFolder() + "\\notepad.exe\"");
    expectPlainStart(s);
    EXPECT_STRCASEEQ(imageOf(s.process).c_str(), (systemFolder() + "\\notepad.exe").c_str());
    // Its window shows that it really runs; by then a planted copy would have left its trace.
    HWND notepad = nullptr;
    for (int i = 0; i < 200 && !notepad; ++i) {
        Sleep(50);
        notepad = testsupport::findWindowOf(s.processId, "Notepad", nullptr, false);
    }
    EXPECT_TRUE(notepad) << "no Notepad window";
    EXPECT_EQ(plantedThatRan(), std::vector<std::string>{});
}

TEST_F(Launchers, DateTimeSettingsRunThroughTheSystemsRundll32) {
    ASSERT_TRUE(launchDateTimeSettings());
    ASSERT_EQ(started.size(), 1u);
    const Started& s = started[0];
    EXPECT_EQ(s.commandLine, "\"" + systemFolder() + "\\rundll32.exe\" shell32.dll,Control_RunDLL timedate.cpl");
    expectPlainStart(s);
    EXPECT_STRCASEEQ(imageOf(s.process).c_str(), (systemFolder() + "\\rundll32.exe").c_str());
    // Wine may have no Date/Time panel; the started RUNDLL32 is given a moment either way.
    WaitForSingleObject(s.process, 2000);
    EXPECT_EQ(plantedThatRan(), std::vector<std::string>{});
}

TEST_F(Launchers, NothingStartsWithoutTheSystemFolder) {
    launchCalls.getSystemDirectory = noSystemFolder;
    EXPECT_FALSE(launchNotepad());
    EXPECT_FALSE(launchDateTimeSettings());
    EXPECT_TRUE(started.empty()) << "a bare name would be looked for beside the exe first";
}

}  // namespace
