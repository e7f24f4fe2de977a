// The display's scale, found at run time so that the program still starts on
// a platform that predates per-monitor scaling.
#pragma once
#include <windows.h>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

// When the process is not DPI-aware yet (no manifest said so), asks to be:
// per monitor (v2, else v1), else system-wide where only that is offered.
// Before any window is made; a platform that knows none of it stays as it is.
void requestDpiAwareness();

// The dots per inch of the window's monitor: GetDpiForWindow, else
// GetDpiForMonitor of the monitor that holds the window, else the screen's
// LOGPIXELSX. Never 0.
int dpiForWindow(HWND window);

// The dots per inch of a monitor: GetDpiForMonitor, else (and for no monitor)
// the screen's LOGPIXELSX.
int dpiForMonitor(HMONITOR monitor);

// A system metric (a size in pixels) at `dpi`: GetSystemMetricsForDpi, else
// the system-wide GetSystemMetrics, which is for the system's own scale.
int systemMetricForDpi(int index, int dpi);

// The library calls of the lookups. The program leaves them as they are; a
// test may replace them to play an older platform or record the requests, and
// must put the defaults back.
struct DpiCalls {
    FARPROC(WINAPI* getProcAddress)(HMODULE module, LPCSTR name);
    HMODULE(WINAPI* loadLibraryEx)(LPCWSTR path, HANDLE file, DWORD flags);
    BOOL(WINAPI* freeLibrary)(HMODULE module);
};
extern DpiCalls dpiCalls;
extern const DpiCalls dpiCallsDefaults;
