// Prints what one WM_TIMER tick costs on a real clock window: an ordinary
// second, and a minute change with the face redraw, the tray tip handed to a
// real tray icon and the 42-row scan; and the same minute change with the
// clock hidden, which shows what the redraw itself takes.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include "app/app_state.h"
#include "app/tick_win32.h"
#include "common/local_time_win32.h"
#include "face/face_win32.h"
#include "store/alarms.h"
#include "store/settings.h"
#include "../stopwatch_win32.h"

namespace {

// Runs `rounds` ticks; a minute change each time when `change` is set.
double microsecondsPerTick(HWND window, int rounds, bool change) {
    appState.lastMinute = static_cast<uint16_t>(readLocalTime().minute);
    onTimer(window);
    double start = nowMicroseconds();
    for (int i = 0; i < rounds; ++i) {
        if (change) appState.lastMinute = 60;  // never a minute of the hour
        onTimer(window);
    }
    double total = nowMicroseconds() - start;
    // Keep the message queue short: the repaints the ticks asked for.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    return total / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? atoi(argv[1]) : 2000;
    if (rounds < 1) rounds = 1;

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"TickBench";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"TickBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, 106, 48,
                                  nullptr, nullptr, instance, nullptr);
    HDC screen = GetDC(nullptr);
    HDC surface = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 159, 72);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(surface, bitmap);

    appState.instance = instance;
    appState.faceSurface = surface;
    appState.trayData.cbSize = sizeof appState.trayData;
    appState.trayData.hWnd = window;
    appState.trayData.uID = 1;
    appState.trayData.uFlags = NIF_TIP;
    wcscpy(appState.trayData.szTip, L"MIRVANE");
    BOOL trayAdded = Shell_NotifyIconW(NIM_ADD, trayRecord());

    liveSettings.size = 2;
    liveSettings.mode = 1;
    liveSettings.strColor = RGB(255, 255, 0);
    liveSettings.taskTray = trayAdded ? 1 : 0;
    liveSettings.signal = 0;
    for (AlarmEntry& e : liveAlarms.entries) {
        e.enabled = 1;
        e.weekday = 7;
        e.hour = 25;  // never due: the scan runs to the end
    }

    printf("tick on a real window, size 2, %d rounds each (tray icon %s):\n", rounds,
           trayAdded ? "on" : "unavailable");
    for (uint16_t look : {uint16_t(Opaque), uint16_t(Hatched)}) {
        liveSettings.transparent = look;
        appState.baseRegion = buildBaseRegion(surface, liveSettings.size, look);
        double quiet = microsecondsPerTick(window, rounds, false);
        double change = microsecondsPerTick(window, rounds, true);
        liveSettings.hide = 1;
        double hidden = microsecondsPerTick(window, rounds, true);
        liveSettings.hide = 0;
        printf("  %-8s no minute change %9.2f us   minute change %9.2f us (redraw included; %.2f us of it "
               "without the redraw)\n",
               look == Opaque ? "Opaque" : "Hatched", quiet, change, hidden);
        DeleteObject(appState.baseRegion);
        appState.baseRegion = nullptr;
    }

    if (trayAdded) Shell_NotifyIconW(NIM_DELETE, trayRecord());
    SelectObject(surface, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(surface);
    DestroyWindow(window);
    return 0;
}
