// The two launchers over CreateProcessW, with command lines that name the
// programs in the system folder.
#include "desktop/launchers_win32.h"

#include "desktop/launch_rules.h"

static_assert(sizeof(STARTUPINFOW) == 68, "STARTUPINFOW is the 68-byte layout");

const LaunchCalls launchCallsDefaults = {GetSystemDirectoryW, CreateProcessW};
LaunchCalls launchCalls = launchCallsDefaults;

namespace {

bool launch(SystemProgram program) {
    wchar_t system[ShellPathSize];
    const UINT systemResult = launchCalls.getSystemDirectory(system, ShellPathSize);
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    wchar_t commandLine[LaunchCommandSize];
    if (!systemProgramCommand(program, system, systemResult, ShellPathSize, commandLine)) return false;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    const BOOL started =
        launchCalls.createProcess(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    if (!started) return false;
    // The clock does not wait for the program.
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return true;
}

}  // namespace

bool launchDateTimeSettings() { return launch(SystemProgram::DateTimeSettings); }

bool launchNotepad() { return launch(SystemProgram::Notepad); }
