// The launchers under Wine: the system's own Notepad and RUNDLL32 start from
// the system folder with nothing inherited, programs of the same names
// planted in the exe's folder and in the current directory never run, and
// the system folder reaches CreateProcessW as the platform named it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/launchers_win32.h"
#include "support/window_win32.h"

namespace {

// What was asked of CreateProcessW, and the process it made.
struct Started {
    std::wstring application, commandLine;
    // These start out as the opposite of what expectPlainStart wants, so a field that was not
    // filled in fails the check.
    BOOL inherit = TRUE;
    DWORD flags = 1, startupSize = 0;
    bool environment = true, currentDirectory = true;
    BOOL result = FALSE;
    DWORD processId = 0;
    HANDLE process = nullptr;  // our own copy, kept open
    // The handle values the launcher received. The launcher owns and closes them; they are kept
    // only to test that it did.
    HANDLE given[2] = {nullptr, nullptr};
};
std::vector<Started> started;

// Stands in for CreateProcessW but still starts the process, so the tests see both the request and
// its real outcome. A failed start is recorded as well, with no process id or handles.
BOOL WINAPI recordCreateProcess(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                                LPSECURITY_ATTRIBUTES threadAttributes, BOOL inherit, DWORD flags,
                                LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startup,
                                LPPROCESS_INFORMATION info) {
    Started s;
    s.application = application ? application : L"(null)";
    // Copied before the real call, because CreateProcessW may write into the command line buffer.
    s.commandLine = commandLine ? commandLine : L"(null)";
    s.inherit = inherit;
    s.flags = flags;
    s.environment = environment != nullptr;
    s.currentDirectory = currentDirectory != nullptr;
    s.startupSize = startup ? startup->cb : 0;
    s.result = CreateProcessW(application, commandLine, processAttributes, threadAttributes, inherit, flags,
                              environment, currentDirectory, startup, info);
    if (s.result) {
        s.processId = info->dwProcessId;
        s.given[0] = info->hProcess;
        s.given[1] = info->hThread;
        // The copy has to be made before returning, since the launcher closes its own handle. It
        // lets a test ask for the image and wait, and lets TearDown end the process.
        DuplicateHandle(GetCurrentProcess(), info->hProcess, GetCurrentProcess(), &s.process, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
    started.push_back(s);
    return s.result;
}

// Answers as the system call does on failure: length 0 and an empty path.
UINT WINAPI noSystemFolder(LPWSTR path, UINT) {
    path[0] = L'\0';
    return 0;
}

// A system folder whose name code page 932 has no code for.
const wchar_t OddSystemFolder[] = L"C:\\Wíndows José 简体\\system32";
UINT WINAPI oddSystemFolder(LPWSTR path, UINT size) {
    lstrcpynW(path, OddSystemFolder, size);
    // The length without the terminator, as the real function returns it on success.
    return lstrlenW(OddSystemFolder);
}

// Asks the system directly rather than through launchCalls, so the expected paths do not depend on
// a replaced call.
std::wstring systemFolder() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// Full path of the program a process is running. "(unknown)" equals no real path, so a failed
// query fails the comparison instead of passing.
std::wstring imageOf(HANDLE process) {
    typedef BOOL(WINAPI * QueryImageFn)(HANDLE, DWORD, LPWSTR, PDWORD);
    static QueryImageFn query = reinterpret_cast<QueryImageFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryFullProcessImageNameW")));
    wchar_t path[MAX_PATH] = L"";
    DWORD size = MAX_PATH;
    if (!query || !query(process, 0, path, &size)) return L"(unknown)";
    return path;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Copies a marker program under both system names into the exe's folder and into a temporary
// current directory, so that a start by bare name would run one of them and leave a trace.
class Launchers : public ::testing::Test {
protected:
    void SetUp() override {
        started.clear();
        // Only process creation is replaced here; the system folder lookup stays real unless a
        // test changes it.
        launchCalls.createProcess = recordCreateProcess;
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        exeFolder = exe;
        // Keeps the trailing backslash, so folder and file name can simply be joined; workFolder
        // ends in one too.
        exeFolder.erase(exeFolder.rfind(L'\\') + 1);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        workFolder = std::wstring(temp) + L"launcher_cwd\\";
        CreateDirectoryW(workFolder.c_str(), nullptr);
        wchar_t current[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, current);
        oldCurrent = current;
        SetCurrentDirectoryW(workFolder.c_str());
        // Programs of the system's names where a bare name would be found first.
        const std::wstring program = exeFolder + L"planted_program.exe";
        ASSERT_TRUE(exists(program));
        for (const std::wstring& folder : {exeFolder, workFolder})
            for (const wchar_t* name : {L"notepad.exe", L"rundll32.exe"}) {
                // A ".ran" file left by an earlier run would otherwise count as a planted program
                // that ran now.
                removeTraces(folder + name);
                ASSERT_TRUE(CopyFileW(program.c_str(), (folder + name).c_str(), FALSE));
                planted.push_back(folder + name);
            }
    }
    void TearDown() override {
        launchCalls = launchCallsDefaults;
        for (Started& s : started)
            if (s.process) {
                TerminateProcess(s.process, 0);
                // Windows does not delete the file of a running program, so the processes must be
                // gone before the planted files are removed.
                WaitForSingleObject(s.process, 5000);
                CloseHandle(s.process);
            }
        // The current directory has to move away first, since a process's current directory cannot
        // be removed; RemoveDirectoryW also needs the folder empty, hence its place at the end.
        SetCurrentDirectoryW(oldCurrent.c_str());
        for (const std::wstring& p : planted) removeTraces(p);
        RemoveDirectoryW(workFolder.c_str());
    }
    static void removeTraces(const std::wstring& program) {
        DeleteFileW(program.c_str());
        DeleteFileW((program + L".ran").c_str());
    }
    // A planted program that ran left "<its path>.ran".
    std::vector<std::wstring> plantedThatRan() const {
        std::vector<std::wstring> ran;
        for (const std::wstring& p : planted)
            if (exists(p + L".ran")) ran.push_back(p);
        return ran;
    }
    // Checks a start with no separate application name, nothing inherited, and no special flags,
    // environment or directory. Call it straight after the launch: the system may give a closed
    // handle's value to a new object, and the last two checks would then fail.
    static void expectPlainStart(const Started& s) {
        EXPECT_EQ(s.application, L"(null)");
        EXPECT_FALSE(s.inherit);
        EXPECT_EQ(s.flags, 0u);
        EXPECT_FALSE(s.environment);
        EXPECT_FALSE(s.currentDirectory);
        // The cb field must hold the structure's size, 68 bytes with 32-bit pointers.
        EXPECT_EQ(s.startupSize, 68u);
        DWORD info;
        EXPECT_FALSE(GetHandleInformation(s.given[0], &info)) << "the process handle was closed at once";
        EXPECT_FALSE(GetHandleInformation(s.given[1], &info)) << "the thread handle was closed at once";
    }

    std::wstring exeFolder, workFolder, oldCurrent;
    std::vector<std::wstring> planted;
};

TEST_F(Launchers, NotepadIsTheSystemsOwn) {
    ASSERT_TRUE(launchNotepad());
    ASSERT_EQ(started.size(), 1u);
    const Started& s = started[0];
    EXPECT_EQ(s.commandLine, L"\"" + systemFolder() + L"\\notepad.exe\"");
    expectPlainStart(s);
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(lstrcmpiW(imageOf(s.process).c_str(), (systemFolder() + L"\\notepad.exe").c_str()), 0);
    // Its window shows that it really runs; by then a planted copy would have left its trace.
    HWND notepad = nullptr;
    // Up to 200 waits of 50 ms, about 10 seconds, ending as soon as the window is found.
    for (int i = 0; i < 200 && !notepad; ++i) {
        Sleep(50);
        notepad = testsupport::findWindowOf(s.processId, "Notepad", nullptr, false);
    }
    EXPECT_TRUE(notepad) << "no Notepad window";
    EXPECT_EQ(plantedThatRan(), std::vector<std::wstring>{});
}

TEST_F(Launchers, DateTimeSettingsRunThroughTheSystemsRundll32) {
    ASSERT_TRUE(launchDateTimeSettings());
    ASSERT_EQ(started.size(), 1u);
    const Started& s = started[0];
    EXPECT_EQ(s.commandLine, L"\"" + systemFolder() + L"\\rundll32.exe\" shell32.dll,Control_RunDLL timedate.cpl");
    expectPlainStart(s);
    EXPECT_EQ(lstrcmpiW(imageOf(s.process).c_str(), (systemFolder() + L"\\rundll32.exe").c_str()), 0);
    // Wine may have no Date/Time panel; the started RUNDLL32 is given a moment either way.
    WaitForSingleObject(s.process, 2000);
    EXPECT_EQ(plantedThatRan(), std::vector<std::wstring>{});
}

TEST_F(Launchers, NothingStartsWithoutTheSystemFolder) {
    launchCalls.getSystemDirectory = noSystemFolder;
    EXPECT_FALSE(launchNotepad());
    EXPECT_FALSE(launchDateTimeSettings());
    // An empty list means that the launchers gave up before asking for any process, not that the
    // start failed.
    EXPECT_TRUE(started.empty()) << "a bare name would be looked for beside the exe first";
}

TEST_F(Launchers, TheSystemFolderIsNamedAsThePlatformGaveIt) {
    launchCalls.getSystemDirectory = oddSystemFolder;
    EXPECT_FALSE(launchNotepad()) << "there is no such folder";
    ASSERT_EQ(started.size(), 1u);
    // The start fails, but its command line was recorded, and it must hold the folder's characters
    // unchanged. A trip through code page 932 would lose some of them.
    EXPECT_EQ(started[0].commandLine, L"\"" + std::wstring(OddSystemFolder) + L"\\notepad.exe\"");
    EXPECT_EQ(plantedThatRan(), std::vector<std::wstring>{});
}

}  // namespace
