// The region redrawFace gives a window for the face at a unit: the face
// functions with size `unit`, on a surface of the face's size, in a probe
// window of this process.
#pragma once
#include <windows.h>

#include "common/clock_time.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "support/window_win32.h"

namespace testsupport {

// Two readings of the clock that show the same face.
inline bool sameMinute(const ClockTime& a, const ClockTime& b) { return a.hour == b.hour && a.minute == b.minute; }

// The caller deletes the region it returns.
inline HRGN faceRegionAt(int unit, uint16_t faceMode, uint16_t mode, const ClockTime& now) {
    HWND probe = makePlainWindow(WS_EX_TOOLWINDOW, WS_POPUP, 0, 0, faceWidth(unit), faceHeight(unit));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, faceWidth(unit), faceHeight(unit));
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HRGN base = buildBaseRegion(dc, unit, faceMode);
    HRGN windowRegion = nullptr;
    redrawFace(probe, dc, &windowRegion, base, 65535, 0, unit, mode, faceMode, now);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(probe, result);
    DeleteObject(base);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DestroyWindow(probe);
    return result;
}

}  // namespace testsupport
