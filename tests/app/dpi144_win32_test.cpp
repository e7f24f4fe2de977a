// The clock window and the alarm popup at 150 % display scaling, in-process:
// the face at its unit, the surface made for it, a change of scale, and the
// popup at one and a half times its size with a hatch of single pixels.
// Runs only in a Wine prefix of its own whose LogPixels is 144 (the test
// entry win32_tests_144dpi); the other runs leave the Dpi144 suite out.
//
// The fixture starts the clock with no files and records every tray call in
// `trayCalls`, so a test of what the clock hands the shell needs no more.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/popup.h"
#include "alerts/popup_win32.h"
#include "alerts/quick_alarm_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/commands_win32.h"
#include "app/face_window_win32.h"
#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "desktop/dpi_win32.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/settings_sheet_win32.h"
#include "store/alarms.h"
#include "store/settings.h"
#include "support/window_win32.h"
#include "support/face_region_win32.h"
#include "support/dialog_script_win32.h"
#include "support/number_box_win32.h"

namespace {

char dataFolder[MAX_PATH];
std::vector<TrayRecord> trayCalls;

DWORD WINAPI modulePathInDataFolder(HMODULE, LPWSTR path, DWORD size) {
    std::string p = std::string(dataFolder) + "Mirvane.exe";
    return static_cast<DWORD>(cp932ToWide(p.c_str(), p.size() + 1, path, size));
}

BOOL WINAPI recordTray(DWORD, PNOTIFYICONDATAW data) {
    TrayRecord copy;
    std::memcpy(&copy, data, sizeof copy);
    trayCalls.push_back(copy);
    return TRUE;
}

// The thread's DPI awareness, set for one stretch of a test: the windows made
// meanwhile keep it. The functions are looked up, as the headers declare them
// only for later platforms than the build targets.
typedef DPI_AWARENESS_CONTEXT(WINAPI* SetThreadContextFn)(DPI_AWARENESS_CONTEXT);
typedef DPI_AWARENESS_CONTEXT(WINAPI* GetWindowContextFn)(HWND);
typedef int(WINAPI* AwarenessFn)(DPI_AWARENESS_CONTEXT);
typedef UINT(WINAPI* DpiForWindowFn)(HWND);

template <typename Fn>
Fn user32(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

struct ThreadAwareness {
    explicit ThreadAwareness(DPI_AWARENESS_CONTEXT context) {
        if (auto set = user32<SetThreadContextFn>("SetThreadDpiAwarenessContext")) old = set(context);
    }
    ~ThreadAwareness() {
        if (auto set = user32<SetThreadContextFn>("SetThreadDpiAwarenessContext"); set && old) set(old);
    }
    DPI_AWARENESS_CONTEXT old = nullptr;
};

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

SIZE windowSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE bitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// How many pixels lie in one of the window's region and `expected` only
// (-1: the window has no region); deletes `expected`.
int pixelsApart(HWND window, HRGN expected) {
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    int apart = -1;
    if (GetWindowRgn(window, actual) != ERROR) {
        CombineRgn(actual, actual, expected, RGN_XOR);
        apart = 0;
        RECT box;
        if (GetRgnBox(actual, &box) != NULLREGION)
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x) apart += PtInRegion(actual, x, y) != 0;
    }
    DeleteObject(actual);
    DeleteObject(expected);
    return apart;
}

using testsupport::sameMinute;

class Dpi144 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { requestDpiAwareness(); }

