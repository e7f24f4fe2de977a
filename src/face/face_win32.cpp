// Drawing the clock face with GDI and giving the clock window its shape.
#include "face/face_win32.h"

#include <cwchar>

#include "common/system_dlls_win32.h"
#include "face/face_layout.h"
#include "face/segments.h"

const FaceGdiCalls faceGdiDefaults = {
    CreateSolidBrush, CreateRectRgn, CreateRoundRectRgn, PathToRegion,
    DeleteObject,     SetWindowRgn,  BeginPath,          EndPath,
};
FaceGdiCalls faceGdi = faceGdiDefaults;

namespace {

// The stand-in: dwmapi from the system folder, loaded once and kept.
HRESULT WINAPI firstIsCompositionEnabled(BOOL* enabled) {
    using Query = HRESULT(WINAPI*)(BOOL*);
    static bool tried = false;
    static Query query = nullptr;
    if (!tried) {
        tried = true;
        query = systemFunction<Query>(loadSystemLibrary(L"dwmapi.dll"), "DwmIsCompositionEnabled");
    }
    if (!query) return E_NOTIMPL;
    return query(enabled);
}

}  // namespace

const FaceScreenCalls faceScreenDefaults = {firstIsCompositionEnabled, RedrawWindow};
FaceScreenCalls faceScreen = faceScreenDefaults;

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

// The digit panes: one child window over each digit position of the hatched look, whose shape
// is the digits' outline united with the hatch. A region of single-pixel hatch makes every
// paint through it costly (Wine rebuilds the region, rectangle by rectangle, for each device
// context it hands out after a change of shape, at a cost that grows with the square of the
// rectangles), while a pane's share of it is small; so a minute change repaints the panes of
// the digits that turned and nothing else. A pane copies the surface as the window's own
// paint would, and lets presses through to the window.
const wchar_t PaneClass[] = L"MirvaneDigitPane";
enum { PaneIdBase = 0x4D50, PaneSurfaceSlot = 0, PaneSizeSlot = sizeof(LONG_PTR) };

void paintPane(HWND pane) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(pane, &ps);
    HDC surface = reinterpret_cast<HDC>(GetWindowLongPtrW(pane, PaneSurfaceSlot));
    POINT at = {0, 0};
    MapWindowPoints(pane, GetParent(pane), &at, 1);
    if (dc && surface)
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, surface, at.x + ps.rcPaint.left, at.y + ps.rcPaint.top,
               SRCCOPY);
    EndPaint(pane, &ps);
}

LRESULT CALLBACK paneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;  // the window beneath takes the press (a drag)
    case WM_ERASEBKGND: return 1;             // the copy covers the whole pane
    case WM_PAINT: paintPane(pane); return 0;
    }
    return DefWindowProcW(pane, message, wParam, lParam);
}

bool registerPaneClass() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = paneProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = PaneClass;
    registered = RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

HWND paneOf(HWND window, int slot) {
    HWND pane = GetDlgItem(window, PaneIdBase + slot);
    if (!pane) return nullptr;
    wchar_t name[sizeof PaneClass / sizeof PaneClass[0] + 1] = L"";
    GetClassNameW(pane, name, sizeof name / sizeof name[0]);
    return wcscmp(name, PaneClass) == 0 ? pane : nullptr;
}

enum PanesState { PanesMissing, PanesNew, PanesInPlace };

