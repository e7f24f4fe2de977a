// Run-time lookup of SetLayeredWindowAttributes in user32.
#include "desktop/layered_win32.h"

namespace {

typedef BOOL(WINAPI* SetLayeredFn)(HWND, COLORREF, BYTE, DWORD);

HMODULE layeredLibrary = nullptr;
SetLayeredFn layeredFunction = nullptr;

}  // namespace

bool layeredInit(HWND window) {
    if (layeredLibrary) return true;
    layeredLibrary = LoadLibraryA("user32.dll");
    if (!layeredLibrary) return false;
    layeredFunction = reinterpret_cast<SetLayeredFn>(
        reinterpret_cast<void*>(GetProcAddress(layeredLibrary, "SetLayeredWindowAttributes")));
    if (layeredFunction) {
        SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        return true;
    }
    FreeLibrary(layeredLibrary);
    layeredLibrary = nullptr;
    return false;
}

BOOL layeredApply(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags) {
    if (!layeredLibrary) return 0;
    return layeredFunction(window, colourKey, alpha, flags);
}

void layeredRelease() {
    // The handle is kept: nothing asks for layering after the close sequence.
    if (layeredLibrary) FreeLibrary(layeredLibrary);
}
