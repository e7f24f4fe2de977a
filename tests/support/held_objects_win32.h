// What the process holds of the platform's objects, counted by trying every
// handle number: under Wine GetGuiResources answers 0 whatever is held, and
// Wine takes a handle by its low 16 bits alone (its GDI handles are those
// bits, its USER handles even numbers from 0x20).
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

inline HeldObjects heldObjects() {
    HeldObjects held = {heldGdiObjects(), 0, 0, 0};
    const DWORD self = GetCurrentProcessId();
    for (unsigned n = 0x20; n < 0x10000; n += 2) {
        HANDLE h = handleNumbered(n);
        if (IsWindow(static_cast<HWND>(h))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(static_cast<HWND>(h), &owner);
            held.windows += owner == self;
        } else if (IsMenu(static_cast<HMENU>(h))) {
            ++held.menus;
        } else {
            held.icons += isIcon(h);
        }
    }
    return held;
}

}  // namespace testsupport
