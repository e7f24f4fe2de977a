// Target tests of the face under Wine: pixels of the rendered face, the window region of each look, and no leaks.
#include <windows.h>

#include <gtest/gtest.h>

#include "face/face_layout.h"
#include "face/face_win32.h"
#include "face/face_support_win32.h"

using namespace facetest;

namespace {

const COLORREF Digits = RGB(0x20, 0xD0, 0x40);
const COLORREF Back = RGB(0x10, 0x20, 0x90);
const COLORREF Marker = RGB(0xF0, 0x00, 0xF0);

ClockTime at(int hour, int minute) {
    ClockTime t = {};
    t.month = 6;
    t.day = 14;
    t.dayOfWeek = 2;
    t.hour = hour;
    t.minute = minute;
    return t;
}

// A point well inside each segment, in cell coordinates, worked out from the digit's proportions
// (L = 7s, T = 2s, g = s) rather than from its polygons.
POINT segmentMiddle(int segment, int s) {
    const int L = 7 * s, T = 2 * s, g = s, c = L + 2 * g;
    const POINT middles[SegmentCount] = {
        {L / 2, T / 2},                 // top
        {T / 2, g + L / 2},             // upper left
        {L - T / 2, g + L / 2},         // upper right
        {L / 2, c},                     // middle
        {T / 2, L + 3 * g + L / 2},     // lower left
        {L - T / 2, L + 3 * g + L / 2}, // lower right
        {L / 2, 2 * c - T / 2},         // bottom
    };
    return middles[segment];
}

// The hatch as the stripes give it: every other pixel of a row, shifting by one from row to row.
bool onHatch(int x, int y, int height) { return ((x + y + height) & 1) == 0; }

class FaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = makeSurface();
        ASSERT_NE(surface.dc, nullptr);
        startLedger();
    }
    void TearDown() override {
        stopLedger();
        faceScreen = faceScreenDefaults;
        if (window) DestroyWindow(window);
        releaseSurface(surface);
    }
    // Through the face's own release, so that the ledger sees it.
    void release(HRGN region) {
        if (region) faceGdi.deleteObject(region);
    }
    // Renders like the clock: base region for the look, then one redraw; returns the window's region.
    PixelSet render(int size, uint16_t faceMode, const ClockTime& now, uint16_t mode = 1) {
        if (!window) window = makePopup(size);
        HRGN base = buildBaseRegion(surface.dc, size, faceMode);
        HRGN windowRegion = nullptr;
        redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, size, mode, faceMode, now);
        EXPECT_NE(windowRegion, nullptr);
        release(base);
        bool hasRegion = false;
        PixelSet shape = windowRegionPixels(window, &hasRegion);
        EXPECT_TRUE(hasRegion);
        return shape;
    }
    Surface surface;
    HWND window = nullptr;
};

}  // namespace

TEST_F(FaceTest, PaintsLitSegmentsColonAndBackground) {
    struct Case { int hour, minute; uint16_t mode; int digits[4]; };  // -1: blank tens
    const Case cases[] = {
        {23, 59, 0, {1, 1, 5, 9}},   // 12-hour folds 23 onto 11
        {7, 8, 1, {-1, 7, 0, 8}},
        {12, 40, 0, {-1, 0, 4, 0}},  // noon shows as 0
        {20, 36, 1, {2, 0, 3, 6}},
    };
    const int cellX[4] = {5, 15, 29, 39};
    for (int s = 1; s <= 3; ++s) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "size " << s << " at " << k.hour << ":" << k.minute);
            paintSurface(surface.dc, Marker);
            render(s, Opaque, at(k.hour, k.minute), k.mode);
            for (int d = 0; d < 4; ++d) {
                const int x0 = cellX[d] * s, y0 = 3 * s;
                if (k.digits[d] < 0) {
                    // Nothing at all in a blank tens cell.
                    for (int y = y0; y < y0 + 18 * s; ++y)
                        for (int x = x0; x < x0 + 7 * s; ++x)
                            ASSERT_EQ(GetPixel(surface.dc, x, y), Back) << x << "," << y;
                    continue;
                }
                for (int seg = 0; seg < SegmentCount; ++seg) {
                    const POINT p = segmentMiddle(seg, s);
                    const COLORREF want = segmentLit(k.digits[d], seg) ? Digits : Back;
                    EXPECT_EQ(GetPixel(surface.dc, x0 + p.x, y0 + p.y), want)
                        << "digit " << d << " segment " << seg;
                }
            }
            // Each colon dot is s + 3 pixels square, one up and left of its box.
            const int dotTop[2] = {7 * s - 1, 15 * s - 1};
            for (int dot = 0; dot < 2; ++dot)
                for (int y = dotTop[dot] - 1; y <= dotTop[dot] + s + 3; ++y)
                    for (int x = 25 * s - 2; x <= 25 * s + s + 2; ++x) {
                        const bool inside = x >= 25 * s - 1 && x < 25 * s + s + 2 &&
                                            y >= dotTop[dot] && y < dotTop[dot] + s + 3;
                        ASSERT_EQ(GetPixel(surface.dc, x, y), inside ? Digits : Back) << x << "," << y;
                    }
            // The background covers the box, with two more columns and rows on the right and
            // bottom; the rest of the surface stays as it was.
            for (int y = 0; y < FaceSurfaceHeight; ++y)
                for (int x = 0; x < FaceSurfaceWidth; ++x) {
                    const COLORREF c = GetPixel(surface.dc, x, y);
                    if (x < 53 * s + 2 && y < 24 * s + 2)
                        ASSERT_TRUE(c == Back || c == Digits) << x << "," << y;
                    else
                        ASSERT_EQ(c, Marker) << x << "," << y;
                }
        }
    }
}

