// Counts what the clock holds of the platform's objects (GDI objects, its
// windows, menus and icons, and its private memory) before and after long
// runs of what it does every day, in process on the program's own window and
// code: minute changes of the face in each look and size, alarm popups
// opened and closed in both looks, the settings and alarm sheets opened,
// turned to a page (each page in turn) and closed by OK or Cancel in turn,
// and changes of the display scale. Goal: no growth. Under Wine GetGuiResources answers
// 0, so the objects are counted by handle number (support/held_objects_win32.h).
// One step of each kind comes first: what the platform makes at first use
// and keeps for later (its caches of device contexts, the controls' images)
// is not growth; the kinds of GDI object it made are printed.
//   leaks [minute changes] [popups] [sheet openings] [scale changes]
// (10000, 1000 of each look, 200 of each sheet and 50 by default). Run it
// with bench/leaks/run, or under scripts/wine-run on a display.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alerts/popup_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/commands_win32.h"
#include "app/face_window_win32.h"
#include "common/face_mode.h"
#include "common/local_time_win32.h"
#include "desktop/dpi_win32.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet.h"
#include "store/settings.h"
#include "support/dialog_script_win32.h"
#include "support/held_objects_win32.h"

namespace {

using testsupport::HeldObjects;

struct Held {
    HeldObjects objects;
    size_t privateKb;
    int gdiKinds[16];  // by GetObjectType
};

Held held() {
    Held h = {};
    // The memory first: trying every handle number costs some of its own.
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) h.privateKb = memory.PagefileUsage / 1024;
    h.objects = testsupport::heldObjects();
    for (unsigned n = 1; n < 0x10000; ++n) {
        const DWORD kind = GetObjectType(testsupport::handleNumbered(n));
        if (kind < 16) ++h.gdiKinds[kind];
    }
    return h;
}

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        dispatchClockMessage(msg);
    }
}

void printHeader() {
    printf("%-46s %13s %9s %8s %8s %19s %7s\n", "steps", "GDI objects", "windows", "menus", "icons",
           "private memory KB", "seconds");
}

double seconds() { return GetTickCount() / 1000.0; }

void printRow(const char* steps, const Held& a, const Held& b, double took) {
    auto pair = [](int x, int y) {
        static char text[8][32];
        static int next = 0;
        char* t = text[next++ % 8];
        snprintf(t, 32, "%d -> %d", x, y);
        return t;
    };
    char memory[40];
    snprintf(memory, sizeof memory, "%zu -> %zu", a.privateKb, b.privateKb);
    printf("%-46s %13s %9s %8s %8s %19s %7.1f\n", steps, pair(a.objects.gdi, b.objects.gdi),
           pair(a.objects.windows, b.objects.windows), pair(a.objects.menus, b.objects.menus),
           pair(a.objects.icons, b.objects.icons), memory, took);
    fflush(stdout);
}

int growth(const HeldObjects& a, const HeldObjects& b) {
    return (b.gdi - a.gdi) + (b.windows - a.windows) + (b.menus - a.menus) + (b.icons - a.icons);
}

// The GDI objects made between two counts, by kind.
void printKinds(const char* what, const Held& a, const Held& b) {
    static const char* const names[16] = {nullptr, "pens", "brushes", "device contexts", "metafile DCs", "palettes",
                                          "fonts", "bitmaps", "regions", "metafiles", "memory DCs",
                                          "extended pens", "enhanced-metafile DCs", "enhanced metafiles",
                                          "colour spaces", nullptr};
    printf("%s:", what);
    bool any = false;
    for (int kind = 1; kind < 16; ++kind) {
        const int made = b.gdiKinds[kind] - a.gdiKinds[kind];
        if (!made || !names[kind]) continue;
        printf("%s %+d %s", any ? "," : "", made, names[kind]);
        any = true;
    }
    printf("%s\n", any ? "" : " none");
}