// Every pane in place for this size and surface: PanesInPlace when all were already there,
// PanesNew when one had to be made or moved (it paints whole), PanesMissing when one is missing.
PanesState placePanes(HWND window, HDC dc, int size) {
    if (!registerPaneClass()) return PanesMissing;
    PanesState state = PanesInPlace;
    for (int slot = 0; slot < DigitSlots; ++slot) {
        const FaceArea a = digitSlotArea(slot, size);
        HWND pane = paneOf(window, slot);
        if (!pane) {
            pane = CreateWindowExW(0, PaneClass, L"", WS_CHILD | WS_VISIBLE, a.left, a.top, a.right - a.left,
                                   a.bottom - a.top, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(PaneIdBase + slot)),
                                   GetModuleHandleW(nullptr), nullptr);
            if (!pane) {
                state = PanesMissing;
                continue;
            }
            SetWindowLongPtrW(pane, PaneSizeSlot, size);
            if (state == PanesInPlace) state = PanesNew;
        } else if (GetWindowLongPtrW(pane, PaneSizeSlot) != size) {
            SetWindowPos(pane, nullptr, a.left, a.top, a.right - a.left, a.bottom - a.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowLongPtrW(pane, PaneSizeSlot, size);
            if (state == PanesInPlace) state = PanesNew;
        }
        SetWindowLongPtrW(pane, PaneSurfaceSlot, reinterpret_cast<LONG_PTR>(dc));
    }
    return state;
}

void removePanes(HWND window) {
    for (int slot = 0; slot < DigitSlots; ++slot) {
        HWND pane = paneOf(window, slot);
        if (pane) DestroyWindow(pane);
    }
}

// What a redraw is drawn for: the window, its surface, size, looks and colours.
struct FaceDrawn {
    HWND window;
    HDC dc;
    HRGN baseRegion;
    COLORREF strColor, backColor;
    int size;
    uint16_t mode, faceMode;
};

bool sameDrawing(const FaceDrawn& a, const FaceDrawn& b) {
    return a.window == b.window && a.dc == b.dc && a.baseRegion == b.baseRegion && a.strColor == b.strColor &&
           a.backColor == b.backColor && a.size == b.size && a.mode == b.mode && a.faceMode == b.faceMode;
}

// What the last redraw drew, and whether the next may repaint only the digits that turned:
// the same window, surface, size, looks and colours, and both shapes the digits' outline
// (with the same base) with the panes over them, so that the pictures and the shapes differ
// in those digits alone.
struct ShownFace {
    FaceDrawn drawn;
    ClockTime time;
    bool outlined;   // the window was given the digits' outline and has its panes
    bool partial;    // the last redraw changed the digits in `changed` alone
    uint8_t changed;
};
ShownFace shownFace = {};

// `panesKept`: the panes were all there before this redraw, so they show the last picture.
void noteRedraw(const FaceDrawn& drawn, const ClockTime& now, bool outlined, bool panesKept) {
    ShownFace& f = shownFace;
    f.partial = drawn.window && sameDrawing(f.drawn, drawn) && f.outlined && outlined && panesKept;
    f.changed = f.partial ? faceChangedDigits(f.time, now, drawn.mode) : 0;
    f.drawn = drawn;
    f.time = now;
    f.outlined = outlined;
}

