// The clock window after a long sleep: the alarms it slept through open
// their popups without sound, each dated when it was due, on whichever
// notice or tick first sees the gap, but not after the time was set by hand.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "alerts/popup_date_line.h"
#include "alerts/popup_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/tick.h"
#include "common/local_time_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/clock_fixture_win32.h"

namespace {

// Counts only calls that carry a path: a null path asks winmm to stop a sound, so it must not
// count as one played.
int soundsPlayed = 0;
BOOL WINAPI countSound(LPCWSTR path, UINT) {
    if (path) ++soundsPlayed;
    return TRUE;
}
UINT WINAPI oneDevice() { return 1; }

// The pair carries the owner to match and the list to fill. Returning TRUE keeps the enumeration
// going, so one pass gathers the popups from the top of the window order down.
BOOL CALLBACK collectPopups(HWND w, LPARAM p) {
    auto* found = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(p);
    if (GetWindow(w, GW_OWNER) == found->first && isAlarmPopup(w)) found->second.push_back(w);
    return TRUE;
}

std::wstring lineOf(HWND popup, int id) {
    wchar_t text[128] = L"";
    GetDlgItemTextW(popup, id, text, 128);
    return text;
}

// The row's time is only an hour and a minute, with no date, so the day a popup shows has to be
// worked out from the gap.
void setRow(int row, const ClockTime& at, int32_t enabled, const char* message) {
    AlarmEntry& e = liveAlarms.entries[row];
    e = AlarmEntry{enabled, 7, static_cast<uint16_t>(at.hour), static_cast<uint16_t>(at.minute), "Z:\\alarm.wav", ""};
    strcpy(e.message, message);
}

struct MissedAlarms : ::testing::Test {
    testsupport::TestClock clock;
    HWND window = nullptr;

    void SetUp() override {
        window = clock.open("missed_alarms_test");
        ASSERT_TRUE(window);
        showClockWindowAtStart(window, SW_SHOWNOACTIVATE);
        winmmCalls.sndPlaySound = countSound;
        winmmCalls.waveOutGetNumDevs = oneDevice;
        appState.waveDevices = 1;
    }
    // Popups go first, while the window that owns them still exists, because they are found by
    // that owner. The real sound calls come back last.
    void TearDown() override {
        closePopups();
        clock.close();
        winmmCalls = winmmCallsDefaults;
    }
    std::vector<HWND> popups() {
        std::pair<HWND, std::vector<HWND>> found{window, {}};
        EnumThreadWindows(GetCurrentThreadId(), collectPopups, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    void closePopups() {
        // popups() returns a finished list, so destroying windows here cannot disturb the
        // enumeration.
        for (HWND p : popups()) DestroyWindow(p);
    }
};

TEST_F(MissedAlarms, PopupsOpenSilentDatedWhenDueAfterASleepOnly) {
    // The three WM_TIMECHANGE cases differ only in the evidence of sleep: with neither a counter
    // that ran on nor an earlier suspend notice, the jump counts as set by hand and nothing opens.
    const struct {
        const char* what;
        bool suspendFirst;
        UINT message;
        WPARAM wParam;
        bool counterRan;  // the millisecond counter ran through the gap, as it does through a sleep
        bool shown;
    } cases[] = {
        {"the resume notice", false, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, false, true},
        {"the user's resume notice", false, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, false, true},
        {"the timer, with no notice", false, WM_TIMER, 1, false, true},
        {"a time set by hand", false, WM_TIMECHANGE, 0, false, false},
        {"a time change on waking", false, WM_TIMECHANGE, 0, true, true},
        {"a time change after the suspend notice", true, WM_TIMECHANGE, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Expected dates are worked out from the minute read here, so an attempt in which the
        // minute turns is thrown away and set up afresh, three times at most.
        for (int attempt = 0;; ++attempt) {
            ASSERT_LT(attempt, 3) << "the minute kept turning";
            const ClockTime now = readLocalTime();
            const int64_t stamp = localMinuteStamp(now);
            memset(&liveAlarms, 0, sizeof liveAlarms);
            setRow(0, minutesBefore(now, 150), 1, "ring");
            setRow(1, minutesBefore(now, 75), 1, "");          // a sound alone: its popup tells of it
            // Due 780 minutes ago: inside the 840-minute gap but past the 720-minute limit, so
            // this row tests the limit and not the gap.
            setRow(2, minutesBefore(now, 13 * 60), 1, "old");  // before the last twelve hours
            setRow(3, minutesBefore(now, 20), 0, "off");
            // Fourteen hours since the last minute change, and a minute other than its.
            appState.lastChangeKnown = true;
            appState.lastChangeAt = stamp - 14 * 60;
            // Fourteen hours are 50,400,000 ms. The subtraction is unsigned, so it still gives the
            // right difference when the counter is smaller than that.
            appState.lastChangeMs = timeGetTime() - (c.counterRan ? 14 * 3600000u : 0u);
            // The modulo keeps the value a real minute: at minute 59 it gives 0.
            appState.lastMinute = static_cast<uint16_t>((now.minute + 1) % 60);
            appState.suspendNoticed = false;
            if (c.suspendFirst) SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
            soundsPlayed = 0;
            SendMessageW(window, c.message, c.wParam, 0);
            if (readLocalTime().minute != now.minute) {
                // Leftover popups would be counted in the next attempt.
                closePopups();
                continue;
            }
            EXPECT_EQ(appState.lastChangeAt, stamp) << "the tick saw the minute";
            const std::vector<HWND> open = popups();
            // Checked before the split, so silence is required whether or not popups open.
            EXPECT_EQ(soundsPlayed, 0);
            if (!c.shown) {
                EXPECT_TRUE(open.empty());
                break;
            }
            // The newest opened last, on top, and so first from the top down.
            ASSERT_EQ(open.size(), 2u);
            // Row 1, due 75 minutes ago, is newer than row 0 at 150, so it is on top although it
            // comes later in the table.
            EXPECT_EQ(lineOf(open[0], IDC_POPUP_DATE), testsupport::popupDateLine(clockTimeOfStamp(stamp - 75)));
            EXPECT_EQ(lineOf(open[0], IDC_POPUP_MESSAGE), L"");
            EXPECT_EQ(lineOf(open[1], IDC_POPUP_DATE), testsupport::popupDateLine(clockTimeOfStamp(stamp - 150)));
            EXPECT_EQ(lineOf(open[1], IDC_POPUP_MESSAGE), L"ring");
            for (HWND p : open) EXPECT_TRUE(IsWindowVisible(p));
            closePopups();
            break;
        }
    }
}

}  // namespace
