// Another program in full screen, for the tests of the clock stepping out of
// the topmost band: full_screen_program.exe (beside the test program) started
// as a process of its own, its window, and the z-order read back.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "e2e/full_screen_program.h"
#include "support/window_win32.h"

namespace testsupport {

struct OtherProgram {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
};

inline std::string besideThisProgram(const char* name) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n < MAX_PATH ? n : 0);
    return p.substr(0, p.find_last_of("\\/") + 1) + name;
}

// Starts the helper in `mode` ("plain", "topmost", "maximized" or "second"), its window
// of class `cls`, and waits until the window is shown and in the foreground,
// and the program has finished showing it, z-order included (its title says so).
inline bool startFullScreenProgram(const char* mode, OtherProgram& out, const char* cls = FullScreenProgramClassA) {
    std::string command = "\"" + besideThisProgram("full_screen_program.exe") + "\" " + mode;
    if (std::string(cls) != FullScreenProgramClassA) command += std::string(" class=") + cls;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &out.process))
        return false;
    const DWORD began = GetTickCount();
    while (GetTickCount() - began < 20000) {
        out.window = findWindowOf(out.process.dwProcessId, cls, FullScreenProgramReady, true);
        if (out.window && GetForegroundWindow() == out.window) return true;
        Sleep(20);
    }
    return false;
}

// Ends it as its user would, and waits for the process to be gone.
inline void endProgram(OtherProgram& p) {
    if (!p.process.hProcess) return;
    if (p.window) PostMessageA(p.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(p.process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(p.process.hProcess, 99);  // only ever the test's own child
        WaitForSingleObject(p.process.hProcess, 10000);
    }
    CloseHandle(p.process.hThread);
    CloseHandle(p.process.hProcess);
    p = OtherProgram();
}

inline bool isTopmost(HWND w) { return (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Whether `upper` comes before `lower` in the z-order of the top-level windows.
inline bool liesAbove(HWND upper, HWND lower) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper) return true;
        if (w == lower) return false;
    }
    return false;
}

// Whether the screen shows `colour` all over `r` (a grid of points a few
// pixels apart): a window of that colour covers the rectangle.
inline bool screenShows(const RECT& r, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    bool all = screen != nullptr;
    for (int y = r.top + 1; all && y < r.bottom - 1; y += 4)
        for (int x = r.left + 1; all && x < r.right - 1; x += 4) all = GetPixel(screen, x, y) == colour;
    if (screen) ReleaseDC(nullptr, screen);
    return all;
}

// Milliseconds until `holds` is true, pumping this thread's messages; -1
// when it is not within `ms`.
inline long msUntil(const std::function<bool()>& holds, DWORD ms) {
    const DWORD began = GetTickCount();
    for (;;) {
        if (holds()) return static_cast<long>(GetTickCount() - began);
        if (GetTickCount() - began >= ms) return -1;
        pumpMessages(10);
    }
}

}  // namespace testsupport
