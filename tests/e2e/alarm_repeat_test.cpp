// The real Mirvane.exe with REPEAT: an alarm's sound goes on past its length
// (seen through the capture of Wine's waveform device) until the popup's OK
// or a snooze choice answers it, or until its minutes are up, when the
// popup stays; with REPEAT=0 it plays once.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/capture_win32.h"

namespace {

struct Found {
    DWORD processId;
    HWND popup;
};
BOOL CALLBACK findPopup(HWND w, LPARAM p) {
    Found* f = reinterpret_cast<Found*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != f->processId || testsupport::classOf(w) != L"#32770" || !IsWindowVisible(w)) return TRUE;
    f->popup = w;
    return FALSE;
}

const DWORD WaveMs = 400;

class AlarmRepeat : public e2e::ClockTest {
protected:
    // The clock started with an alarm of this minute (its sound a 400 ms
    // wave, its look hatched) and REPEAT=`repeat` (none: no such line); its
    // popup, once its sound has begun.
    HWND startAlarm(const char* name, const char* repeat) {
        for (;;) {
            const ClockTime t = readLocalTime();
            // Time left in the minute for the first tick to find the alarm.
            if (t.minute != 0 && t.second < 40) break;
            Sleep(500);
        }
        const ClockTime now = readLocalTime();
        const std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(testsupport::writeTestWave((dir + "alarm.wav").c_str(), WaveMs));
        AlarmTable table = {};
        AlarmEntry& row = table.entries[2];
        row.enabled = 1;
        row.weekday = 7;
        row.hour = static_cast<uint16_t>(now.hour);
        row.minute = static_cast<uint16_t>(now.minute);
        snprintf(row.soundFile, sizeof row.soundFile, "%salarm.wav", dir.c_str());
        snprintf(row.message, sizeof row.message, "%s", "repeat");
        EXPECT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
        const std::string repeatLine = repeat ? std::string("REPEAT=") + repeat + "\r\n" : "";
        EXPECT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"GDIP=0"}) + repeatLine));
        testsupport::resetCapture();
        if (!start(dir)) return nullptr;
        const DWORD began = GetTickCount();
        Found f{clock.process.dwProcessId, nullptr};
        while ((!f.popup || testsupport::captureSize() <= 0) && GetTickCount() - began < 8000) {
            Sleep(50);
            f.popup = nullptr;
            EnumWindows(findPopup, reinterpret_cast<LPARAM>(&f));
        }
        return testsupport::captureSize() > 0 ? f.popup : nullptr;
    }
    // The capture's growth over `ms`.
    static long long growth(DWORD ms) {
        const long long before = testsupport::captureSize();
        Sleep(ms);
        return testsupport::captureSize() - before;
    }
    // Whether the sound has stopped: no growth over a second, after the
    // output's buffers have drained.
    static bool silentAfter(DWORD settleMs) {
        Sleep(settleMs);
        return growth(1000) == 0;
    }
};

TEST_F(AlarmRepeat, OnceWithoutRepeatAndOnUntilOkWithIt) {
    // REPEAT=0: the 400 ms sound plays once, and OK is no answer to it.
    HWND popup = startAlarm("repeat_off", "0");
    ASSERT_NE(popup, nullptr) << "the alarm's popup and sound";
    Sleep(2000);
    const long long once = testsupport::captureSize();
    EXPECT_TRUE(silentAfter(0)) << "played once";
    EXPECT_EQ(closeAndWait(), 0);

    popup = startAlarm("repeat_on", "1");
    ASSERT_NE(popup, nullptr) << "the alarm's popup and sound";
    Sleep(2000);
    const long long looped = testsupport::captureSize();
    EXPECT_GT(looped, once * 3) << "2 s of a 400 ms sound that repeats (" << looped << " bytes; once " << once << ")";
    EXPECT_GT(growth(1000), 0) << "it goes on";
    PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(gone(popup));
    EXPECT_TRUE(silentAfter(500)) << "the popup's OK answers a repeating sound";
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(AlarmRepeat, ASnoozeChoiceAnswersIt) {
    HWND popup = startAlarm("repeat_snooze", "5");
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(growth(1500), 0);
    PostMessageW(popup, WM_COMMAND, IDC_SNOOZE_5, 0);
    EXPECT_TRUE(gone(popup));
    EXPECT_TRUE(silentAfter(500)) << "the snooze choice answers it";
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(AlarmRepeat, UnansweredItStopsAfterItsMinuteAndThePopupStays) {
    HWND popup = startAlarm("repeat_minute", "1");
    ASSERT_NE(popup, nullptr);
    const DWORD began = GetTickCount();
    Sleep(55000);
    EXPECT_GT(growth(1000), 0) << "still sounding 56 s on";
    // Its end is a minute after it began, give or take the tick's margin.
    while (GetTickCount() - began < 60000 + 3000) Sleep(100);
    EXPECT_TRUE(silentAfter(0)) << "stopped after its minute";
    EXPECT_TRUE(IsWindow(popup) && IsWindowVisible(popup)) << "the popup stays";
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
