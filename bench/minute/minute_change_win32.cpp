// Where one minute change of the face goes under Wine, step by step: drawing
// into the surface, the digits' outline, the union with the base region, the
// hand-over of the region, the paint; and what the wineserver and the X server
// spend on it. A shown window of the face's size at each unit, hatched first.
//   minute_change [rounds] [X server pid] [wineserver pid] [program]
// With "program" only the program's own minute change is measured, not the orders beside it.
// The pids are Linux ones (bench/minute/steps passes them); their CPU is read
// through Wine's view of /proc. Without them only this process is measured.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "face/face_layout.h"
#include "face/face_win32.h"
#include "../process_cpu_win32.h"
#include "../regions_win32.h"
#include "../stopwatch_win32.h"

namespace {

const COLORREF Digits = RGB(0x40, 0xFF, 0x40), Back = RGB(0, 0, 0);
// Room for the face at unit 6, 53 x 6 by 24 x 6, as the clock's surface must have there.
const int SurfaceWidth = 53 * 6, SurfaceHeight = 24 * 6;

HDC surface = nullptr;
// Where the paints' time went: BeginPaint, the copy, EndPaint (microseconds, summed).
double inBeginPaint = 0, inCopy = 0, inEndPaint = 0;

LRESULT CALLBACK faceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // As the clock paints: a copy of the surface, nothing drawn.
        PAINTSTRUCT ps;
        double t = nowMicroseconds();
        HDC dc = BeginPaint(window, &ps);
        double next = nowMicroseconds();
        inBeginPaint += next - t;
        t = next;
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, surface, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        next = nowMicroseconds();
        inCopy += next - t;
        t = next;
        EndPaint(window, &ps);
        inEndPaint += nowMicroseconds() - t;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int xserverPid = 0, wineserverPid = 0;

// CPU so far, in microseconds.
typedef CpuReading Cpu;
Cpu cpuNow() { return readCpu(xserverPid, wineserverPid); }

// Lets the window's queue, the wineserver and the X server finish what they
// were handed, so a phase's CPU is all in its figures and none in the next.
void settle() {
    GdiFlush();
    const double until = nowMicroseconds() + 300000;
    while (nowMicroseconds() < until) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(10);
    }
}

// Microseconds of CPU per round.
double perRound(long long spent, int rounds) { return static_cast<double>(spent) / rounds; }

ClockTime minuteNumber(int n) {
    ClockTime t = {};
    n %= 1440;
    t.hour = static_cast<uint16_t>(n / 60);
    t.minute = static_cast<uint16_t>(n % 60);
    return t;
}

HRGN outline(int unit, const ClockTime& t) {
    BeginPath(surface);
    drawTime(surface, Digits, unit, 1, t);
    EndPath(surface);
    return PathToRegion(surface);
}

HWND makeWindow(int unit) {
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"MinuteChangeBench", L"bench", WS_POPUP, 10, 10,
                                  faceWidth(unit), faceHeight(unit), nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    return window;
}

// The steps of one minute change, timed one by one.
enum Step { Draw, Remove, Outline, Unite, HandOver, Paint, StepCount };
const char* const StepNames[StepCount] = {"draw into surface", "remove region", "outline path",
                                          "CombineRgn with base", "SetWindowRgn", "paint"};

struct Order {
    const char* name;
    bool removeFirst;       // SetWindowRgn(NULL) before the new region
    bool paintFirst;        // the changed digits painted before the new region is handed over
    BOOL redrawOnHandOver;  // SetWindowRgn's redraw flag
    bool wholeWindow;       // invalidate the whole window, else the changed digits only
};
const Order Orders[] = {
    {"documented order: remove, hand over with redraw, whole window painted", true, false, TRUE, true},
    {"region once with redraw, changed digits painted", false, false, TRUE, false},
    {"region once without redraw, changed digits painted", false, false, FALSE, false},
    {"remove, changed digits painted, hand over without redraw", true, true, FALSE, false},
};

// Invalidates what the order repaints and paints it at once.
void paintNow(HWND window, const Order& order, const ClockTime& shown, const ClockTime& now, int unit) {
    if (order.wholeWindow) {
        InvalidateRect(window, nullptr, FALSE);
    } else {
        const uint8_t changed = faceChangedDigits(shown, now, 1);
        for (int slot = 0; slot < DigitSlots; ++slot) {
            if (!(changed & (1u << slot))) continue;
            const FaceArea a = digitSlotArea(slot, unit);
            RECT r = {a.left, a.top, a.right, a.bottom};
            InvalidateRect(window, &r, FALSE);
        }
    }
    UpdateWindow(window);
}

