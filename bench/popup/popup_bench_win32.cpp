// Prints how long the alarm popup takes from showAlarmPopup to painted on the screen, hatched
// and translucent, and how many rectangles the hatched bubble's region has.
//   popup_bench [openings]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "alerts/popup_win32.h"
#include "../regions_win32.h"
#include "../stopwatch_win32.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    int openings = argc > 1 ? atoi(argv[1]) : 10;
    if (openings < 1) openings = 1;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    printf("alarm popup, %d openings each: from showAlarmPopup to painted, then closed\n", openings);
    for (int layered = 0; layered <= 1; ++layered) {
        double opening = 0, painting = 0;
        int count = 0;
        for (int i = 0; i < openings; ++i) {
            double t = nowMicroseconds();
            showAlarmPopup(nullptr, instance, "Benchmark message", layered, RGB(0x30, 0x60, 0xC0));
            HWND popup = findPopup();
            double next = nowMicroseconds();
            opening += next - t;
            t = next;
            if (!popup) {
                printf("no popup\n");
                return 1;
            }
            drain(popup);
            painting += nowMicroseconds() - t;
            HRGN shape = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(popup, shape) != ERROR) count = regionRectangles(shape);
            DeleteObject(shape);
            SendMessageW(popup, WM_COMMAND, IDOK, 0);
            drain(popup);
        }
        printf("%-12s region %5d rectangles: created %8.1f ms, first paint %8.1f ms, in all %8.1f ms\n",
               layered ? "translucent" : "hatched", count, opening / openings / 1000, painting / openings / 1000,
               (opening + painting) / openings / 1000);
    }
    return 0;
}
