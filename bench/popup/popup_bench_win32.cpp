// Prints how long the alarm popup takes from showAlarmPopup to painted on the screen, hatched
// and translucent, how many rectangles the hatched bubble's region has, where the opening's
// time goes, and the CPU that this process, the X server and the wineserver spend on one
// opening until the popup has been open 2 s, after one opening of each look that is not counted.
//   popup_bench [openings] [X server pid] [wineserver pid]
// MIRVANE_OWN_PID, where set, is its own Linux pid, for a finer reading of its own CPU.
// The pids are Linux ones (bench/popup/run passes them); their CPU is read through Wine's
// view of /proc. Without them only this process is measured.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "alerts/popup_win32.h"
#include "common/system_dlls_win32.h"
#include "face/face_win32.h"
#include "../process_cpu_win32.h"
#include "../regions_win32.h"
#include "../stopwatch_win32.h"

namespace {

int xserverPid = 0, wineserverPid = 0;

BOOL CALLBACK notePopup(HWND w, LPARAM p) {
    if (!isAlarmPopup(w)) return TRUE;
    *reinterpret_cast<HWND*>(p) = w;
    return FALSE;
}

HWND findPopup() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), notePopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

void pumpFor(double microseconds) {
    const double until = nowMicroseconds() + microseconds;
    while (nowMicroseconds() < until) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const double left = until - nowMicroseconds();
        if (left > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left / 1000) + 1, QS_ALLINPUT);
    }
}

// Everything the popup's opening queued, painted.
void drain(HWND popup) {
    RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    GdiFlush();
}

// A moment of an opening: when, and this process's CPU by then (microseconds).
struct Moment {
    double wall, cpu;
};
Moment now() { return Moment{nowMicroseconds(), static_cast<double>(readCpu(0, 0).own)}; }

// The moments of one opening, from the popup's calls through the face's seam and its own: the
// stripes' path begun and turned into a region, and the region handed over.
struct Moments {
    Moment stripesBegun, stripesMade, handOverBegun, handOverDone;
};
Moments moments;
BOOL WINAPI timedBeginPath(HDC dc) {
    if (!moments.stripesBegun.wall) moments.stripesBegun = now();
    return faceGdiDefaults.beginPath(dc);
}
HRGN WINAPI timedPathToRegion(HDC dc) {
    HRGN region = faceGdiDefaults.pathToRegion(dc);
    moments.stripesMade = now();
    return region;
}
int WINAPI timedSetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    // Only the popup's own hand-over at its opening; closing removes the region.
    const bool opening = region && !moments.handOverDone.wall;
    if (opening) moments.handOverBegun = now();
    const int done = popupRegionDefaults.setWindowRgn(window, region, redraw);
    if (opening) moments.handOverDone = now();
    return done;
}

// One step's sums over the openings, microseconds.
struct Step {
    double wall, cpu;
};
enum { Create, Stripes, Shape, HandOver, Show, Paint, StepCount };
const char* const StepNames[StepCount] = {"dialog and controls", "stripes", "shape", "SetWindowRgn", "to shown",
                                          "first paint"};

// Sums over the openings, microseconds.
struct Figures {
    Step steps[StepCount];
    double own, xserver, wineserver;
    int rectangles;
};

void add(Step& step, const Moment& from, const Moment& to) {
    if (!from.wall || !to.wall || to.wall < from.wall) return;
    step.wall += to.wall - from.wall;
    step.cpu += to.cpu - from.cpu;
}