    void SetUp() override {
        ASSERT_EQ(screenDpi(), 144) << "this suite needs a prefix whose LogPixels is 144";
        GetTempPathA(MAX_PATH, dataFolder);
        lstrcatA(dataFolder, "dpi144_test\\");
        CreateDirectoryA(dataFolder, nullptr);
        removeFiles();
        trayCalls.clear();
        clockShell = {recordTray, modulePathInDataFolder};
        static bool registered = false;
        if (!registered) registered = registerClockWindowClass(GetModuleHandleA(nullptr));
        window = createClockWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        if (window && IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
        // The close posts WM_QUIT to this thread; left there it would end the next modal loop.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        clockShell = clockShellDefaults;
        removeFiles();
        RemoveDirectoryA(dataFolder);
    }
    static void removeFiles() {
        DeleteFileA((std::string(dataFolder) + "mirvane.ini").c_str());
        DeleteFileA((std::string(dataFolder) + "alarm.dat").c_str());
    }
    // After `change` (a relayout, a change of scale), the window's region
    // against the face's at `unit` for the time it shows; a change that
    // straddles a minute is made again.
    template <typename Change>
    void expectFaceAfter(Change change, int unit) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const ClockTime before = readLocalTime();
            change();
            HRGN expected = testsupport::faceRegionAt(unit, liveSettings.transparent, liveSettings.mode, before);
            if (!sameMinute(before, readLocalTime())) {
                DeleteObject(expected);
                continue;
            }
            EXPECT_EQ(pixelsApart(window, expected), 0) << "at unit " << unit;
            return;
        }
        ADD_FAILURE() << "the minute kept changing";
    }

    HWND window = nullptr;
};

// The tray gets the image drawn for the small-icon size at this scale.
TEST_F(Dpi144, TrayIconIsTheImageOfTheSmallIconSize) {
    ASSERT_FALSE(trayCalls.empty()) << "the icon was added at start";
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 24);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(trayCalls[0].hIcon, &info));
    BITMAP colour = {};
    ASSERT_TRUE(info.hbmColor && GetObjectA(info.hbmColor, sizeof colour, &colour));
    EXPECT_EQ(colour.bmWidth, 24);
    EXPECT_EQ(colour.bmHeight, 24);
    EXPECT_EQ(colour.bmBitsPixel, 32) << "the 32-bit image with alpha";
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
}

TEST_F(Dpi144, ClockFaceTakesTheUnitOfItsScale) {
    auto forWindow = user32<DpiForWindowFn>("GetDpiForWindow");
    ASSERT_TRUE(forWindow);
    EXPECT_EQ(forWindow(window), 144u);
    EXPECT_EQ(dpiForWindow(window), 144);

    // The default size 2 is unit 3: the window of size 3 at 100 %, on a
    // surface made for the largest face at this scale (unit 5).
    EXPECT_EQ(liveSettings.size, 2);
    EXPECT_EQ(windowSize(window).cx, 159);
    EXPECT_EQ(windowSize(window).cy, 72);
    const SIZE surface = bitmapSize(appState.faceBitmap);
    EXPECT_EQ(surface.cx, 265);
    EXPECT_EQ(surface.cy, 120);
    const HBITMAP firstBitmap = appState.faceBitmap;

    struct Case {
        int32_t size;
        uint16_t look;
        int unit;
    } cases[] = {{1, Hatched, 2}, {2, Hatched, 3}, {3, Hatched, 5}, {3, Transparent, 5}, {1, Opaque, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " look " + std::to_string(c.look));
        liveSettings.size = c.size;
        liveSettings.transparent = c.look;
        expectFaceAfter([&] { relayoutFace(window); }, c.unit);
        EXPECT_EQ(windowSize(window).cx, faceWidth(c.unit));
        EXPECT_EQ(windowSize(window).cy, faceHeight(c.unit));
    }
    EXPECT_EQ(appState.faceBitmap, firstBitmap) << "a change of size at the same scale needs no new surface";
}

