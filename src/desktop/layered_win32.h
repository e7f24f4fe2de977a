// Layered-window alpha, found at run time so the program also runs where the
// platform lacks SetLayeredWindowAttributes.
#pragma once
#include <windows.h>

#ifndef WS_EX_LAYERED
#define WS_EX_LAYERED 0x00080000
#endif
#ifndef LWA_ALPHA
#define LWA_ALPHA 0x00000002
#endif

// Looks the function up once. On success gives `window` the layered style and
// returns true; a later call returns true at once and leaves its window alone.
bool layeredInit(HWND window);

// Forwards to SetLayeredWindowAttributes; returns 0 and does nothing when the
// function was not found.
BOOL layeredApply(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags);

// True while the function found by layeredInit is held: from a successful
// lookup until layeredRelease.
bool layeredIsAvailable();

// Frees the library at close. Afterwards layeredApply does nothing, and a new
// layeredInit looks the function up again.
void layeredRelease();

// The library calls of the lookup. The program leaves them as they are; a test
// may replace them to play a platform without the function, and must put the
// defaults back.
struct LayeredCalls {
    HMODULE(WINAPI* loadLibrary)(LPCWSTR name);
    FARPROC(WINAPI* getProcAddress)(HMODULE module, LPCSTR name);
    BOOL(WINAPI* freeLibrary)(HMODULE module);
};
extern LayeredCalls layeredCalls;
extern const LayeredCalls layeredCallsDefaults;
