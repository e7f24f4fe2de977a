// Starting the system's Date/Time control panel and Notepad.
#pragma once
#include <windows.h>

// Each starts the program from the system folder and returns at once; true
// when the process was started. Nothing is reported.
bool launchDateTimeSettings();
bool launchNotepad();

// The process calls of the launchers. The program leaves them as they are; a
// test may wrap them to see what is started, and must put the defaults back.
struct LaunchCalls {
    UINT(WINAPI* getSystemDirectory)(LPWSTR path, UINT size);
    BOOL(WINAPI* createProcess)(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES process,
                                LPSECURITY_ATTRIBUTES thread, BOOL inherit, DWORD flags, LPVOID environment,
                                LPCWSTR currentDirectory, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION info);
};
extern LaunchCalls launchCalls;
extern const LaunchCalls launchCallsDefaults;