TEST_F(Dpi144, ChangeOfScaleTakesTheSuggestedRectangle) {
    liveSettings.size = 3;
    liveSettings.transparent = Hatched;
    relayoutFace(window);

    // Asked first, the clock wants the whole face at the new unit.
    SIZE asked{0, 0};
    EXPECT_EQ(SendMessageA(window, WM_GETDPISCALEDSIZE, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&asked)),
              TRUE);
    EXPECT_EQ(asked.cx, 318);
    EXPECT_EQ(asked.cy, 144);
    EXPECT_EQ(SendMessageA(window, WM_GETDPISCALEDSIZE, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&asked)), TRUE);
    EXPECT_EQ(asked.cx, 159);
    EXPECT_EQ(asked.cy, 72);

    // Onto 200 %: unit 6 outgrows the surface of unit 5, and the rectangle is
    // taken as suggested, even one not of the face's size.
    const RECT suggested{300, 200, 300 + 330, 200 + 150};
    expectFaceAfter(
        [&] { SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested)); }, 6);
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    const SIZE surface = bitmapSize(appState.faceBitmap);
    EXPECT_GE(surface.cx, 318);
    EXPECT_GE(surface.cy, 144);
    EXPECT_EQ(GetCurrentObject(appState.faceSurface, OBJ_BITMAP), appState.faceBitmap);

    // Back onto 100 %: the face of size 3 at unit 3.
    const RECT back{40, 50, 40 + 159, 50 + 72};
    expectFaceAfter(
        [&] { SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back)); }, 3);
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &back));

    // A message without its rectangle changes nothing.
    EXPECT_EQ(SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(192, 192), 0), 0);
    GetWindowRect(window, &now);
    EXPECT_TRUE(EqualRect(&now, &back));
}

// The popup made by a thread of the given awareness: an unaware one is given
// 96 DPI, an aware one the display's.
struct PopupPicture {
    SIZE size;
    int dpi;
    int hatchErrors;   // pixels of the bubble outside the controls off a single-pixel checkerboard
    int hatchPixels;
    int okTextRows;    // rows of the button that hold its yellow text
};

PopupPicture openPopupAs(HWND owner, DPI_AWARENESS_CONTEXT context) {
    PopupPicture p{};
    ThreadAwareness awareness(context);
    showAlarmPopup(owner, GetModuleHandleA(nullptr), "Dpi144", 0, RGB(0x30, 0xA0, 0x60));
    testsupport::pumpMessages(300);
    HWND popup = nullptr;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindow(w, GW_OWNER) == owner && isAlarmPopup(w)) popup = w;
    if (!popup) return p;
    RECT client;
    GetClientRect(popup, &client);
    p.size = SIZE{client.right, client.bottom};
    p.dpi = dpiForWindow(popup);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(popup, region);
    const BubbleShape shape = bubbleShape(p.size.cx, p.size.cy);
    const RoundBox& b = shape.body;
    HRGN body = CreateRoundRectRgn(b.left, b.top, b.right, b.bottom, b.ellipseWidth, b.ellipseHeight);
    const RECT date = controlClientRect(popup, IDC_POPUP_DATE), ok = controlClientRect(popup, IDOK);
    // Above the date line, inside the body: the hatch alone.
    for (int y = 0; y + 1 < date.top; ++y)
        for (int x = 0; x + 1 < p.size.cx; ++x) {
            if (!PtInRegion(body, x, y) || !PtInRegion(body, x + 1, y) || !PtInRegion(body, x, y + 1)) continue;
            const bool here = PtInRegion(region, x, y) != 0;
            const bool right = PtInRegion(region, x + 1, y) != 0, below = PtInRegion(region, x, y + 1) != 0;
            p.hatchPixels += here;
            p.hatchErrors += (here == right) + (here == below);
        }
    DeleteObject(body);
    DeleteObject(region);

    HDC dc = GetDC(popup);
    for (int y = ok.top; y < ok.bottom; ++y) {
        bool yellow = false;
        for (int x = ok.left; x < ok.right && !yellow; ++x) yellow = GetPixel(dc, x, y) == RGB(0xFF, 0xFF, 0x00);
        p.okTextRows += yellow;
    }
    ReleaseDC(popup, dc);
    DestroyWindow(popup);
    testsupport::pumpMessages(20);
    return p;
}

