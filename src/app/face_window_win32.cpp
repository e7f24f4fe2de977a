// The clock's face window: its place against the monitors, the face's unit
// and the surface made for it, the re-layout of the face, and a change of
// scale carried out.
#include "app/face_window_win32.h"

#include <cstring>

#include "app/app_state.h"
#include "app/small_icon_win32.h"
#include "app/startup_rules.h"
#include "app/window_rules.h"
#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/full_screen_win32.h"
#include "desktop/layered_win32.h"
#include "face/dpi_rules.h"
#include "face/face_layout.h"
#include "face/face_scale.h"
#include "face/face_win32.h"
#include "store/settings.h"

namespace {

// The monitors' rectangles, so that a clock saved on a second monitor stays
// there; the desktop window's rectangle when they cannot be listed.
struct MonitorList {
    DesktopRect rects[16];
    size_t count;
};

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MonitorList* list = reinterpret_cast<MonitorList*>(param);
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (list->count < sizeof list->rects / sizeof list->rects[0] && GetMonitorInfoW(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        list->rects[list->count++] = DesktopRect{r.left, r.top, r.right, r.bottom, dpiForMonitor(monitor)};
    }
    return TRUE;
}

MonitorList listMonitors() {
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

// The largest unit whose face fits the present surface; 0 when there is none.
int surfaceUnit() {
    if (!appState.faceSurface || !appState.faceBitmap) return 0;
    BITMAP bm;
    if (GetObjectW(appState.faceBitmap, sizeof bm, &bm) != sizeof bm) return 0;
    const int byWidth = bm.bmWidth / faceWidth(1), byHeight = bm.bmHeight / faceHeight(1);
    return byWidth < byHeight ? byWidth : byHeight;
}

// A surface for faces up to `unit` in place of the present one. Should it
// not be made, the present one stays.
void makeFaceSurface(HWND window, int unit) {
    HDC windowDc = GetDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, faceWidth(unit), faceHeight(unit));
    HDC surface = CreateCompatibleDC(windowDc);
    ReleaseDC(window, windowDc);
    if (!bitmap || !surface) {
        if (surface) DeleteDC(surface);
        if (bitmap) DeleteObject(bitmap);
        return;
    }
    SelectObject(surface, bitmap);
    if (appState.faceSurface) DeleteDC(appState.faceSurface);
    if (appState.faceBitmap) DeleteObject(appState.faceBitmap);
    appState.faceSurface = surface;
    appState.faceBitmap = bitmap;
}

// The time the face shows, as a screen reader is told it.
char shownTime[FaceTimeTextRoom] = "";

// A changed name is told to whoever listens; this rides on the face's redraw
// at the minute change and wakes the clock no further.
void noteShownTime(HWND window, const ClockTime& now, uint16_t mode) {
    char text[FaceTimeTextRoom];
    faceTimeText(text, sizeof text, now, mode);
    if (std::strcmp(text, shownTime) == 0) return;
    std::memcpy(shownTime, text, sizeof text);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_WINDOW, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void drawFaceAt(HWND window, int unit, const ClockTime& now) {
    const ClockSettings& s = liveSettings;
    if (!appState.faceSurface) return;
    redrawFace(window, appState.faceSurface, &appState.windowRegion, appState.baseRegion, s.strColor, s.backColor,
               unit, s.mode, s.transparent, now);
    noteShownTime(window, now, s.mode);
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
    const int unit = faceUnit(window);
    a.baseRegion = buildBaseRegion(a.faceSurface, unit, s.transparent);
    SetWindowPos(window, HWND_TOP, s.x, s.y, faceWidth(unit), faceHeight(unit), clockMoveFlags() | quiet);
    layeredApply(window, 0, windowAlphaFor(s.transparent, s.alpha), LWA_ALPHA);
    redrawClockFace(window, readLocalTime());
    InvalidateRect(window, nullptr, FALSE);
    applyClockBand(window, quiet);
}

int faceUnit(HWND window) {
    const int dpi = dpiForWindow(window);
    const int unit = faceUnitFor(liveSettings.size, dpi);
    const int toMake = surfaceUnitToMake(unit, dpi, surfaceUnit());
    if (toMake) makeFaceSurface(window, toMake);
    return unit;
}

void redrawClockFace(HWND window, const ClockTime& now) {
    // Read anew at each redraw: a move onto a monitor of another scale
    // changes it, and has laid the face out for it already.
    const int unit = faceUnit(window);
    drawFaceAt(window, unit, now);
}

void clockFaceName(HWND, wchar_t* out, size_t room) { cp932ToWide(shownTime, sizeof shownTime, out, room); }

LRESULT onGetDpiScaledSize(HWND, WPARAM dpi, LPARAM size) {
    SIZE* answer = reinterpret_cast<SIZE*>(size);
    if (!answer) return FALSE;
    const FaceExtent face = faceExtentAt(liveSettings.size, LOWORD(dpi));
    answer->cx = face.width;
    answer->cy = face.height;
    return TRUE;
}

LRESULT onDpiChanged(HWND window, WPARAM dpis, LPARAM suggested) {
    const RECT* r = reinterpret_cast<const RECT*>(suggested);
    if (!r) return 0;
    AppState& a = appState;
    const ClockSettings& s = liveSettings;
    const DpiChangePlan plan =
        planDpiChange(s.size, LOWORD(dpis), DesktopRect{r->left, r->top, r->right, r->bottom}, surfaceUnit());
    if (plan.newSurface) makeFaceSurface(window, plan.newSurface);
    if (a.baseRegion) DeleteObject(a.baseRegion);
    a.baseRegion = buildBaseRegion(a.faceSurface, plan.unit, s.transparent);
    const DesktopRect& w = plan.window;
    SetWindowPos(window, nullptr, w.left, w.top, w.right - w.left, w.bottom - w.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Drawn also while the clock is hidden, so that it shows at its new scale
    // whichever way it is shown again.
    drawFaceAt(window, plan.unit, readLocalTime());
    InvalidateRect(window, nullptr, FALSE);
    takeSmallIconAt(window, LOWORD(dpis), liveSettings.taskTray != 0);
    return 0;
}