// One look at one unit, the steps in the given order, over `rounds` minute changes.
void measureOrder(const Order& order, uint16_t look, int unit, int rounds) {
    HWND window = makeWindow(unit);
    HRGN base = buildBaseRegion(surface, unit, look);
    const bool hatched = windowShapeFor(look) == WindowOutlineAndBase;
    double spent[StepCount] = {};
    ClockTime shown = minuteNumber(599);
    fillBox(surface, 0, 0, faceWidth(unit), faceHeight(unit), Back);
    drawTime(surface, Digits, unit, 1, shown);
    SetWindowRgn(window, outline(unit, shown), TRUE);
    settle();
    inBeginPaint = inCopy = inEndPaint = 0;
    const Cpu before = cpuNow();
    for (int i = 0; i < rounds; ++i) {
        const ClockTime now = minuteNumber(600 + i);
        double t = nowMicroseconds();
        fillBox(surface, 0, 0, faceWidth(unit), faceHeight(unit), Back);
        drawTime(surface, Digits, unit, 1, now);
        double next = nowMicroseconds();
        spent[Draw] += next - t;
        t = next;
        if (order.removeFirst) SetWindowRgn(window, nullptr, FALSE);
        next = nowMicroseconds();
        spent[Remove] += next - t;
        t = next;
        HRGN region = outline(unit, now);
        next = nowMicroseconds();
        spent[Outline] += next - t;
        t = next;
        if (hatched) CombineRgn(region, region, base, RGN_OR);
        next = nowMicroseconds();
        spent[Unite] += next - t;
        t = next;
        if (order.paintFirst) {
            paintNow(window, order, shown, now, unit);
            next = nowMicroseconds();
            spent[Paint] += next - t;
            t = next;
        }
        SetWindowRgn(window, region, order.redrawOnHandOver);
        next = nowMicroseconds();
        spent[HandOver] += next - t;
        t = next;
        if (!order.paintFirst) paintNow(window, order, shown, now, unit);
        // Whatever the hand-over left to repaint, as the message loop would.
        UpdateWindow(window);
        GdiFlush();
        spent[Paint] += nowMicroseconds() - t;
        shown = now;
    }
    settle();
    const Cpu after = cpuNow();
    double total = 0;
    printf("  %s\n", order.name);
    for (int s = 0; s < StepCount; ++s) {
        if (s == Remove && !order.removeFirst) continue;
        if (s == Unite && !hatched) continue;
        printf("    %-22s %9.1f us\n", StepNames[s], spent[s] / rounds);
        total += spent[s] / rounds;
    }
    printf("      of the paint: BeginPaint %.1f us, BitBlt %.1f us, EndPaint %.1f us\n", inBeginPaint / rounds,
           inCopy / rounds, inEndPaint / rounds);
    printf("    %-22s %9.1f us wall; CPU per change: this process %.0f us, wineserver %.0f us, X server %.0f us\n",
           "all steps", total, perRound(after.own - before.own, rounds),
           perRound(after.wineserver - before.wineserver, rounds), perRound(after.xserver - before.xserver, rounds));
    DeleteObject(base);
    DestroyWindow(window);
}

// The time the program's own calls spend in the face's seam: the outline's path and the hand-over.
double pathStarted = 0, inOutline = 0, inHandOver = 0;
BOOL WINAPI timedBeginPath(HDC dc) {
    pathStarted = nowMicroseconds();
    return faceGdiDefaults.beginPath(dc);
}
HRGN WINAPI timedPathToRegion(HDC dc) {
    HRGN region = faceGdiDefaults.pathToRegion(dc);
    inOutline += nowMicroseconds() - pathStarted;
    return region;
}
int WINAPI timedSetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    const double t = nowMicroseconds();
    const int done = faceGdiDefaults.setWindowRgn(window, region, redraw);
    inHandOver += nowMicroseconds() - t;
    return done;
}

