// Prints what one redraw of the face costs at each unit and look: microseconds, and GDI objects made.
// Units 1 to 3 are the three sizes at 100 %; 5 and 6 are the largest size at 150 % and 200 %.
#include <windows.h>

#include <cstdio>

#include "face/face_layout.h"
#include "face/face_win32.h"
#include "../regions_win32.h"
#include "../stopwatch_win32.h"

namespace {

// Swaps counting wrappers into the faceGdi table, then times redrawFace for each pairing of a unit
// size and a look. The wrappers and main share the tally below: main zeroes it after the warm-up
// and reads it straight after the timed redraws, so the later paint and layout loops add nothing
// to the printed figure. Each pairing gets a window and base region of its own, while one memory
// surface serves them all.
long objectsCreated = 0;

HBRUSH WINAPI countBrush(COLORREF c) {
    ++objectsCreated;
    // Forwards to faceGdiDefaults: going through faceGdi would call this wrapper again without
    // end.
    return faceGdiDefaults.createSolidBrush(c);
}
HRGN WINAPI countRect(int l, int t, int r, int b) {
    ++objectsCreated;
    return faceGdiDefaults.createRectRgn(l, t, r, b);
}
HRGN WINAPI countRound(int l, int t, int r, int b, int w, int h) {
    ++objectsCreated;
    return faceGdiDefaults.createRoundRectRgn(l, t, r, b, w, h);
}
HRGN WINAPI countPath(HDC dc) {
    ++objectsCreated;
    return faceGdiDefaults.pathToRegion(dc);
}

// How many rectangles the window's region is made of: what its hand-over costs grows with it.
unsigned long regionRects(HWND window) {
    // GetWindowRgn copies into a region that must already exist, hence the empty one. A window
    // without a region gives ERROR, and the count stays 0.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    unsigned long rects = 0;
    if (GetWindowRgn(window, region) != ERROR) rects = static_cast<unsigned long>(regionRectangles(region));
    DeleteObject(region);
    return rects;
}

// The names stand in the order of the look values, which index them directly with no range check.
const char* lookName(int look) {
    static const char* const names[] = {"Opaque", "Hatched", "Transparent", "Alpha"};
    return names[look];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 2000;
    if (argc > 1) rounds = atoi(argv[1]);
    // Text that is no number reads as 0 and becomes 1, which also keeps the divisions by rounds
    // from dividing by zero.
    if (rounds < 1) rounds = 1;

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    const int units[] = {1, 2, 3, 5, 6};
    const int largest = 6;
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome surface.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, faceWidth(largest), faceHeight(largest));
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FaceBench";
    RegisterClassW(&wc);

    faceGdi.createSolidBrush = countBrush;
    faceGdi.createRectRgn = countRect;
    faceGdi.createRoundRectRgn = countRound;
    faceGdi.pathToRegion = countPath;

    const COLORREF digits = RGB(0x40, 0xFF, 0x40), back = RGB(0, 0, 0);
    printf("face redraw, %d rounds each (hidden popup window, %d x %d compatible surface)\n", rounds,
           faceWidth(largest), faceHeight(largest));
    printf("redraw: a minute change (redrawFace); paint: its drawing alone; layout: base region and redraw\n");
    printf("%-4s %-12s %12s %12s %12s %12s %8s\n", "unit", "look", "redraw us", "paint us", "layout us", "objects",
           "rects");
    for (int size : units) {
        for (int look = Opaque; look <= Alpha; ++look) {
            HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"FaceBench", L"bench", WS_POPUP, 0, 0,
                                          53 * size, 24 * size, nullptr, nullptr, wc.hInstance, nullptr);
            HRGN base = buildBaseRegion(dc, size, static_cast<uint16_t>(look));
            HRGN windowRegion = nullptr;
            ClockTime t = {};
            // Warm up, then measure the whole redraw, then only its painting part.
            for (int i = 0; i < 50; ++i)
                redrawFace(window, dc, &windowRegion, base, digits, back, size, 1, look, t);
            // Drops what the 50 warm-up redraws counted.
            objectsCreated = 0;
            double start = nowMicroseconds();
            for (int i = 0; i < rounds; ++i) {
                // Each round is a minute later: i = 125 gives 2:05, and i = 1440 is back at 0:00.
                t.hour = (i / 60) % 24;
                t.minute = i % 60;
                redrawFace(window, dc, &windowRegion, base, digits, back, size, 1, look, t);
            }
            const double redraw = (nowMicroseconds() - start) / rounds;
            const double objects = static_cast<double>(objectsCreated) / rounds;
            start = nowMicroseconds();
            for (int i = 0; i < rounds; ++i) {
                // The same times as in the redraw loop, so that both averages cover the same
                // digits.
                t.hour = (i / 60) % 24;
                t.minute = i % 60;
                fillBox(dc, 0, 0, faceWidth(size), faceHeight(size), back);
                drawTime(dc, digits, size, 1, t);
            }
            const double paint = (nowMicroseconds() - start) / rounds;
            // A relayout or a change of scale: the base region made again, then the redraw.
            const int layoutRounds = rounds / 10 > 0 ? rounds / 10 : 1;
            start = nowMicroseconds();
            for (int i = 0; i < layoutRounds; ++i) {
                // The old base goes before its handle is overwritten; the last one made is deleted
                // after the row is printed.
                faceGdiDefaults.deleteObject(base);
                base = buildBaseRegion(dc, size, static_cast<uint16_t>(look));
                redrawFace(window, dc, &windowRegion, base, digits, back, size, 1, look, t);
            }
            // Divided by its own count: 2000 rounds make 200 layouts, and fewer than 10 rounds
            // still make one.
            const double layout = (nowMicroseconds() - start) / layoutRounds;
            // The rectangles are read from the live window, so this comes before DestroyWindow.
            printf("%-4d %-12s %12.1f %12.1f %12.1f %12.1f %8lu\n", size, lookName(look), redraw, paint, layout,
                   objects, regionRects(window));
            faceGdiDefaults.deleteObject(base);
            DestroyWindow(window);
        }
    }
    faceGdi = faceGdiDefaults;
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return 0;
}
