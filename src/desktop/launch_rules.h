// The paths and command lines of the Startup shortcut and of the two system
// programs the clock starts. All are UTF-16, as the platform gives the system
// folder, the exe's path and the Startup folder: any of them may hold
// characters that code page 932 has no code for (a user folder "José").
#pragma once
#include <cstddef>
#include <cstdint>

enum { ShellPathSize = 260 };

// The programs started from the menu and the tray icon.
enum class SystemProgram { DateTimeSettings, Notepad };

// Room for a command line: a system folder of a whole path field, quotes,
// the program's name and its arguments.
enum { LaunchCommandSize = ShellPathSize + 64 };

// The command line that starts `program` from the system folder, the
// program's path quoted: `"<system>\rundll32.exe" shell32.dll,Control_RunDLL
// timedate.cpl` or `"<system>\notepad.exe"`. `folderResult` is what the
// platform returned for a folder buffer of `folderCapacity` units (its
// length, 0 on failure, more than the buffer when it did not fit). False,
// with `out` empty, when the folder is unknown: a bare program name would be
// looked for in the clock's own folder and the current one first.
bool systemProgramCommand(SystemProgram program, const wchar_t* systemFolder, uint32_t folderResult,
                          uint32_t folderCapacity, wchar_t out[LaunchCommandSize]);

// Everything the Startup shortcut is made from.
struct StartupShortcutPaths {
    wchar_t exePath[ShellPathSize];     // the link's target and icon file
    wchar_t linkPath[ShellPathSize];    // "<Startup folder>\Mirvane.lnk"
    wchar_t workingDir[ShellPathSize];  // drive and folder of the exe, trailing backslash kept
};

// From the exe's path (`moduleResult` as the platform returned it for a buffer
// of ShellPathSize units) and the Startup folder's path (empty when it could
// not be found). False when the exe's path was cut or is missing, when the
// folder is unknown (the link would land at the root of the current drive)
// or when the link's path would not fit.
bool startupShortcutPaths(const wchar_t* modulePath, uint32_t moduleResult, const wchar_t* startupFolder,
                          StartupShortcutPaths& out);