// The program's own minute change: redrawFace, the tick's invalidateFaceChange, and the paints
// that follow (the window's and its panes').
void measureProgram(uint16_t look, int unit, int rounds) {
    HWND window = makeWindow(unit);
    HRGN base = buildBaseRegion(surface, unit, look);
    HRGN windowRegion = nullptr;
    ClockTime shown = minuteNumber(599);
    redrawFace(window, surface, &windowRegion, base, Digits, Back, unit, 1, look, shown);
    InvalidateRect(window, nullptr, FALSE);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    settle();
    faceGdi.beginPath = timedBeginPath;
    faceGdi.pathToRegion = timedPathToRegion;
    faceGdi.setWindowRgn = timedSetWindowRgn;
    inOutline = inHandOver = 0;
    double inRedraw = 0, inInvalidate = 0, inPaint = 0;
    const Cpu before = cpuNow();
    for (int i = 0; i < rounds; ++i) {
        const ClockTime now = minuteNumber(600 + i);
        double t = nowMicroseconds();
        redrawFace(window, surface, &windowRegion, base, Digits, Back, unit, 1, look, now);
        double next = nowMicroseconds();
        inRedraw += next - t;
        t = next;
        invalidateFaceChange(window);
        next = nowMicroseconds();
        inInvalidate += next - t;
        t = next;
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        inPaint += nowMicroseconds() - t;
        shown = now;
    }
    settle();
    const Cpu after = cpuNow();
    faceGdi = faceGdiDefaults;
    printf("  the program's minute change\n");
    printf("    %-38s %9.1f us\n", "redrawFace: outline path", inOutline / rounds);
    printf("    %-38s %9.1f us\n", "redrawFace: SetWindowRgn", inHandOver / rounds);
    printf("    %-38s %9.1f us\n", "redrawFace: surface, CombineRgn, panes", (inRedraw - inOutline - inHandOver) / rounds);
    printf("    %-38s %9.1f us\n", "invalidateFaceChange", inInvalidate / rounds);
    printf("    %-38s %9.1f us\n", "paint", inPaint / rounds);
    printf("    %-38s %9.1f us wall; CPU per change: this process %.0f us, wineserver %.0f us, X server %.0f us\n",
           "all", (inRedraw + inInvalidate + inPaint) / rounds, perRound(after.own - before.own, rounds),
           perRound(after.wineserver - before.wineserver, rounds), perRound(after.xserver - before.xserver, rounds));
    DeleteObject(base);
    DestroyWindow(window);
}

const char* lookName(uint16_t look) {
    static const char* const names[] = {"Opaque", "Hatched", "Transparent", "Alpha"};
    return look < 4 ? names[look] : "?";
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? atoi(argv[1]) : 120;
    if (rounds < 1) rounds = 1;
    if (argc > 2) xserverPid = atoi(argv[2]);
    if (argc > 3) wineserverPid = atoi(argv[3]);
    const bool programOnly = argc > 4 && strcmp(argv[4], "program") == 0;

    HDC screen = GetDC(nullptr);
    surface = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, SurfaceWidth, SurfaceHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(surface, bitmap);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = faceProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"MinuteChangeBench";
    RegisterClassW(&wc);

    printf("one minute change of the face, %d changes from 10:00 on, 24-hour (shown window, X server pid %d, "
           "wineserver pid %d)\n",
           rounds, xserverPid, wineserverPid);
    struct Case { uint16_t look; int unit; };
    const Case cases[] = {{Hatched, 3}, {Hatched, 5}, {Hatched, 6}, {Transparent, 3}, {Transparent, 6}, {Alpha, 2}};
    for (const Case& c : cases) {
        HRGN base = buildBaseRegion(surface, c.unit, c.look);
        HRGN digits = outline(c.unit, minuteNumber(600 + 8 * 60 + 8));
        if (windowShapeFor(c.look) == WindowOutlineAndBase) CombineRgn(digits, digits, base, RGN_OR);
        printf("%s at unit %d: base region %d rectangles, window region at 18:08 %d rectangles\n", lookName(c.look),
               c.unit, regionRectangles(base), windowShapeFor(c.look) == WindowCopyOfBase ? regionRectangles(base)
                                                                                   : regionRectangles(digits));
        DeleteObject(digits);
        DeleteObject(base);
        if (windowShapeFor(c.look) != WindowCopyOfBase && !programOnly)
            for (const Order& order : Orders) measureOrder(order, c.look, c.unit, rounds);
        measureProgram(c.look, c.unit, rounds);
    }
    SelectObject(surface, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(surface);
    return 0;
}
