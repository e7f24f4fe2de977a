// The two launchers over CreateProcessA, with command lines that name the
// programs in the system folder.
#include "desktop/launchers_win32.h"

#include "desktop/launch_rules.h"

static_assert(sizeof(STARTUPINFOA) == 68, "STARTUPINFOA is the 68-byte layout");

const LaunchCalls launchCallsDefaults = {GetSystemDirectoryA, CreateProcessA};
LaunchCalls launchCalls = launchCallsDefaults;

namespace {

bool launch(SystemProgram program) {
    char system[ShellPathSize];
    const UINT systemResult = launchCalls.getSystemDirectory(system, sizeof system);
    // CreateProcessA may write into the command line, so it gets a buffer of its own.
    char commandLine[LaunchCommandSize];
    if (!systemProgramCommand(program, system, systemResult, sizeof system, commandLine)) return false;
    STARTUPINFOA startup = {};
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
