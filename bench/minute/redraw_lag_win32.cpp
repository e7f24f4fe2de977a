// Times how late the clock's face turns after each minute boundary: watches
// the window of a running Mirvane.exe (started with the digits-only look, so
// its region is the digits) and notes when the region changes.
//   redraw_lag [minute changes]
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

HWND findClock() { return FindWindowW(L"ZANDOREVIK", L"MIRVANE"); }

bool sameRegion(HRGN a, HRGN b) {
    HRGN difference = CreateRectRgn(0, 0, 0, 0);
    int kind = CombineRgn(difference, a, b, RGN_XOR);
    DeleteObject(difference);
    return kind == NULLREGION;
}

// Milliseconds of the local time since the start of its day.
long long msOfDay(const SYSTEMTIME& t) {
    return ((t.wHour * 60LL + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

}  // namespace

int main(int argc, char** argv) {
    int changes = argc > 1 ? atoi(argv[1]) : 20;
    if (changes < 1) changes = 1;
    HWND clock = findClock();
    if (!clock) {
        fprintf(stderr, "no clock window\n");
        return 1;
    }
    timeBeginPeriod(1);
    HRGN before = CreateRectRgn(0, 0, 0, 0), now = CreateRectRgn(0, 0, 0, 0);
    std::vector<long long> lags;
    while (static_cast<int>(lags.size()) < changes) {
        // Sleep until just before the next boundary.
        SYSTEMTIME t;
        GetLocalTime(&t);
        long long toBoundary = 60000 - (t.wSecond * 1000LL + t.wMilliseconds);
        if (toBoundary > 800) {
            Sleep(static_cast<DWORD>(toBoundary - 500));
            continue;
        }
        long long boundary = msOfDay(t) + toBoundary;
        if (GetWindowRgn(clock, before) == ERROR) {
            fprintf(stderr, "the clock window has no region (start it with TRANSPARENT=2)\n");
            return 1;
        }
        long long lag = 0;
        bool redrawn = false;
        for (;;) {
            GetLocalTime(&t);
            long long at = msOfDay(t);
            if (at < boundary - 60000) at += 86400000;  // past midnight
            if (GetWindowRgn(clock, now) != ERROR && !sameRegion(before, now)) {
                lag = at - boundary;
                redrawn = true;
                break;
            }
            if (at - boundary > 5000) break;  // no redraw at all
            Sleep(1);
        }
        if (!redrawn) {
            printf("minute change %2zu: no redraw within 5 s\n", lags.size() + 1);
            lag = 5000;
        } else {
            printf("minute change %2zu: %lld ms\n", lags.size() + 1, lag);
        }
        lags.push_back(lag);
        fflush(stdout);
        Sleep(2000);
    }
    std::vector<long long> sorted = lags;
    std::sort(sorted.begin(), sorted.end());
    printf("redraw after the minute boundary over %d changes: median %lld ms, worst %lld ms\n", changes,
           sorted[sorted.size() / 2], sorted.back());
    DeleteObject(before);
    DeleteObject(now);
    timeEndPeriod(1);
    return 0;
}
