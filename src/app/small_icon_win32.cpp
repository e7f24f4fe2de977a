// The small icon of the class and the tray at the clock's scale: the
// resource holds an image drawn at each size the system asks for.
#include "app/small_icon_win32.h"

#include "app/app_state.h"
#include "desktop/dpi_win32.h"
#include "res/resource.h"

namespace {

struct SmallIcon {
    HICON icon;
    int width, height;
};
SmallIcon held = {};  // by the class and the tray

// The image for the small-icon size at `dpi` (0: the system's scale), unless
// the one held has that size already; false when nothing new was loaded.
bool loadSmallIcon(HINSTANCE instance, int dpi, SmallIcon& loaded) {
    const int width = dpi > 0 ? systemMetricForDpi(SM_CXSMICON, dpi) : GetSystemMetrics(SM_CXSMICON);
    const int height = dpi > 0 ? systemMetricForDpi(SM_CYSMICON, dpi) : GetSystemMetrics(SM_CYSMICON);
    if (held.icon && width == held.width && height == held.height) return false;
    HICON icon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_MIRVANE), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    if (!icon) return false;
    loaded = SmallIcon{icon, width, height};
    return true;
}

}  // namespace

HICON smallClockIcon(HINSTANCE instance) {
    SmallIcon loaded;
    if (!held.icon && loadSmallIcon(instance, 0, loaded)) held = loaded;
    return held.icon;
}

void takeSmallIconAt(HWND window, int dpi, bool trayShown) {
    SmallIcon loaded;
    if (!loadSmallIcon(appState.instance, dpi, loaded)) return;
    const HICON old = held.icon;
    held = loaded;
    SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(loaded.icon));
    appState.trayData.hIcon = loaded.icon;
    if (trayShown) clockShell.shellNotifyIcon(NIM_MODIFY, trayRecord());
    // Neither the class nor the tray holds it any longer.
    if (old) DestroyIcon(old);
}
