// The menu this thread shows now, as a test that opens one finds it from
// inside the menu's own loop.
#pragma once
#include <windows.h>

#include "support/window_win32.h"

namespace testsupport {

inline BOOL CALLBACK findShownMenu(HWND w, LPARAM found) {
    if (classOf(w) == L"#32768" && IsWindowVisible(w)) *reinterpret_cast<HWND*>(found) = w;
    return TRUE;
}

// The visible menu window of this thread; null while none is shown.
inline HWND shownMenu() {
    HWND shown = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findShownMenu, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

}  // namespace testsupport
