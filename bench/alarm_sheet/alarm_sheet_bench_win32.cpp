// Prints how long the alarm sheet takes to open and to switch pages: from the
// call of runAlarmSheet to the sheet shown (activated, then drawn out with
// every child), and, page by page, the switch to a page not opened yet
// beside the switch back to one already open, and the close after Cancel.
// Also counts the pages whose dialogs exist when the sheet first shows: only
// the first should. (Under Xvfb no window manager runs, and Wine waits about
// two seconds for one to take a captioned window down: that is the close.)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "settings_ui/alarm_sheet_win32.h"
#include "store/alarms.h"
#include "support/alarm_sheet_windows_win32.h"
#include "support/window_win32.h"
#include "../stopwatch_win32.h"

namespace {

double started;
double activated;
double drawn;
double closing;
int pagesAtOpen;
std::vector<double> freshSwitches;  // to a page not opened yet
std::vector<double> backSwitches;   // to the first page, open all along

void drawOut(HWND sheet) {
    RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The sheet is activated when it is shown, before its modal loop starts.
LRESULT CALLBACK watchActivation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && activated == 0) {
        if (testsupport::classOf(reinterpret_cast<HWND>(wParam)) == L"#32770") activated = nowMicroseconds();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The first message the sheet's modal loop takes: the sheet is up. It is
// drawn out at once, and the pages are switched through from the timer.
LRESULT CALLBACK watchFirstMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && drawn == 0) {
        HWND sheet = testsupport::findAlarmSheetWindows().sheet;
        if (sheet) {
            drawOut(sheet);
            drawn = nowMicroseconds();
            pagesAtOpen = 0;
            for (int i = 0; i < AlarmPageCount; ++i) pagesAtOpen += SendMessageW(sheet, PSM_INDEXTOHWND, i, 0) != 0;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

double switchTo(HWND sheet, int page) {
    const double t = nowMicroseconds();
    SendMessageW(sheet, PSM_SETCURSEL, page, 0);
    drawOut(sheet);
    return nowMicroseconds() - t;
}

void CALLBACK switchPages(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND sheet = testsupport::findAlarmSheetWindows().sheet;
    if (!sheet || drawn == 0) return;
    KillTimer(nullptr, timer);
    for (int page = 1; page < AlarmPageCount; ++page) {
        freshSwitches.push_back(switchTo(sheet, page));
        backSwitches.push_back(switchTo(sheet, 0));
    }
    closing = nowMicroseconds();
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? atoi(argv[1]) : 5;
    if (rounds < 1) rounds = 1;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND owner = testsupport::makePlainWindow(WS_EX_TOOLWINDOW, WS_POPUP | WS_VISIBLE, 0, 0, 106, 48);
    for (int r = 0; r < AlarmCount; ++r) {
        AlarmEntry& e = liveAlarms.entries[r];
        e.enabled = r % 2;
        e.weekday = static_cast<uint16_t>(r % 8);
        e.hour = static_cast<uint16_t>(r % 24);
        e.minute = static_cast<uint16_t>(r);
        snprintf(e.soundFile, sizeof e.soundFile, "C:\\sounds\\alarm%02d.wav", r);
        snprintf(e.message, sizeof e.message, "alarm %d", r);
    }

    printf("alarm sheet under this display, %d rounds (times in ms):\n", rounds);
    std::vector<double> toActive, toDrawn;
    HHOOK cbt = SetWindowsHookExW(WH_CBT, watchActivation, nullptr, GetCurrentThreadId());
    HHOOK getMessage = SetWindowsHookExW(WH_GETMESSAGE, watchFirstMessage, nullptr, GetCurrentThreadId());
    for (int round = 0; round < rounds; ++round) {
        activated = drawn = 0;
        pagesAtOpen = -1;
        freshSwitches.clear();
        backSwitches.clear();
        SetTimer(nullptr, 0, 10, switchPages);
        started = nowMicroseconds();
        const int result = runAlarmSheet(owner, instance);
        const double closed = (nowMicroseconds() - closing) / 1000;
        toActive.push_back((activated - started) / 1000);
        toDrawn.push_back((drawn - started) / 1000);
        printf("  round %d: shown %7.1f  drawn out %7.1f  pages made at open %d of %d  "
               "switch to a new page: median %6.1f max %6.1f  back to page 1: median %6.1f  closed %7.1f  "
               "(result %d)\n",
               round + 1, toActive.back(), toDrawn.back(), pagesAtOpen, static_cast<int>(AlarmPageCount),
               median(freshSwitches) / 1000,
               *std::max_element(freshSwitches.begin(), freshSwitches.end()) / 1000, median(backSwitches) / 1000,
               closed, result);
    }
    UnhookWindowsHookEx(getMessage);
    UnhookWindowsHookEx(cbt);
    printf("median over the rounds: shown %.1f ms, drawn out %.1f ms\n", median(toActive), median(toDrawn));
    DestroyWindow(owner);
    return 0;
}