TEST_F(FaceTest, FillsRestoreTheSurfacesPenAndBrush) {
    HBRUSH mine = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    SelectObject(surface.dc, mine);
    SelectObject(surface.dc, pen);
    drawDigit(surface.dc, 0, 0, 7, 2, 1, 8, Digits);
    fillBox(surface.dc, 20, 5, 3, 3, Digits);
    EXPECT_EQ(GetCurrentObject(surface.dc, OBJ_BRUSH), mine);
    EXPECT_EQ(GetCurrentObject(surface.dc, OBJ_PEN), pen);
    SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(surface.dc, GetStockObject(BLACK_PEN));
    DeleteObject(mine);
    DeleteObject(pen);
    // Every brush the fills made is gone again.
    EXPECT_TRUE(ledger().live.empty());
    EXPECT_EQ(ledger().created, 8);
}

TEST_F(FaceTest, PolygonsGoIntoAnOpenPathWithoutPainting) {
    paintSurface(surface.dc, Marker);
    ASSERT_TRUE(BeginPath(surface.dc));
    drawDigit(surface.dc, 5, 3, 7, 2, 1, 8, Digits);
    ASSERT_TRUE(EndPath(surface.dc));
    HRGN outline = PathToRegion(surface.dc);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(colourPixels(surface.dc, Marker).count(), FaceSurfaceWidth * FaceSurfaceHeight);
    // The outline is exactly what painting the digit covers.
    drawDigit(surface.dc, 5, 3, 7, 2, 1, 8, Digits);
    EXPECT_EQ(differences(regionPixels(outline), colourPixels(surface.dc, Digits)), "");
    DeleteObject(outline);
}

TEST_F(FaceTest, WindowRegionOfEachLook) {
    const ClockTime times[] = {at(10, 28), at(7, 3)};
    for (int s = 1; s <= 3; ++s) {
        for (const ClockTime& now : times) {
            SCOPED_TRACE(testing::Message() << "size " << s << " at " << now.hour << ":" << now.minute);
            const PixelSet box = roundBoxPixels(s);
            for (uint16_t look : {Opaque, Alpha}) {
                EXPECT_EQ(differences(render(s, look, now), box), "") << "look " << look;
            }
            // The digits alone: exactly the pixels painted in the digit colour. Values past
            // Alpha behave the same.
            for (uint16_t look : {uint16_t(Transparent), uint16_t(4), uint16_t(0xFFFF)}) {
                const PixelSet shape = render(s, look, now);
                const PixelSet lit = colourPixels(surface.dc, Digits);
                EXPECT_GT(lit.count(), 0);
                EXPECT_EQ(differences(shape, lit), "") << "look " << look;
            }
            // The box through the hatch, clipped to its elliptic ends, and the digits solid.
            const PixelSet shape = render(s, Hatched, now);
            const PixelSet lit = colourPixels(surface.dc, Digits);
            PixelSet want = lit;
            for (int y = 0; y < 24 * s; ++y)
                for (int x = 0; x < 53 * s; ++x)
                    if (box.has(x, y) && onHatch(x, y, 24 * s)) want.set(x, y);
            EXPECT_EQ(differences(shape, want), "") << "hatched";
            DestroyWindow(window);
            window = nullptr;
        }
    }
    EXPECT_EQ(ledger().foreignDeletes, 0);
    EXPECT_TRUE(ledger().live.empty());
}

