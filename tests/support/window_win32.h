// A plain window with the default window procedure, for tests that need a
// real window to shape, own, move or invalidate; and the finder of another
// process's top-level windows. Wide calls throughout: a class or a title
// asked for is a code page 932 text, compared in UTF-16.
#pragma once
#include <windows.h>

#include <string>

#include "support/wide_text_win32.h"

namespace testsupport {

inline HWND makePlainWindow(DWORD exStyle, DWORD style, int x, int y, int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MirvaneTestWindow";
        registered = RegisterClassW(&wc) != 0;
    }
    return CreateWindowExW(exStyle, L"MirvaneTestWindow", L"", style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Handles this thread's messages for `ms` milliseconds.
inline void pumpMessages(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() < until);
}

// A window's class name.
inline std::wstring classOf(HWND w) {
    wchar_t cls[256] = L"";
    GetClassNameW(w, cls, 256);
    return cls;
}

// A window's own text (a top-level window's title), without sending it a message.
inline std::wstring titleOf(HWND w) {
    wchar_t title[512] = L"";
    GetWindowTextW(w, title, 512);
    return title;
}

struct FindWindowOf {
    DWORD processId;
    std::wstring cls;
    bool anyTitle;
    std::wstring title;
    bool visibleOnly;
    bool countAll;  // go on past the first, counting
    HWND found;
    int count;
};
inline BOOL CALLBACK findWindowOfProc(HWND w, LPARAM p) {
    FindWindowOf* f = reinterpret_cast<FindWindowOf*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != f->processId || (f->visibleOnly && !IsWindowVisible(w))) return TRUE;
    if (classOf(w) == f->cls && (f->anyTitle || titleOf(w) == f->title)) {
        f->found = w;
        ++f->count;
        return f->countAll ? TRUE : FALSE;
    }
    return TRUE;
}

inline FindWindowOf searchWindowsOf(DWORD processId, const char* cls, const char* title, bool visibleOnly,
                                    bool countAll) {
    FindWindowOf f{processId, toWide(cls), title == nullptr, toWide(title), visibleOnly, countAll, nullptr, 0};
    EnumWindows(findWindowOfProc, reinterpret_cast<LPARAM>(&f));
    return f;
}

// A top-level window of a process by its class and (unless null) its title,
// both code page 932 texts; null when it has none.
inline HWND findWindowOf(DWORD processId, const char* cls, const char* title, bool visibleOnly) {
    return searchWindowsOf(processId, cls, title, visibleOnly, false).found;
}

// How many visible top-level windows of a process have the class and (unless null) the title.
inline int countWindowsOf(DWORD processId, const char* cls, const char* title) {
    return searchWindowsOf(processId, cls, title, true, true).count;
}

}  // namespace testsupport