// A run of `count` steps, counted before and after.
template <typename Step>
int measure(const char* steps, int count, Step step) {
    const Held before = held();
    const double started = seconds();
    for (int i = 1; i <= count; ++i) step(i);
    pump();
    const double took = seconds() - started;
    const Held after = held();
    printRow(steps, before, after, took);
    return growth(before.objects, after.objects);
}

// The face's steps at a minute change (the tick's redraw, then the repaint of
// what turned), a minute later each time, so that every digit turns.
void minuteChange(HWND window, int i) {
    ClockTime t = readLocalTime();
    const int minutes = (t.hour * 60 + t.minute + i) % (24 * 60);
    t.hour = static_cast<uint16_t>(minutes / 60);
    t.minute = static_cast<uint16_t>(minutes % 60);
    redrawClockFace(window, t);
    invalidateFaceChange(window);
    pump();
}

BOOL CALLBACK notePopup(HWND w, LPARAM p) {
    if (!isAlarmPopup(w)) return TRUE;
    *reinterpret_cast<HWND*>(p) = w;
    return FALSE;
}

HWND openPopup() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), notePopup, reinterpret_cast<LPARAM>(&found));
    return found;
}

// One popup as an alarm opens it, painted, then closed by its OK.
void popupOnce(HWND window, int layered) {
    showAlarmPopup(window, appState.instance, "leaks", layered, liveSettings.msgColor);
    pump();
    HWND popup = openPopup();
    if (!popup) {
        printf("no popup opened\n");
        exit(1);
    }
    RedrawWindow(popup, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageW(popup, WM_COMMAND, IDOK, 0);
    pump();
}

// The sheet opened from its menu command; a timer in its modal loop turns
// to page `page` (counted round the sheet's pages, so that a run opens every
// one of them) and presses OK or Cancel.
void sheetOnce(HWND window, UINT command, int page, bool ok) {
    testsupport::playDialogScript({{nullptr, [page, ok](HWND sheet) {
                                        HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
                                        const int pages = tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 1;
                                        if (pages > 0) SendMessageW(sheet, PSM_SETCURSEL, page % pages, 0);
                                        PostMessageW(sheet, PSM_PRESSBUTTON, ok ? PSBTN_OK : PSBTN_CANCEL, 0);
                                        return true;
                                    }}},
                                   10);
    onCommand(window, command);
    testsupport::stopDialogScript();
    pump();
}

// A change of the display scale as the platform makes it: the window's size
// at the new DPI asked first, then the change with that rectangle.
void scaleChange(HWND window, int dpi) {
    SIZE size = {0, 0};
    SendMessageW(window, WM_GETDPISCALEDSIZE, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&size));
    RECT at;
    GetWindowRect(window, &at);
    RECT suggested = {at.left, at.top, at.left + size.cx, at.top + size.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pump();
}

wchar_t dataFolder[MAX_PATH];

DWORD WINAPI benchModulePath(HMODULE, LPWSTR path, DWORD size) {
    std::wstring p = std::wstring(dataFolder) + L"Mirvane.exe";
    lstrcpynW(path, p.c_str(), size);
    return static_cast<DWORD>(p.size());
}

void removeFiles() {
    DeleteFileW((std::wstring(dataFolder) + L"mirvane.ini").c_str());
    DeleteFileW((std::wstring(dataFolder) + L"alarm.dat").c_str());
}

int argument(int argc, char** argv, int index, int fallback) {
    const int value = argc > index ? atoi(argv[index]) : fallback;
    return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int minuteChanges = argument(argc, argv, 1, 10000);
    const int popups = argument(argc, argv, 2, 1000);
    const int sheetOpenings = argument(argc, argv, 3, 200);
    const int scaleChanges = argument(argc, argv, 4, 50);

    HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The clock's files in a folder of the bench's own; the tray is the real one.
    GetTempPathW(MAX_PATH, dataFolder);
    lstrcatW(dataFolder, L"mirvane_leaks\\");
    CreateDirectoryW(dataFolder, nullptr);
    removeFiles();
    clockShell.getModuleFileName = benchModulePath;
    if (!registerClockWindowClass(instance)) return 1;
    const Held atStart = held();
    HWND window = createClockWindow(instance);
    if (!window) return 1;
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    pump();

    const Held made = held();

    const struct {
        uint16_t mode;
        const char* name;
    } looks[] = {{Opaque, "opaque"}, {Hatched, "hatched"}, {Transparent, "digits only"}, {Alpha, "alpha"}};
    auto takeLook = [&](uint16_t mode, int size) {
        liveSettings.transparent = mode;
        liveSettings.gdip = mode == Alpha;
        liveSettings.size = size;
        relayoutFace(window);
        pump();
    };
    // To 144, 192 or 120 DPI and back to 96 in turn, so that a run of an even
    // number of changes ends at the scale it began at.
    const int scales[] = {144, 96, 192, 96, 120, 96};
    auto scaleStep = [&](int i) { scaleChange(window, scales[(i - 1) % 6]); };

    // One step of each kind.
    for (const auto& look : looks)
        for (int size = 1; size <= 3; ++size) {
            takeLook(look.mode, size);
            minuteChange(window, 1);
        }
    takeLook(Hatched, 2);
    popupOnce(window, 0);
    popupOnce(window, 1);
    for (int page = 0; page < AlarmPageCount; ++page) {
        sheetOnce(window, IDC_CMD_SETTINGS, page, page % 2 == 0);
        sheetOnce(window, IDC_CMD_ALARM_SETTINGS, page, page % 2 == 0);
    }
    for (int i = 1; i <= 6; ++i) scaleStep(i);
    pump();
    const Held start = held();

    printf("objects the clock holds, before and after each run of steps\n");
    printf("GetGuiResources at start: %lu GDI, %lu USER objects\n",
           GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    printHeader();
    printRow("clock window made and shown", atStart, made, 0);
    printRow("one step of each kind below", made, start, 0);
    int grown = 0;
    char steps[64];
    for (const auto& look : looks) {
        for (int size = 1; size <= 3; ++size) {
            takeLook(look.mode, size);
            snprintf(steps, sizeof steps, "%d minute changes, %s, size %d", minuteChanges, look.name, size);
            grown += measure(steps, minuteChanges, [&](int i) { minuteChange(window, i); });
        }
    }
    takeLook(Hatched, 2);
    for (int layered = 0; layered <= 1; ++layered) {
        snprintf(steps, sizeof steps, "%d popups, %s", popups, layered ? "translucent" : "hatched");
        grown += measure(steps, popups, [&](int) { popupOnce(window, layered); });
    }
    {
        testsupport::Watchdog dog(1800000);
        snprintf(steps, sizeof steps, "%d settings sheets, OK and Cancel", sheetOpenings);
        grown += measure(steps, sheetOpenings, [&](int i) { sheetOnce(window, IDC_CMD_SETTINGS, i, i % 2 == 0); });
        snprintf(steps, sizeof steps, "%d alarm sheets, OK and Cancel", sheetOpenings);
        grown += measure(steps, sheetOpenings, [&](int i) { sheetOnce(window, IDC_CMD_ALARM_SETTINGS, i, i % 2 == 0); });
    }
    const int changes = scaleChanges + scaleChanges % 2;
    snprintf(steps, sizeof steps, "%d changes of the display scale", changes);
    grown += measure(steps, changes, scaleStep);

    const Held end = held();
    printRow("start to end", start, end, 0);
    printKinds("GDI objects the first step of each kind made and kept", made, start);
    printKinds("GDI objects made from start to end", start, end);
    printf("GetGuiResources at end: %lu GDI, %lu USER objects\n",
           GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    printf("growth: %d objects over the runs, %d from start to end\n", grown, growth(start.objects, end.objects));

    SendMessageW(window, WM_CLOSE, 0, 0);
    pump();
    removeFiles();
    RemoveDirectoryW(dataFolder);
    return 0;
}