TEST_F(FaceTest, StripesAreASinglePixelCheckerboardOverTheBox) {
    struct Case { int width, height; };
    // The face's boxes, and odd sizes such as another window may ask for.
    const Case cases[] = {{53, 24}, {106, 48}, {159, 72}, {40, 17}, {15, 30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        HRGN stripes = nullptr;
        ASSERT_TRUE(buildStripeRegion(surface.dc, k.width, k.height, &stripes));
        ASSERT_NE(stripes, nullptr);
        HRGN box = CreateRectRgn(0, 0, k.width, k.height);
        CombineRgn(box, box, stripes, RGN_AND);
        PixelSet want;
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x)
                if (onHatch(x, y, k.height)) want.set(x, y);
        EXPECT_EQ(differences(regionPixels(box), want), "");
        DeleteObject(box);
        release(stripes);
    }
    EXPECT_TRUE(ledger().live.empty());
}

// The hatch made from a band of rows is the stripes' own inside the box, whatever the height's
// parity, and nothing outside it; up to the popup's size at 200 %.
TEST_F(FaceTest, HatchIsTheStripesWithinTheBox) {
    struct Case { int width, height; };
    const Case cases[] = {{53, 24}, {40, 17}, {7, 1}, {9, 2}, {11, 3}, {5, 5}, {287, 88}, {431, 133}, {574, 176}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        HRGN hatch = nullptr;
        ASSERT_TRUE(buildHatchRegion(surface.dc, k.width, k.height, &hatch));
        HRGN stripes = nullptr;
        ASSERT_TRUE(buildStripeRegion(surface.dc, k.width, k.height, &stripes));
        HRGN box = CreateRectRgn(0, 0, k.width, k.height);
        CombineRgn(stripes, stripes, box, RGN_AND);
        HRGN differ = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(differ, hatch, stripes, RGN_XOR), NULLREGION);
        RECT bounds;
        GetRgnBox(hatch, &bounds);
        EXPECT_TRUE(bounds.left >= 0 && bounds.top >= 0 && bounds.right <= k.width && bounds.bottom <= k.height);
        EXPECT_EQ(PtInRegion(hatch, 0, 0) != 0, onHatch(0, 0, k.height));
        DeleteObject(differ);
        DeleteObject(box);
        release(stripes);
        release(hatch);
    }
    // Without a path there are no stripes to repeat.
    ledger().failBeginPath = true;
    HRGN untouched = reinterpret_cast<HRGN>(static_cast<uintptr_t>(0x1234));
    HRGN region = untouched;
    EXPECT_FALSE(buildHatchRegion(surface.dc, 287, 88, &region));
    EXPECT_EQ(region, untouched);
    ledger().failBeginPath = false;
    EXPECT_TRUE(ledger().live.empty());
    EXPECT_EQ(ledger().foreignDeletes, 0);
}

TEST_F(FaceTest, BaseRegionOfEachLook) {
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const PixelSet box = roundBoxPixels(s);
        PixelSet hatched;
        for (int y = 0; y < 24 * s; ++y)
            for (int x = 0; x < 53 * s; ++x)
                if (box.has(x, y) && onHatch(x, y, 24 * s)) hatched.set(x, y);
        for (uint16_t look : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(3), uint16_t(9)}) {
            HRGN base = buildBaseRegion(surface.dc, s, look);
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(differences(regionPixels(base), look == Hatched ? hatched : box), "") << look;
            release(base);
        }
        // No path to be had on this surface: the plain box, never nothing.
        HRGN fallback = buildBaseRegion(nullptr, s, Hatched);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(differences(regionPixels(fallback), box), "");
        release(fallback);
    }
    EXPECT_TRUE(ledger().live.empty());
    EXPECT_EQ(ledger().foreignDeletes, 0);
}

