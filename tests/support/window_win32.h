// A plain window with the default window procedure, for tests that need a
// real window to shape, own, move or invalidate.
#pragma once
#include <windows.h>

namespace testsupport {

inline HWND makePlainWindow(DWORD exStyle, DWORD style, int x, int y, int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MirvaneTestWindow";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(exStyle, "MirvaneTestWindow", "", style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

}  // namespace testsupport
