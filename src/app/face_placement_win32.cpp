// The clock's place against the monitors, and the re-layout of its face.
#include "app/face_placement_win32.h"

#include "app/app_state.h"
#include "app/full_screen_win32.h"
#include "app/scale_win32.h"
#include "app/startup_rules.h"
#include "app/window_rules.h"
#include "common/local_time_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_layout.h"
#include "face/face_win32.h"

namespace {

// The monitors' rectangles, so that a clock saved on a second monitor stays
// there; the desktop window's rectangle when they cannot be listed.
struct MonitorList {
    // Room for 16 monitors; addMonitor skips those listed after the array is full.
    DesktopRect rects[16];
    size_t count;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MonitorList* list = reinterpret_cast<MonitorList*>(param);
    MONITORINFO info;
    // GetMonitorInfoW fails unless cbSize holds the structure's size beforehand.
    info.cbSize = sizeof info;
    if (list->count < sizeof list->rects / sizeof list->rects[0] && GetMonitorInfoW(monitor, &info)) {
        // The full monitor area, taskbar included, in virtual-screen coordinates: left or top is
        // negative for a monitor left of or above the primary one.
        const RECT& r = info.rcMonitor;
        list->rects[list->count++] = DesktopRect{r.left, r.top, r.right, r.bottom, dpiForMonitor(monitor)};
    }
    // TRUE keeps the enumeration going, so a monitor that could not be queried does not hide the
    // ones after it.
    return TRUE;
}

MonitorList listMonitors() {
    // The braces zero the count, which addMonitor uses as its next index.
    MonitorList list{};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&list));
    if (list.count == 0) {
        RECT desktop;
        GetWindowRect(GetDesktopWindow(), &desktop);
        list.rects[0] = DesktopRect{desktop.left, desktop.top, desktop.right, desktop.bottom, dpiForMonitor(nullptr)};
        list.count = 1;
    }
    return list;
}

}  // namespace

void correctAgainstMonitors(ClockSettings& settings, bool layeredAvailable) {
    MonitorList monitors = listMonitors();
    correctStartupSettings(settings, monitors.rects, monitors.count, layeredAvailable);
}

void relayoutFace(HWND window, Relayout how) {
    AppState& a = appState;
    const ClockSettings& s = liveSettings;
    const UINT quiet = how == Relayout::Quiet ? SWP_NOACTIVATE : 0;
    if (a.baseRegion) DeleteObject(a.baseRegion);
    // Comes before faceSurface is read below: faceUnit may replace the surface when the unit has
    // outgrown it.
    const int unit = faceUnit(window);
    // The new region takes the place of the handle deleted above, and the redraw further down
    // relies on it.
    a.baseRegion = buildBaseRegion(a.faceSurface, unit, s.transparent);
    SetWindowPos(window, HWND_TOP, s.x, s.y, faceWidth(unit), faceHeight(unit), clockMoveFlags() | quiet);
    layeredApply(window, 0, windowAlphaFor(s.transparent, s.alpha), LWA_ALPHA);
    redrawClockFace(window, readLocalTime());
    // FALSE: the background is not erased before the repaint.
    InvalidateRect(window, nullptr, FALSE);
    applyClockBand(window, quiet);
}
