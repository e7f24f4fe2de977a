// What the process holds of the platform's objects: its windows, enumerated,
// and the rest counted by trying every handle number. Under Wine
// GetGuiResources answers 0 whatever is held, and Wine takes a handle by its
// low 16 bits alone (its GDI handles are those bits, its USER handles even
// numbers from 0x20).
#pragma once
#include <windows.h>

namespace testsupport {

struct HeldObjects {
    int gdi;      // pens, brushes, fonts, bitmaps, regions, device contexts
    int windows;  // this process's windows
    int menus;
    int icons;    // icons and cursors
};

inline bool isIcon(HANDLE h) {
    ICONINFO info;
    if (!GetIconInfo(static_cast<HICON>(h), &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
}

inline HANDLE handleNumbered(unsigned n) { return reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(n)); }

inline int heldIcons() {
    int icons = 0;
    for (unsigned n = 0x20; n < 0x10000; n += 2) icons += isIcon(handleNumbered(n));
    return icons;
}

inline int heldGdiObjects() {
    int gdi = 0;
    for (unsigned n = 1; n < 0x10000; ++n) gdi += GetObjectType(handleNumbered(n)) != 0;
    return gdi;
}

inline BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// A top-level window of this process with all its descendants.
inline BOOL CALLBACK countOwnTree(HWND window, LPARAM count) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, countChild, count);
    return TRUE;
}

// This process's windows: the top-level ones, the message-only ones, and
// every child of either.
inline int heldWindows() {
    int count = 0;
    EnumWindows(countOwnTree, reinterpret_cast<LPARAM>(&count));
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
        countOwnTree(w, reinterpret_cast<LPARAM>(&count));
    return count;
}

inline HeldObjects heldObjects() {
    HeldObjects held = {heldGdiObjects(), heldWindows(), 0, 0};
    for (unsigned n = 0x20; n < 0x10000; n += 2) {
        HANDLE h = handleNumbered(n);
        if (IsMenu(static_cast<HMENU>(h))) ++held.menus;
        else held.icons += isIcon(h);
    }
    return held;
}

}  // namespace testsupport