TEST_F(Dpi144, PopupIsOneAndAHalfTimesItsSizeWithSinglePixelHatch) {
    HWND owner = testsupport::makePlainWindow(0, WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(owner, nullptr);
    const PopupPicture small = openPopupAs(owner, DPI_AWARENESS_CONTEXT_UNAWARE);
    const PopupPicture large = openPopupAs(owner, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    DestroyWindow(owner);

    EXPECT_EQ(small.dpi, 96);
    EXPECT_EQ(large.dpi, 144);
    ASSERT_GT(small.size.cx, 0);
    ASSERT_GT(small.size.cy, 0);
    // Dialog units follow the font, whose pixel sizes round: about 1.5.
    EXPECT_NEAR(double(large.size.cx) / small.size.cx, 1.5, 0.12) << large.size.cx << " / " << small.size.cx;
    EXPECT_NEAR(double(large.size.cy) / small.size.cy, 1.5, 0.12) << large.size.cy << " / " << small.size.cy;
    // The hatch is of device pixels at both scales: no two neighbours alike.
    EXPECT_GT(small.hatchPixels, 100);
    EXPECT_GT(large.hatchPixels, 2 * small.hatchPixels);
    EXPECT_EQ(small.hatchErrors, 0);
    EXPECT_EQ(large.hatchErrors, 0);
    // The button's text grows with its font.
    ASSERT_GT(small.okTextRows, 0);
    EXPECT_NEAR(double(large.okTextRows) / small.okTextRows, 1.5, 0.25) << large.okTextRows << " / " << small.okTextRows;
}

// The number boxes of the alarm page, the quick alarm and the settings
// sheet's sound page at this scale: two-digit times and minutes, and 1440
// minutes, wholly left of their arrows.
TEST_F(Dpi144, NumberBoxesHoldTheirDigitsLeftOfTheArrows) {
    KillTimer(window, 1);
    for (int row = 0; row < 3; ++row) {
        liveAlarms.entries[row].hour = 23;
        liveAlarms.entries[row].minute = 59;
    }
    appState.quickRemainingMs = (1440 * 60 + 59) * 1000;
    std::vector<std::string> faults;
    auto take = [&](const std::vector<std::string>& more) { faults.insert(faults.end(), more.begin(), more.end()); };
    HINSTANCE self = GetModuleHandleA(nullptr);
    {
        testsupport::Watchdog dog;
        testsupport::playDialogScript({{nullptr, [&](HWND sheet) {
                                            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                                            if (!page) return false;
                                            take(testsupport::numberBoxFaults(page, "alarm page",
                                                                              testsupport::alarmPageTimes()));
                                            PropSheet_PressButton(sheet, PSBTN_CANCEL);
                                            return true;
                                        }}});
        EXPECT_EQ(runAlarmSheet(window, self), 0);
        testsupport::playDialogScript({{nullptr, [&](HWND dialog) {
                                            take(testsupport::numberBoxFaults(dialog, "quick alarm",
                                                                              testsupport::quickAlarmTimes()));
                                            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                                            return true;
                                        }}});
        EXPECT_EQ(runQuickAlarmDialog(window, self, appState.quickRemainingMs, appState.quickLastTick), IDCANCEL);
        liveSettings.repeat = 60;
        liveSettings.quiet = 1;
        testsupport::playDialogScript({{nullptr, [&](HWND sheet) {
                                            if (!PropSheet_GetTabControl(sheet)) return false;
                                            PropSheet_SetCurSel(sheet, nullptr, 2);
                                            take(testsupport::numberBoxFaults(PropSheet_GetCurrentPageHwnd(sheet),
                                                                              "sound page",
                                                                              testsupport::soundPageNumbers()));
                                            PropSheet_PressButton(sheet, PSBTN_CANCEL);
                                            return true;
                                        }}});
        EXPECT_EQ(runSettingsSheet(window, self), 0);
        testsupport::stopDialogScript();
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