TEST_F(FaceTest, StripesThatCannotBeRecordedLeaveNoRegionAndNoOpenPath) {
    struct Case { bool failBegin, failEnd, failConvert; };
    const Case cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.failBegin << k.failEnd << k.failConvert);
        startLedger();
        ledger().failBeginPath = k.failBegin;
        ledger().failEndPath = k.failEnd;
        ledger().failPathToRegion = k.failConvert;
        HRGN untouched = reinterpret_cast<HRGN>(static_cast<uintptr_t>(0x1234));
        HRGN region = untouched;
        EXPECT_FALSE(buildStripeRegion(surface.dc, 53, 24, &region));
        EXPECT_EQ(region, untouched);
        // The surface paints again at once: no path was left open on it.
        paintSurface(surface.dc, Marker);
        fillBox(surface.dc, 10, 10, 2, 2, Digits);
        EXPECT_EQ(GetPixel(surface.dc, 10, 10), Digits);
        // A hatched base falls back to the plain box.
        HRGN base = buildBaseRegion(surface.dc, 1, Hatched);
        EXPECT_EQ(differences(regionPixels(base), roundBoxPixels(1)), "");
        release(base);
        EXPECT_TRUE(ledger().live.empty());
    }
}

TEST_F(FaceTest, OutlineThatCannotBeRecordedGivesACopyOfTheBase) {
    struct Case { uint16_t look; bool failBegin, failEnd; };
    const Case cases[] = {
        {Transparent, true, false}, {Transparent, false, true},
        {Hatched, true, false},     {Hatched, false, true},
        {7, false, true},
    };
    for (int s = 1; s <= 3; ++s) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "size " << s << " look " << k.look << " " << k.failBegin);
            if (!window) window = makePopup(s);
            HRGN base = buildBaseRegion(surface.dc, s, k.look);
            const PixelSet baseShape = regionPixels(base);
            ledger().failBeginPath = k.failBegin;
            ledger().failEndPath = k.failEnd;
            HRGN windowRegion = nullptr;
            paintSurface(surface.dc, Marker);
            redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, s, 1, k.look, at(21, 48));
            ledger().failBeginPath = ledger().failEndPath = false;
            EXPECT_NE(windowRegion, nullptr);
            bool hasRegion = false;
            EXPECT_EQ(differences(windowRegionPixels(window, &hasRegion), baseShape), "");
            EXPECT_TRUE(hasRegion);
            // The face itself is still painted.
            EXPECT_EQ(GetPixel(surface.dc, 1, 12 * s), Back);
            EXPECT_EQ(GetPixel(surface.dc, 5 * s + 7 * s / 2, 3 * s + s), Digits);  // the 2's top bar
            release(base);
            DestroyWindow(window);
            window = nullptr;
            EXPECT_TRUE(ledger().live.empty());
            EXPECT_EQ(ledger().foreignDeletes, 0);
        }
    }
}

TEST_F(FaceTest, TheBaseShapeIsHandedOverOnlyWhenItChanges) {
    window = makePopup(3);
    startLedger();
    HRGN small = buildBaseRegion(surface.dc, 1, Alpha), large = buildBaseRegion(surface.dc, 3, Alpha);
    HRGN windowRegion = nullptr;
    struct {
        HRGN base;
        int size;
        long handedOver;
    } steps[] = {{small, 1, 1}, {small, 1, 1}, {large, 3, 2}, {large, 3, 2}, {small, 1, 3}};
    for (const auto& step : steps) {
        redrawFace(window, surface.dc, &windowRegion, step.base, Digits, Back, step.size, 1, Alpha, at(12, 34));
        EXPECT_EQ(ledger().handedOver, step.handedOver);
        bool hasRegion = false;
        EXPECT_EQ(differences(windowRegionPixels(window, &hasRegion), roundBoxPixels(step.size)), "");
        EXPECT_TRUE(hasRegion);
    }
    release(small);
    release(large);
    EXPECT_TRUE(ledger().live.empty());
}

TEST_F(FaceTest, NoBaseRegionStillShapesTheWindowAsTheBox) {
    window = makePopup(2);
    HRGN windowRegion = nullptr;
    redrawFace(window, surface.dc, &windowRegion, nullptr, Digits, Back, 2, 1, Opaque, at(9, 15));
    bool hasRegion = false;
    EXPECT_EQ(differences(windowRegionPixels(window, &hasRegion), roundBoxPixels(2)), "");
    EXPECT_TRUE(hasRegion);
    EXPECT_TRUE(ledger().live.empty());
}

TEST_F(FaceTest, RegionTheWindowRefusesIsReleased) {
    // No window to take the region: the face must not keep it, nor leave a stale slot.
    const int before = processGdiObjects();
    for (uint16_t look = 0; look <= 4; ++look) {
        HRGN base = buildBaseRegion(surface.dc, 1, look);
        HRGN windowRegion = reinterpret_cast<HRGN>(static_cast<uintptr_t>(0x4321));
        redrawFace(nullptr, surface.dc, &windowRegion, base, Digits, Back, 1, 1, look, at(3, 33));
        if (windowShapeFor(look) != WindowCopyOfBase) {
            EXPECT_EQ(windowRegion, nullptr) << look;
        }
        release(base);
    }
    EXPECT_TRUE(ledger().live.empty());
    EXPECT_EQ(processGdiObjects(), before);
}

