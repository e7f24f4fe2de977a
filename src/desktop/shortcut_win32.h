// The shell link in the user's Startup folder that starts the clock at logon.
#pragma once
#include <windows.h>
#include <shlobj.h>

// Writes one shell link file at `linkPath` (UTF-16 paths, each at most
// ShellPathSize units). True only when the link was saved.
bool createShellLink(const wchar_t* target, const wchar_t* linkPath, const wchar_t* arguments,
                     const wchar_t* workingDir, const wchar_t* iconPath, int iconIndex, int showCommand);

// "Mirvane.lnk" in the current user's Startup folder: the exe with no
// arguments, in its own folder, its first icon, shown normally. False, and no
// link written, when the folder or the exe's path is unknown.
bool createStartupShortcut();

// The shell's folder lookup. The program leaves it as it is; a test may
// replace it to play a system without a Startup folder, and must put the
// defaults back.
struct ShortcutCalls {
    HRESULT(WINAPI* getSpecialFolderLocation)(HWND owner, int folder, LPITEMIDLIST* list);
    BOOL(WINAPI* getPathFromIDList)(LPCITEMIDLIST list, LPWSTR path);
};
extern ShortcutCalls shortcutCalls;
extern const ShortcutCalls shortcutCallsDefaults;