// Asked at each minute change: before Windows 8 the user may switch composition off.
bool desktopComposes() {
    BOOL enabled = FALSE;
    return SUCCEEDED(faceScreen.isCompositionEnabled(&enabled)) && enabled;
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

bool buildHatchRegion(HDC dc, int width, int height, HRGN* region) {
    if (!region || width <= 0 || height <= 0) return false;
    // The stripes start `height` left of the box, so the checkerboard's phase follows the
    // height's parity: a band of stripes of 2 or 3 rows has the box's phase, and every pair
    // of rows repeats the first.
    const int bandHeight = (height & 1) ? 3 : 2;
    HRGN band = nullptr;
    if (!buildStripeRegion(dc, width, height < bandHeight ? height : bandHeight, &band)) return false;
    HRGN box = faceGdi.createRectRgn(0, 0, width, height < 2 ? height : 2);
    HRGN copy = faceGdi.createRectRgn(0, 0, 0, 0);
    bool built = box && copy && CombineRgn(band, band, box, RGN_AND) != ERROR;
    // Doubling the rows each time: an even shift keeps the phase.
    for (int rows = 2; built && rows < height; rows *= 2) {
        built = CombineRgn(copy, band, nullptr, RGN_COPY) != ERROR && OffsetRgn(copy, 0, rows) != ERROR &&
                CombineRgn(band, band, copy, RGN_OR) != ERROR;
    }
    if (built && box) built = SetRectRgn(box, 0, 0, width, height) && CombineRgn(band, band, box, RGN_AND) != ERROR;
    if (box) faceGdi.deleteObject(box);
    if (copy) faceGdi.deleteObject(copy);
    if (!built) {
        faceGdi.deleteObject(band);
        return false;
    }
    *region = band;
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
        // The same reading of the clock as the pixels, so shape and picture always agree.
        region = outlineRegion(dc, strColor, size, mode, now);
        if (region && shape == WindowOutlineAndBase && baseRegion) {
            CombineRgn(region, region, baseRegion, RGN_OR);
        }
    }
    const bool outlined = region != nullptr;
    if (!region) region = copyOfBase(baseRegion, size);
    // The hatched look's region is the large one: it gets the panes, and the window repaints
    // only them. The others are cheap to repaint whole and lose any panes.
    const bool paned = outlined && shape == WindowOutlineAndBase;
    PanesState panes = PanesMissing;
    if (window) {
        if (paned) panes = placePanes(window, dc, size);
        else removePanes(window);
    }
    noteRedraw(FaceDrawn{window, dc, baseRegion, strColor, backColor, size, mode, faceMode}, now,
               panes != PanesMissing, panes == PanesInPlace);
    // The digits-only look keeps its removal first: its region is small, and the window
    // repaints whole through it as cheaply as in part.
    if (window && shape == WindowOutline) {
        // The platform releases the old region here, so the slot must forget it.
        faceGdi.setWindowRgn(window, nullptr, FALSE);
        *windowRegion = nullptr;
    }
    if (!region) return;
    // Handing a window its region costs the platform a whole repositioning;
    // the looks whose shape is the base keep it from minute to minute.
    if (shape == WindowCopyOfBase && *windowRegion && windowHasShape(window, region)) {
        faceGdi.deleteObject(region);
        return;
    }
    // One hand-over replaces the old region, which the platform releases (in the hatched look
    // no removal comes first). When only digits under the panes changed it repaints nothing
    // (a repaint through the whole hatch is what costs), and invalidateFaceChange asks for the
    // rest.
    if (faceGdi.setWindowRgn(window, region, shownFace.partial ? FALSE : TRUE)) {
        *windowRegion = region;  // the platform's from now on
    } else {
        faceGdi.deleteObject(region);  // not taken, so still ours
        // The window's region is no longer one this slot knows of.
        if (shape != WindowCopyOfBase) *windowRegion = nullptr;
    }
}

void invalidateFaceChange(HWND window) {
    const ShownFace& f = shownFace;
    if (!window) return;
    if (f.drawn.window != window || !f.partial) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    const bool composes = desktopComposes();
    for (int slot = 0; slot < DigitSlots; ++slot) {
        if (!(f.changed & (1u << slot))) continue;
        HWND pane = paneOf(window, slot);
        if (!pane) {
            InvalidateRect(window, nullptr, FALSE);
            return;
        }
        // Where the old digit left the shape, what lies beneath shows again; a desktop that
        // composes its windows has it already (asking would make every program under the
        // digit repaint each minute), any other repaints it now. Wine, which says it does
        // not compose, would not need it either: the X server exposes what the new shape
        // uncovers, and the window beneath shows there again a moment later, unasked. The
        // window itself has nothing to repaint there but its pane.
        if (!composes) {
            const FaceArea a = digitSlotArea(slot, f.drawn.size);
            RECT r = {a.left, a.top, a.right, a.bottom};
            RECT onScreen = r;
            MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
            faceScreen.redrawWindow(nullptr, &onScreen, nullptr,
                                    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
            faceScreen.redrawWindow(window, &r, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | RDW_NOERASE | RDW_NOFRAME);
        }
        InvalidateRect(pane, nullptr, FALSE);
    }
}