TEST_F(FaceTest, TenThousandRedrawsPerLookLeakNothing) {
    window = makePopup(3);
    for (uint16_t look : {Opaque, Hatched, Transparent, Alpha}) {
        SCOPED_TRACE(look);
        startLedger();
        HRGN base = buildBaseRegion(surface.dc, 3, look);
        HRGN windowRegion = nullptr;
        redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, 3, 1, look, at(0, 0));
        const int before = processGdiObjects();
        const long createdBefore = ledger().created;
        for (int i = 0; i < 10000; ++i) {
            const int minutes = (i * 7) % 1440;
            redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, 1 + i % 3,
                       static_cast<uint16_t>(i & 1), look, at(minutes / 60, minutes % 60));
        }
        EXPECT_EQ(processGdiObjects(), before);
        EXPECT_GT(ledger().created - createdBefore, 10000 * 10);  // the counters did see the work
        release(base);
        EXPECT_TRUE(ledger().live.empty());
        EXPECT_EQ(ledger().foreignDeletes, 0);
        // The looks drawn from the digits hand the window a region at every redraw; the looks
        // whose shape is the base, which stays the same here, only the first time.
        EXPECT_EQ(ledger().handedOver, windowShapeFor(look) == WindowCopyOfBase ? 1 : 10001);
    }
}

namespace {

HDC shownSurface = nullptr;

LRESULT CALLBACK copySurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The clock's own paint: a copy of the surface.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, shownSurface, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND makeShownFace(int size) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = copySurfaceProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "MirvaneShownFace";
        registered = RegisterClassA(&wc) != 0;
    }
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "MirvaneShownFace", "", WS_POPUP, 40, 40,
                                  53 * size, 24 * size, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Every repaint that is due, the digit panes' too, done now.
void paintAll(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    GdiFlush();
}

// The pixels inside the window's region that the window shows otherwise than the surface has them.
std::string shownAgainstSurface(HWND window, HDC surface) {
    bool hasRegion = false;
    const PixelSet shape = windowRegionPixels(window, &hasRegion);
    if (!hasRegion) return "no region";
    Surface seen = makeSurface();
    HDC dc = GetDC(window);
    BitBlt(seen.dc, 0, 0, FaceSurfaceWidth, FaceSurfaceHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    std::string note;
    int wrong = 0;
    for (int y = 0; y < FaceSurfaceHeight; ++y)
        for (int x = 0; x < FaceSurfaceWidth; ++x) {
            if (!shape.has(x, y) || GetPixel(seen.dc, x, y) == GetPixel(surface, x, y)) continue;
            if (wrong++ < 4) note += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    releaseSurface(seen);
    return wrong ? std::to_string(wrong) + " pixels differ:" + note : "";
}

}  // namespace

TEST_F(FaceTest, AMinuteChangeShowsTheWholeNewFaceThoughOnlyTheTurnedDigitsRepaint) {
    shownSurface = surface.dc;
    // Each digit position turns, alone or with others; the hour's tens come and go.
    const ClockTime times[] = {at(10, 28), at(10, 29), at(10, 30), at(10, 59), at(11, 0), at(19, 59),
                               at(20, 0), at(23, 59), at(0, 0), at(9, 59), at(10, 0), at(10, 0)};
    for (int s : {1, 3}) {
        for (uint16_t look : {Hatched, Transparent, Opaque}) {
            SCOPED_TRACE(testing::Message() << "size " << s << " look " << look);
            window = makeShownFace(s);
            HRGN base = buildBaseRegion(surface.dc, s, look);
            HRGN windowRegion = nullptr;
            paintSurface(surface.dc, Marker);
            redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, s, 1, look, times[0]);
            InvalidateRect(window, nullptr, FALSE);
            paintAll(window);
            EXPECT_EQ(shownAgainstSurface(window, surface.dc), "");
            for (const ClockTime& now : times) {
                SCOPED_TRACE(testing::Message() << now.hour << ":" << now.minute);
                redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, s, 1, look, now);
                invalidateFaceChange(window);
                paintAll(window);
                EXPECT_EQ(shownAgainstSurface(window, surface.dc), "");
            }
            release(base);
            DestroyWindow(window);
            window = nullptr;
        }
    }
    EXPECT_TRUE(ledger().live.empty());
}

