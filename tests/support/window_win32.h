// A plain window with the default window procedure, for tests that need a
// real window to shape, own, move or invalidate; and the finder of another
// process's top-level windows.
#pragma once
#include <windows.h>

#include <cstring>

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

// Handles this thread's messages for `ms` milliseconds.
inline void pumpMessages(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() < until);
}

struct FindWindowOf {
    DWORD processId;
    const char* cls;
    const char* title;  // null: any
    bool visibleOnly;
    HWND found;
    bool countAll;  // go on past the first, counting
    int count;
};
inline BOOL CALLBACK findWindowOfProc(HWND w, LPARAM p) {
    FindWindowOf* f = reinterpret_cast<FindWindowOf*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != f->processId || (f->visibleOnly && !IsWindowVisible(w))) return TRUE;
    char cls[64] = "", title[128] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, title, sizeof title);
    if (strcmp(cls, f->cls) == 0 && (!f->title || strcmp(title, f->title) == 0)) {
        f->found = w;
        ++f->count;
        return f->countAll ? TRUE : FALSE;
    }
    return TRUE;
}

// A top-level window of a process by its class and (unless null) its title; null when it has none.
inline HWND findWindowOf(DWORD processId, const char* cls, const char* title, bool visibleOnly) {
    FindWindowOf f{processId, cls, title, visibleOnly, nullptr, false, 0};
    EnumWindows(findWindowOfProc, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// How many visible top-level windows of a process have the class and (unless null) the title.
inline int countWindowsOf(DWORD processId, const char* cls, const char* title) {
    FindWindowOf f{processId, cls, title, true, nullptr, true, 0};
    EnumWindows(findWindowOfProc, reinterpret_cast<LPARAM>(&f));
    return f.count;
}

}  // namespace testsupport
