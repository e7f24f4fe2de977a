// The runtime state of the clock window, one instance for the whole run, and
// the steps on it that several of the clock's files take.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstdint>

#include "app/popup_reach.h"
#include "app/settings_change.h"
#include "app/tick.h"
#include "app/tray_callback.h"

// NOTIFYICONDATAW in its second wide layout, 936 bytes (a tip of 128 UTF-16
// units), the smallest record with which the shell takes NIM_SETVERSION:
// version 3 of the tray's messages brings the keyboard's selection and menu
// request. Handed to Shell_NotifyIconW as a PNOTIFYICONDATAW. The tip is the
// wide form of the program's code page 932 tip, so that it reads the same
// whatever the system's code page. The balloon fields stay empty.
struct TrayRecord {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    WCHAR szTip[128];
    DWORD dwState;
    DWORD dwStateMask;
    WCHAR szInfo[256];
    UINT uVersion;  // shared with uTimeout, which only a balloon reads
    WCHAR szInfoTitle[64];
    DWORD dwInfoFlags;
};
static_assert(sizeof(TrayRecord) == 936 && sizeof(TrayRecord) == NOTIFYICONDATAW_V2_SIZE,
              "the tray record is the second wide layout");
static_assert(offsetof(TrayRecord, szTip) == offsetof(NOTIFYICONDATAW, szTip) &&
                  offsetof(TrayRecord, uVersion) == offsetof(NOTIFYICONDATAW, uVersion) &&
                  offsetof(TrayRecord, dwInfoFlags) == offsetof(NOTIFYICONDATAW, dwInfoFlags),
              "the tray record's fields lie where the shell reads them");

// The tick's counters and flags (lastMinute, moved, tempHidden, ...) are the
// clock window's own, held here under their names, so that the tick plans on
// them in place.
struct AppState : TickCounters {
    HINSTANCE instance;
    HMENU menuHandle;
    HMENU popupMenu;
    uint32_t waveDevices;
    uint32_t midiDevices;
    bool startFinished;  // the devices are counted: a time jump may tick
    bool layeredAvailable;
    // The two files beside the exe, or in their own folder when the exe's
    // folder refuses them (app/data_folder_win32.h), UTF-16 from the exe's
    // own path on (its folder may hold what code page 932 cannot); empty
    // when unknown.
    wchar_t iniPath[MAX_PATH];
    wchar_t alarmPath[MAX_PATH];
    HDC faceSurface;
    HBITMAP faceBitmap;
    HRGN baseRegion;
    HRGN windowRegion;
    UINT_PTR timerId;
    TrayRecord trayData;
    bool menuOpen;      // the context menu is on the screen
    TrayCallbackMemory trayCallbacks;  // what the tray's callbacks before this one asked
    PopupReachMemory popupReach;       // the popups seen at the last press of the menu keys
    int openDialogs;    // modal dialogs and message boxes of the clock open now
    bool closePending;  // a close came while one was open
    bool filesFinished; // 終了 has made the last attempt at the files
    int trayRetriesLeft;
};

extern AppState appState;

// The tray record as the shell takes it.
inline PNOTIFYICONDATAW trayRecord() { return reinterpret_cast<PNOTIFYICONDATAW>(&appState.trayData); }

// Shows or hides the clock window where it stands, at its place in the
// z-order; `flags` go with it (SWP_NOACTIVATE: the keyboard stays where it is).
void showClockWindow(HWND window, bool show, UINT flags = 0);

// The window shown or hidden as a settings change plans it (Keep: as it is).
void applyWindowChange(HWND window, WindowChange change, UINT flags = 0);

// Greys or enables menu item 40034 "hide for now" and sets or clears its check mark.
void setTempHideItem(bool grey, bool check);

// Takes the window's left and top edges into the live settings' X/Y; a place
// other than the record's is kept as a change of them (a drag). The saves of
// the two files are app/held_files_win32.h.
void takeWindowPlace(HWND window);

// Whether confirmed changes of the file are still not in it (never for a
// clock that knows no path for its files): what 終了 asks about and what a
// close that cannot ask leaves in a recovery file.
bool settingsChangesWaiting();
bool alarmChangesWaiting();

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
