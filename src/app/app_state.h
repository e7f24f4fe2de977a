// The runtime state of the clock window, one instance for the whole run.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

// NOTIFYICONDATAA in its first, 88-byte layout (a 64-byte tip), which every
// shell accepts; handed to Shell_NotifyIconA as a PNOTIFYICONDATAA.
struct TrayRecord {
    DWORD cbSize;
    HWND hWnd;
    UINT uID;
    UINT uFlags;
    UINT uCallbackMessage;
    HICON hIcon;
    CHAR szTip[64];
};
static_assert(sizeof(TrayRecord) == 88, "the tray record is the 88-byte layout");

struct AppState {
    HINSTANCE instance;
    HMENU menuHandle;
    HMENU popupMenu;
    uint32_t waveDevices;
    uint32_t midiDevices;
    bool layeredAvailable;
    char iniPath[260];
    char alarmPath[260];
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
};

extern AppState appState;
