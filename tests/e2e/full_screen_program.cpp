// A helper for the full-screen tests: another program whose one window
// covers the primary monitor without a caption ("plain", or "topmost" in the
// topmost band), or is maximized with its caption ("maximized"), and takes
// the foreground; "second" covers the monitor that is not the primary one
// instead (slides on a projector); "class=NAME" gives the window that class instead of its own
// (one of the shell's). The tests drive it by messages: FullScreenProgramWindowed
// gives it a caption and a small rectangle, FullScreenProgramFront takes the
// foreground again, WM_CLOSE ends it. Its title tells when it is ready.
#include <windows.h>

#include <cstring>

#include "e2e/full_screen_program.h"

namespace {

LRESULT CALLBACK programProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case FullScreenProgramWindowed:
        SetWindowLongPtrW(w, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetWindowPos(w, HWND_NOTOPMOST, 200, 150, 400, 300, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        return 0;
    case FullScreenProgramFront: SetForegroundWindow(w); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

BOOL CALLBACK keepSecondary(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
    *reinterpret_cast<MONITORINFO*>(found) = info;
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const bool topmost = strstr(commandLine, "topmost") != nullptr;
    const bool maximized = strstr(commandLine, "maximized") != nullptr;
    // A class name is ASCII: widened byte by byte, up to the next space.
    wchar_t className[64];
    size_t n = 0;
    const char* named = strstr(commandLine, "class=");
    for (const char* c = named ? named + 6 : ""; *c && *c != ' ' && n + 1 < 64; ++c) className[n++] = *c;
    className[n] = L'\0';
    const wchar_t* cls = n ? className : FullScreenProgramClass;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = programProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = cls;
    if (!RegisterClassW(&wc)) return 1;

    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    if (strstr(commandLine, "second")) EnumDisplayMonitors(nullptr, nullptr, keepSecondary, reinterpret_cast<LPARAM>(&info));
    const RECT& m = info.rcMonitor;
    HWND w = maximized ? CreateWindowExW(0, FullScreenProgramClass, L"windowed", WS_OVERLAPPEDWINDOW, 100, 100, 400,
                                         300, nullptr, nullptr, instance, nullptr)
                       : CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, cls, L"full screen",
                                         WS_POPUP, m.left, m.top, m.right - m.left, m.bottom - m.top, nullptr,
                                         nullptr, instance, nullptr);
    if (!w) return 2;
    ShowWindow(w, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
    UpdateWindow(w);
    SetForegroundWindow(w);
    SetWindowTextA(w, FullScreenProgramReady);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
