// Reading a window's layered attributes back in a test. The function is looked
// up at run time, as the program does, since the headers declare it only for
// later platform versions than the build targets.
#pragma once
#include <windows.h>

namespace testsupport {

struct LayeredAttributes {
    bool read;  // false: the window is not layered or its attributes were never set
    COLORREF key;
    BYTE alpha;
    DWORD flags;
};

inline LayeredAttributes readLayeredAttributes(HWND window) {
    typedef BOOL(WINAPI * GetLayeredFn)(HWND, COLORREF*, BYTE*, DWORD*);
    static GetLayeredFn get = reinterpret_cast<GetLayeredFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "GetLayeredWindowAttributes")));
    LayeredAttributes a{false, 0, 0, 0};
    if (get) a.read = get(window, &a.key, &a.alpha, &a.flags) != 0;
    return a;
}

}  // namespace testsupport
