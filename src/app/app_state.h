// The runtime state of the clock window, one instance for the whole run, and
// the steps on it that several of the clock's files take.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "app/settings_change.h"

// NOTIFYICONDATAW in its first, 152-byte layout (a tip of 64 UTF-16 units),
// which every shell accepts; handed to Shell_NotifyIconW as a
// PNOTIFYICONDATAW. The tip is the wide form of the program's code page 932
// tip, so that it reads the same whatever the system's code page.
struct TrayRecord {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[64];
};
static_assert(sizeof(TrayRecord) == 152, "the tray record is the first wide layout");

struct AppState {
    HINSTANCE instance;
    HMENU menuHandle;
    HMENU popupMenu;
    uint32_t waveDevices;
    uint32_t midiDevices;
    bool layeredAvailable;
    // The two files beside the exe, UTF-16 from the exe's own path on (its
    // folder may hold what code page 932 cannot); empty when unknown.
    wchar_t iniPath[MAX_PATH];
    wchar_t alarmPath[MAX_PATH];
    HDC faceSurface;
    HBITMAP faceBitmap;
    HRGN baseRegion;
    HRGN windowRegion;
    UINT_PTR timerId;
    TrayRecord trayData;
    bool ssvSuppressed;
    bool tempHidden;
    bool moved;
    uint16_t lastMinute;
    bool lastChangeKnown;  // a minute change has been seen...
    int64_t lastChangeAt;  // ...at this local date and time (a minute stamp)
    uint32_t quickRemainingMs;
    uint32_t quickLastTick;
    int openDialogs;    // modal dialogs and message boxes of the clock open now
    bool closePending;  // a close came while one was open
    bool filesFinished; // 終了 has made the last attempt at the files
};

extern AppState appState;

// The tray record as the shell takes it.
inline PNOTIFYICONDATAW trayRecord() { return reinterpret_cast<PNOTIFYICONDATAW>(&appState.trayData); }

// Shows or hides the clock window where it stands, at its place in the z-order.
void showClockWindow(HWND window, bool show);

// Adds or removes the tray icon as a settings change plans it.
void applyTrayChange(TrayChange change);

// The window shown or hidden as a settings change plans it (Keep: as it is).
void applyWindowChange(HWND window, WindowChange change);

// Greys or enables menu item 40034 "hide for now" and sets or clears its check mark.
void setTempHideItem(bool grey, bool check);

// Takes the window's left and top edges into the live settings' X/Y; a place
// other than the record's is kept as a change of them (a drag). The saves of
// the two files are app/held_files_win32.h.
void takeWindowPlace(HWND window);

// Around every modal dialog and message box the clock opens: while one is
// open no other may open and the clock may not end. The end of the last one
// carries out a close that came meanwhile.
void beginDialog();
void endDialog(HWND window);
inline bool dialogOpen() { return appState.openDialogs > 0; }

// The shell and module calls of the clock window. The program leaves them as
// they are; an in-process test may record the tray calls or put the data
// files in a folder of its own, and must put the defaults back.
struct ClockShellCalls {
    BOOL(WINAPI* shellNotifyIcon)(DWORD message, PNOTIFYICONDATAW data);
    DWORD(WINAPI* getModuleFileName)(HMODULE module, LPWSTR path, DWORD size);
};
extern ClockShellCalls clockShell;
extern const ClockShellCalls clockShellDefaults;
