// Run-time lookup of SetLayeredWindowAttributes in user32.
#include "desktop/layered_win32.h"

const LayeredCalls layeredCallsDefaults = {LoadLibraryW, GetProcAddress, FreeLibrary};
LayeredCalls layeredCalls = layeredCallsDefaults;

namespace {

typedef BOOL(WINAPI* SetLayeredFn)(HWND, COLORREF, BYTE, DWORD);

HMODULE layeredLibrary = nullptr;
SetLayeredFn layeredFunction = nullptr;

}  // namespace

bool layeredInit(HWND window) {
    if (layeredLibrary) return true;
    layeredLibrary = layeredCalls.loadLibrary(L"user32.dll");
    if (!layeredLibrary) return false;
    layeredFunction = reinterpret_cast<SetLayeredFn>(
        reinterpret_cast<void*>(layeredCalls.getProcAddress(layeredLibrary, "SetLayeredWindowAttributes")));
    if (layeredFunction) {
        SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        return true;
    }
    layeredCalls.freeLibrary(layeredLibrary);
    layeredLibrary = nullptr;
    return false;
}

BOOL layeredApply(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags) {
    if (!layeredLibrary) return 0;
    return layeredFunction(window, colourKey, alpha, flags);
}

bool layeredIsAvailable() { return layeredLibrary != nullptr && layeredFunction != nullptr; }

void layeredRelease() {
    // Emptied as well as freed: a function pointer into a released library is
    // never called, and a clock window made afterwards (the in-process tests
    // make several) gets its layered style from a fresh lookup.
    if (!layeredLibrary) return;
    layeredCalls.freeLibrary(layeredLibrary);
    layeredLibrary = nullptr;
    layeredFunction = nullptr;
}
