// Drawing the clock face with GDI and giving the clock window its shape.
#include "face/face_win32.h"

#include "face/face_layout.h"
#include "face/segments.h"

const FaceGdiCalls faceGdiDefaults = {
    CreateSolidBrush, CreateRectRgn, CreateRoundRectRgn, PathToRegion,
    DeleteObject,     SetWindowRgn,  BeginPath,          EndPath,
};
FaceGdiCalls faceGdi = faceGdiDefaults;

namespace {

void polyPolygon(HDC dc, const FacePolygon& polygon) {
    POINT points[MaxPolygonPoints];
    for (int i = 0; i < polygon.count; ++i) {
        points[i].x = polygon.points[i].x;
        points[i].y = polygon.points[i].y;
    }
    INT counts[1] = {polygon.count};
    PolyPolygon(dc, points, counts, 1);
}

// One polygon in its own brush and no pen. The same call records the polygon while dc holds
// an open path, which is how the window's outline is made.
void fillPolygon(HDC dc, const FacePolygon& polygon, COLORREF color) {
    if (polygon.count == 0) return;
    HBRUSH brush = faceGdi.createSolidBrush(color);
    // Without a brush the polygon must still reach an open path, but must paint nothing.
    HGDIOBJ fill = brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, fill);
    polyPolygon(dc, polygon);
    if (oldPen) SelectObject(dc, oldPen);
    if (oldBrush) SelectObject(dc, oldBrush);
    if (brush) faceGdi.deleteObject(brush);
}

HRGN roundBoxRegion(int size) {
    const RoundBox box = faceRoundBox(size);
    return faceGdi.createRoundRectRgn(box.left, box.top, box.right, box.bottom,
                                      box.ellipseWidth, box.ellipseHeight);
}

// A region of the window's own, equal to the base region. Should there be no base region to
// copy, the plain rounded box stands in, so the window never loses its whole shape.
HRGN copyOfBase(HRGN baseRegion, int size) {
    if (baseRegion) {
        HRGN copy = faceGdi.createRectRgn(0, 0, 0, 0);
        if (copy && CombineRgn(copy, baseRegion, nullptr, RGN_COPY) != ERROR) return copy;
        if (copy) faceGdi.deleteObject(copy);
    }
    return roundBoxRegion(size);
}

// The lit segments and colon of `now` recorded as a path and turned into a region; null when
// the path cannot be recorded.
HRGN outlineRegion(HDC dc, COLORREF color, int size, uint16_t mode, const ClockTime& now) {
    if (!faceGdi.beginPath(dc)) return nullptr;
    drawTime(dc, color, size, mode, now);
    if (!faceGdi.endPath(dc)) {
        AbortPath(dc);  // a path left open would swallow the next paint
        return nullptr;
    }
    return faceGdi.pathToRegion(dc);
}

// Whether the window already has a region of exactly these pixels. A region
// handed to a window comes back with its rows merged, so the pixels are
// compared, not the lists.
bool windowHasShape(HWND window, HRGN region) {
    HRGN current = faceGdi.createRectRgn(0, 0, 0, 0);
    if (!current) return false;
    const bool same = GetWindowRgn(window, current) != ERROR && CombineRgn(current, current, region, RGN_XOR) == NULLREGION;
    faceGdi.deleteObject(current);
    return same;
}

}  // namespace

void drawSegment(HDC dc, int x, int y, int length, int thickness, int gap, int segment,
                 COLORREF color) {
    fillPolygon(dc, segmentPolygon(x, y, length, thickness, gap, segment), color);
}

void drawDigit(HDC dc, int x, int y, int length, int thickness, int gap, uint16_t digit,
               COLORREF color) {
    for (int segment = 0; segment < SegmentCount; ++segment) {
        if (segmentLit(digit, segment)) drawSegment(dc, x, y, length, thickness, gap, segment, color);
    }
}

void fillBox(HDC dc, int x, int y, int w, int h, COLORREF color) {
    fillPolygon(dc, boxPolygon(x, y, w, h), color);
}

bool buildStripeRegion(HDC dc, int width, int height, HRGN* region) {
    if (!region) return false;
    if (!faceGdi.beginPath(dc)) return false;
    const int32_t count = stripeCount(width, height);
    for (int32_t k = 0; k < count; ++k) polyPolygon(dc, stripePolygon(height, k));
    if (!faceGdi.endPath(dc)) {
        AbortPath(dc);
        return false;
    }
    HRGN stripes = faceGdi.pathToRegion(dc);
    if (!stripes) return false;
    *region = stripes;
    return true;
}

HRGN buildBaseRegion(HDC dc, int size, uint16_t faceMode) {
    HRGN box = roundBoxRegion(size);
    if (baseShapeFor(faceMode) != BaseHatchedBox) return box;
    HRGN stripes = nullptr;
    if (!buildStripeRegion(dc, faceWidth(size), faceHeight(size), &stripes)) return box;
    if (!box) return stripes;
    if (CombineRgn(stripes, stripes, box, RGN_AND) == ERROR) {
        faceGdi.deleteObject(stripes);
        return box;
    }
    faceGdi.deleteObject(box);
    return stripes;
}

void drawTime(HDC dc, COLORREF color, int size, uint16_t mode, const ClockTime& now) {
    const FaceElements face = timeElements(now.hour, now.minute, size, mode);
    for (int i = 0; i < face.count; ++i) {
        const FaceElement& e = face.items[i];
        if (e.kind == FaceDigitElement) {
            drawDigit(dc, e.x, e.y, e.length, e.thickness, e.gap, e.digit, color);
        } else {
            fillBox(dc, e.x, e.y, e.w, e.h, color);
        }
    }
}

void redrawFace(HWND window, HDC dc, HRGN* windowRegion, HRGN baseRegion, COLORREF strColor,
                COLORREF backColor, int size, uint16_t mode, uint16_t faceMode,
                const ClockTime& now) {
    HRGN unused = nullptr;
    if (!windowRegion) windowRegion = &unused;

    fillBox(dc, 0, 0, faceWidth(size), faceHeight(size), backColor);
    drawTime(dc, strColor, size, mode, now);

    const WindowShape shape = windowShapeFor(faceMode);
    HRGN region = nullptr;
    if (shape != WindowCopyOfBase) {
        // The platform releases the old region here, so the slot must forget it.
        faceGdi.setWindowRgn(window, nullptr, FALSE);
        *windowRegion = nullptr;
        // The same reading of the clock as the pixels, so shape and picture always agree.
        region = outlineRegion(dc, strColor, size, mode, now);
        if (region && shape == WindowOutlineAndBase && baseRegion) {
            CombineRgn(region, region, baseRegion, RGN_OR);
        }
    }
    if (!region) region = copyOfBase(baseRegion, size);
    if (!region) return;
    // Handing a window its region costs the platform a whole repositioning;
    // the looks whose shape is the base keep it from minute to minute.
    if (*windowRegion && windowHasShape(window, region)) {
        faceGdi.deleteObject(region);
        return;
    }
    if (faceGdi.setWindowRgn(window, region, TRUE)) {
        *windowRegion = region;  // the platform's from now on
    } else {
        faceGdi.deleteObject(region);  // not taken, so still ours
    }
}

ClockTime toClockTime(const SYSTEMTIME& st) {
    ClockTime t = {};
    t.month = st.wMonth;
    t.day = st.wDay;
    t.dayOfWeek = st.wDayOfWeek;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.year = st.wYear;
    t.millisecond = st.wMilliseconds;
    return t;
}

ClockTime readLocalTime() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return toClockTime(st);
}
