// The real Mirvane.exe keeping its chime quiet: in the quiet hours around
// the current hour, and while another program's window fills the screen, and
// ringing outside them. SIGNAL=1 chimes at every minute, and the first tick,
// a second after start, is a minute change: each start shows at once whether
// the chime rang.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/local_time_win32.h"
#include "e2e/e2e_support.h"
#include "support/capture_win32.h"
#include "support/full_screen_win32.h"

namespace {

// Long past the first tick, a second after start; a chime that rings comes
// within it.
const DWORD ChimeWithinMs = 4000;

class ChimeQuiet : public e2e::ClockTest {
protected:
    testsupport::OtherProgram program;

    void TearDown() override {
        e2e::ClockTest::TearDown();
        testsupport::endProgram(program);
    }
    // The first tick after start must fall in the minute and the hour read
    // here, and that minute must not be 0 (no minute change then).
    static ClockTime safeMinute() {
        for (;;) {
            ClockTime t = readLocalTime();
            if (t.minute != 0 && t.second < 40) return t;
            Sleep(500);
        }
    }
    // Starts a clock that chimes every minute, with TOP as given and the
    // quiet keys added, and tells whether its chime rang; the clock is closed
    // again.
    bool chimes(const char* name, const char* top, std::initializer_list<std::string> quietKeys) {
        const std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(testsupport::writeTestWave((dir + "chime.wav").c_str(), 400));
        std::string ini = e2e::iniText({"SIGNAL=1", "SIGNALFILE=" + dir + "chime.wav", std::string("TOP=") + top});
        for (const std::string& key : quietKeys) ini += key + "\r\n";
        EXPECT_TRUE(e2e::writeFile(dir + "mirvane.ini", ini));
        EXPECT_TRUE(testsupport::resetCapture());
        if (!start(dir)) {
            ADD_FAILURE() << "the clock did not start";
            return false;
        }
        bool rang = false;
        for (DWORD began = GetTickCount(); !rang && GetTickCount() - began < ChimeWithinMs; Sleep(50))
            rang = testsupport::captureSize() > 0;
        EXPECT_EQ(closeAndWait(), 0);
        return rang;
    }
    static std::string hourKey(const char* key, int hour) { return std::string(key) + "=" + std::to_string(hour); }
};

TEST_F(ChimeQuiet, QuietHoursAroundTheCurrentHourHoldTheChime) {
    const struct {
        const char* what;
        int fromOffset, toOffset;  // from the current hour
        bool rings;
    } cases[] = {
        {"from this hour to the next", 0, 1, false},
        {"from the last hour across to this one", 23, 0, true},
        {"from the next hour round to this one", 1, 0, true},
        {"from the last hour to the next", 23, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int hour = safeMinute().hour;
        EXPECT_EQ(chimes("chime_quiet_hours", "1", {"QUIET=1", hourKey("QUIETFROM", (hour + c.fromOffset) % 24),
                                                hourKey("QUIETTO", (hour + c.toOffset) % 24)}),
                  c.rings);
    }
}

// Another program's window over the whole screen, with TOP off so that the
// clock's own full-screen watch has nothing to do with it. Wine's shell
// always answers that it accepts notifications: without the window, the
// chime rings with QUIETFULL on.
TEST_F(ChimeQuiet, QuietFullHoldsTheChimeWhileAnotherProgramIsInFullScreen) {
    safeMinute();
    EXPECT_TRUE(chimes("chime_quiet_full_none", "0", {"QUIETFULL=1"})) << "no program in full screen";
    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program));
    safeMinute();
    EXPECT_FALSE(chimes("chime_quiet_full", "0", {"QUIETFULL=1"})) << "a program in full screen";
    safeMinute();
    EXPECT_TRUE(chimes("chime_quiet_full_off", "0", {"QUIETFULL=0"})) << "QUIETFULL off";
}

// Slides on a projector while the presenter's notes are in front: a window
// of another program fills the second monitor, the clock is on the primary
// one. Run by the two-monitor entries only.
class TwoMonitorsChimeQuiet : public ChimeQuiet {};

TEST_F(TwoMonitorsChimeQuiet, AWindowFillingTheSecondMonitorHoldsTheChime) {
    ASSERT_GE(GetSystemMetrics(SM_CMONITORS), 2) << "this test needs two monitors (tests/e2e/run_on_screen --monitors)";
    ASSERT_TRUE(testsupport::startFullScreenProgram("second", program));
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(program.window, MONITOR_DEFAULTTONULL), &info));
    ASSERT_FALSE(info.dwFlags & MONITORINFOF_PRIMARY) << "the program fills the second monitor";
    safeMinute();
    EXPECT_FALSE(chimes("chime_quiet_second", "0", {"QUIETFULL=1"}));
    testsupport::endProgram(program);
    safeMinute();
    EXPECT_TRUE(chimes("chime_quiet_second_gone", "0", {"QUIETFULL=1"})) << "the program ended";
}

}  // namespace
