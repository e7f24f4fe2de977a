// The real clock at 150 % display scaling: aware of each monitor's scale, its
// face at the unit of that scale. Run by its own test entry, in a Wine prefix
// whose LogPixels is 144.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/local_time_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/layered_probe_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "support/face_region_win32.h"

namespace {

using testsupport::sameMinute;

template <typename Fn>
Fn user32(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

class Dpi144 : public e2e::ClockTest {
protected:
    // The test reads another process's windows in device pixels, as the clock
    // itself works in them.
    static void SetUpTestSuite() { requestDpiAwareness(); }
    void SetUp() override {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        ASSERT_EQ(dpi, 144) << "this test needs a prefix whose LogPixels is 144";
    }
};

TEST_F(Dpi144, TheClockIsAwareOfEachMonitorsScale) {
    std::string dir = e2e::freshFolder("dpi144_awareness");
    ASSERT_TRUE(start(dir));
    typedef DPI_AWARENESS_CONTEXT(WINAPI * WindowContextFn)(HWND);
    typedef int(WINAPI * AwarenessFn)(DPI_AWARENESS_CONTEXT);
    typedef UINT(WINAPI * DpiForWindowFn)(HWND);
    auto windowContext = user32<WindowContextFn>("GetWindowDpiAwarenessContext");
    auto awareness = user32<AwarenessFn>("GetAwarenessFromDpiAwarenessContext");
    auto forWindow = user32<DpiForWindowFn>("GetDpiForWindow");
    ASSERT_TRUE(windowContext && awareness && forWindow) << "the platform has no per-monitor scaling";
    // A window keeps the awareness of the thread that made it: the clock's
    // user-interface thread.
    EXPECT_EQ(awareness(windowContext(clock.window)), 2) << "DPI_AWARENESS_PER_MONITOR_AWARE";
    EXPECT_EQ(forWindow(clock.window), 144u);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Dpi144, TheFaceTakesTheUnitOfTheScale) {
    struct Case {
        const char* what;
        const char* size;  // null: no settings file
        const char* look;
        int unit;
        uint16_t faceMode, mode;
    } cases[] = {
        {"the default clock: size 2 at unit 3", nullptr, nullptr, 3, Alpha, 1},
        {"size 1 at unit 2, hatched", "1", "1", 2, Hatched, 0},
        {"size 2 at unit 3, hatched", "2", "1", 3, Hatched, 0},
        {"size 3 at unit 5, digits only", "3", "2", 5, Transparent, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string dir = e2e::freshFolder("dpi144_face");
        if (c.size) {
            ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini",
                                       e2e::iniText({"X=100", "Y=100", std::string("SIZE=") + c.size, "MODE=0",
                                                     std::string("TRANSPARENT=") + c.look})));
        }
        // The window shows the time it started at; a start that straddles a
        // minute change is tried again.
        bool compared = false;
        for (int attempt = 0; attempt < 3 && !compared; ++attempt) {
            const ClockTime before = readLocalTime();
            ASSERT_TRUE(start(dir));
            RECT r;
            GetWindowRect(clock.window, &r);
            EXPECT_EQ(r.right - r.left, faceWidth(c.unit));
            EXPECT_EQ(r.bottom - r.top, faceHeight(c.unit));
            HRGN actual = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(clock.window, actual), ERROR);
            HRGN expected = testsupport::faceRegionAt(c.unit, c.faceMode, c.mode, before);
            if (sameMinute(before, readLocalTime())) {
                compared = true;
                EXPECT_TRUE(e2e::sameRegion(actual, expected)) << "at " << before.hour << ":" << before.minute;
                EXPECT_EQ(testsupport::readLayeredAttributes(clock.window).alpha, c.faceMode == Alpha ? 160 : 255);
            }
            DeleteObject(actual);
            DeleteObject(expected);
            EXPECT_EQ(closeAndWait(), 0);
        }
        EXPECT_TRUE(compared);
    }
}

TEST_F(Dpi144, StartUpMarginsAreScaled) {
    // 80 and 40 pixels at 100 % are 120 and 60 at 150 %.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::string dir = e2e::freshFolder("dpi144_margins");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=5000", "Y=5000", "SIZE=1"})));
    ASSERT_TRUE(start(dir));
    RECT r;
    GetWindowRect(clock.window, &r);
    EXPECT_EQ(r.left, width - 120);
    EXPECT_EQ(r.top, height - 60);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "X"), std::to_string(width - 120));
}

}  // namespace