namespace {

// A desktop that composes or not, and the repaints asked of the whole screen.
bool composing = false;
HRESULT WINAPI fakeComposition(BOOL* enabled) {
    *enabled = composing ? TRUE : FALSE;
    return S_OK;
}
std::vector<RECT> screenRedraws;
BOOL WINAPI recordRedraw(HWND window, const RECT* rect, HRGN region, UINT flags) {
    if (!window && rect) screenRedraws.push_back(*rect);
    return RedrawWindow(window, rect, region, flags);
}

const COLORREF Beneath = RGB(0xE0, 0x80, 0x10);

// Another window, below the face, in a colour of its own.
HWND makeWindowBeneath(int x, int y, int width, int height) {
    static HBRUSH brush = CreateSolidBrush(Beneath);
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = brush;
        wc.lpszClassName = "MirvaneBeneathFace";
        registered = RegisterClassA(&wc) != 0;
    }
    HWND w = CreateWindowExA(WS_EX_TOOLWINDOW, "MirvaneBeneathFace", "", WS_POPUP, x, y, width, height, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    return w;
}

// How many of `pixels` (the window's own coordinates) the screen does not show in `colour`.
int notShowing(HWND window, const std::vector<POINT>& pixels, COLORREF colour) {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    int wrong = 0;
    for (const POINT& p : pixels) wrong += GetPixel(screen, origin.x + p.x, origin.y + p.y) != colour;
    ReleaseDC(nullptr, screen);
    return wrong;
}

}  // namespace

TEST_F(FaceTest, WhereADigitLeavesTheHatchedShapeWhatLiesBeneathShowsAgain) {
    shownSurface = surface.dc;
    const int s = 2;
    for (bool composes : {false, true}) {
        SCOPED_TRACE(composes ? "a composing desktop" : "a desktop that does not compose");
        composing = composes;
        screenRedraws.clear();
        faceScreen = FaceScreenCalls{fakeComposition, recordRedraw};
        HWND beneath = makeWindowBeneath(40, 40, 53 * s, 24 * s);
        window = makeShownFace(s);
        HRGN base = buildBaseRegion(surface.dc, s, Hatched);
        HRGN windowRegion = nullptr;
        redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, s, 1, Hatched, at(10, 28));
        InvalidateRect(window, nullptr, FALSE);
        paintAll(window);
        testsupport::pumpMessages(200);
        bool hasRegion = false;
        const PixelSet before = windowRegionPixels(window, &hasRegion);
        // 8 to 9: the last digit's lower left segment leaves the shape.
        redrawFace(window, surface.dc, &windowRegion, base, Digits, Back, s, 1, Hatched, at(10, 29));
        invalidateFaceChange(window);
        paintAll(window);
        const PixelSet after = windowRegionPixels(window, &hasRegion);
        std::vector<POINT> uncovered;
        for (int y = 0; y < faceHeight(s); ++y)
            for (int x = 0; x < faceWidth(s); ++x)
                if (before.has(x, y) && !after.has(x, y)) uncovered.push_back(POINT{x, y});
        ASSERT_GT(uncovered.size(), 10u);
        // The platform may take a moment: the repaint is asked, not done.
        for (int i = 0; i < 50 && notShowing(window, uncovered, Beneath) != 0; ++i) testsupport::pumpMessages(20);
        EXPECT_EQ(notShowing(window, uncovered, Beneath), 0)
            << "of " << uncovered.size() << " pixels that left the shape, these still show the old digit";
        EXPECT_EQ(shownAgainstSurface(window, surface.dc), "");
        // The whole screen is asked to repaint only where the desktop does not compose, and
        // only the turned digit's place.
        const FaceArea a = digitSlotArea(3, s);
        ASSERT_EQ(screenRedraws.size(), composes ? 0u : 1u);
        if (!composes) {
            EXPECT_EQ(screenRedraws[0].left, 40 + a.left);
            EXPECT_EQ(screenRedraws[0].top, 40 + a.top);
            EXPECT_EQ(screenRedraws[0].right, 40 + a.right);
            EXPECT_EQ(screenRedraws[0].bottom, 40 + a.bottom);
        }
        release(base);
        DestroyWindow(window);
        window = nullptr;
        DestroyWindow(beneath);
        faceScreen = faceScreenDefaults;
    }
    EXPECT_TRUE(ledger().live.empty());
}