bool openOnce(HINSTANCE instance, int32_t layered, Figures& f) {
    moments = Moments{};
    const CpuReading before = readCpu(xserverPid, wineserverPid);
    const Moment t0 = now();
    showAlarmPopup(nullptr, instance, "Benchmark message", layered, RGB(0x30, 0x60, 0xC0));
    const Moment shown = now();
    HWND popup = findPopup();
    if (!popup) return false;
    drain(popup);
    const Moment painted = now();
    // Open for 2 s, as a user sees it, with whatever the X server and the
    // wineserver still do for it.
    pumpFor(2000000 - (painted.wall - t0.wall));
    const CpuReading after = readCpu(xserverPid, wineserverPid);

    // The steps up to the hand-over are those the popup took: without stripes (translucent)
    // the creation runs up to the hand-over.
    add(f.steps[Create], t0, moments.stripesBegun.wall ? moments.stripesBegun : moments.handOverBegun);
    add(f.steps[Stripes], moments.stripesBegun, moments.stripesMade);
    add(f.steps[Shape], moments.stripesMade, moments.handOverBegun);
    add(f.steps[HandOver], moments.handOverBegun, moments.handOverDone);
    add(f.steps[Show], moments.handOverDone.wall ? moments.handOverDone : t0, shown);
    add(f.steps[Paint], shown, painted);
    f.own += static_cast<double>(after.own - before.own);
    f.xserver += static_cast<double>(after.xserver - before.xserver);
    f.wineserver += static_cast<double>(after.wineserver - before.wineserver);

    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    if (!getenv("NO_COUNT") && GetWindowRgn(popup, shape) != ERROR) f.rectangles = regionRectangles(shape);
    DeleteObject(shape);
    SendMessageW(popup, WM_COMMAND, IDOK, 0);
    pumpFor(300000);  // what the closing leaves to the servers stays out of the next opening
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int openings = argc > 1 ? atoi(argv[1]) : 10;
    if (openings < 1) openings = 1;
    if (argc > 2) xserverPid = atoi(argv[2]);
    if (argc > 3) wineserverPid = atoi(argv[3]);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    loadCommonControls();  // as the clock has them from its start on
    faceGdi.beginPath = timedBeginPath;
    faceGdi.pathToRegion = timedPathToRegion;
    popupRegion.setWindowRgn = timedSetWindowRgn;

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    printf("alarm popup at %d DPI, %d openings each: from showAlarmPopup to painted, open 2 s, then closed "
           "(X server pid %d, wineserver pid %d)\n",
           dpi, openings, xserverPid, wineserverPid);
    // One opening of each look first, not counted: the first popup of a process loads the
    // fonts and classes every later one finds ready, and would weigh on whichever look came first.
    Figures warmUp = {};
    for (int layered = 0; layered <= 1; ++layered)
        if (!openOnce(instance, layered, warmUp)) {
            printf("no popup\n");
            return 1;
        }
    Figures looks[2] = {};
    for (int layered = 0; layered <= 1; ++layered) {
        Figures& f = looks[layered];
        pumpFor(200000);
        for (int i = 0; i < openings; ++i) {
            if (!openOnce(instance, layered, f)) {
                printf("no popup\n");
                return 1;
            }
        }
        const double n = openings;
        double created = 0;
        for (int s = Create; s < Paint; ++s) created += f.steps[s].wall;
        printf("%-12s region %5d rectangles: created %8.1f ms, first paint %8.1f ms, in all %8.1f ms\n",
               layered ? "translucent" : "hatched", f.rectangles, created / n / 1000, f.steps[Paint].wall / n / 1000,
               (created + f.steps[Paint].wall) / n / 1000);
        printf("  steps, wall (this process's CPU):");
        for (int s = 0; s < StepCount; ++s)
            printf("%s %s %.1f (%.1f) ms", s ? "," : "", StepNames[s], f.steps[s].wall / n / 1000, f.steps[s].cpu / n / 1000);
        printf("\n");
        printf("  CPU of one opening until open 2 s: this process %.1f ms, X server %.1f ms, wineserver %.1f ms; "
               "this process and the X server %.1f ms\n",
               f.own / n / 1000, xserverPid ? f.xserver / n / 1000 : 0.0, wineserverPid ? f.wineserver / n / 1000 : 0.0,
               (f.own + (xserverPid ? f.xserver : 0)) / n / 1000);
    }
    const double hatched = looks[0].own + (xserverPid ? looks[0].xserver : 0);
    const double translucent = looks[1].own + (xserverPid ? looks[1].xserver : 0);
    if (translucent > 0)
        printf("hatched against translucent, CPU of this process and the X server: %.2f x\n", hatched / translucent);
    faceGdi = faceGdiDefaults;
    popupRegion = popupRegionDefaults;
    return 0;
}
