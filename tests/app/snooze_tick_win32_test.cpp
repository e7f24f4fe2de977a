// Snoozes through the clock's tick in-process, on a millisecond counter the
// test moves (winmmCalls.timeGetTime): a snooze comes back after its minutes
// with its sound and message, the tick sleeps until it is due, and alerts due
// together follow one another three seconds apart; and an alert's sound that
// repeats until it is answered, the display woken and the devices counted at
// each sound.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "alerts/popup_date_line.h"
#include "alerts/popup_win32.h"
#include "alerts/snooze.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/commands_win32.h"
#include "app/tick.h"
#include "app/tick_win32.h"
#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "store/settings.h"
#include "support/capture_win32.h"
#include "support/window_win32.h"

namespace {

std::vector<std::string> played;
BOOL WINAPI recordSound(LPCWSTR wide, UINT) {
    char path[MAX_PATH] = "<stop>";
    if (wide) wideToCp932(wide, path, sizeof path, Cp932Cut::Never);
    played.push_back(path);
    return TRUE;
}
// Every play stops what played before.
std::vector<std::string> playing(const char* path) { return {"<stop>", path}; }
DWORD fakeNow = 0;
DWORD WINAPI fakeTime() { return fakeNow; }
std::vector<UINT> armed;
UINT_PTR WINAPI recordTimer(HWND, UINT_PTR id, UINT elapse, TIMERPROC) {
    armed.push_back(elapse);
    return id;
}
BOOL WINAPI noTray(DWORD, PNOTIFYICONDATAW) { return TRUE; }

BOOL CALLBACK collectPopups(HWND w, LPARAM param) {
    if (isAlarmPopup(w)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(w);
    return TRUE;
}

std::wstring messageOf(HWND popup) {
    wchar_t text[128] = L"";
    GetDlgItemTextW(popup, IDC_POPUP_MESSAGE, text, 128);
    return text;
}

struct SnoozeTick : ::testing::Test {
    HWND window = nullptr;
    AppState savedState;
    ClockSettings savedSettings;
    AlarmTable savedAlarms;
    SnoozeList savedSnoozes;

    void SetUp() override {
        savedState = appState;
        savedSettings = liveSettings;
        savedAlarms = liveAlarms;
        savedSnoozes = waitingSnoozes;
        played.clear();
        armed.clear();
        winmmCalls.sndPlaySound = recordSound;
        winmmCalls.timeGetTime = fakeTime;
        tickCalls.setTimer = recordTimer;
        clockShell.shellNotifyIcon = noTray;
        window = testsupport::makePlainWindow(0, WS_POPUP, 0, 0, 53, 24);
        ASSERT_NE(window, nullptr);

        memset(&appState, 0, sizeof appState);
        appState.instance = GetModuleHandleW(nullptr);
        appState.waveDevices = 1;
        appState.timerId = ClockTimerId;
        // The face is not rendered for a hidden clock: the tick alone is tested.
        memset(&liveSettings, 0, sizeof liveSettings);
        liveSettings.hide = 1;
        liveSettings.msgColor = RGB(0, 0, 255);
        memset(&liveAlarms, 0, sizeof liveAlarms);
        waitingSnoozes = SnoozeList();
        // The minute is seen already: only the counter's moments make ticks.
        const ClockTime now = readLocalTime();
        appState.lastMinute = static_cast<uint16_t>(now.minute);
        appState.lastChangeKnown = true;
        appState.lastChangeAt = localMinuteStamp(now);
    }
    void TearDown() override {
        for (HWND w : popups()) DestroyWindow(w);
        DestroyWindow(window);
        winmmCalls = winmmCallsDefaults;
        tickCalls = tickCallsDefaults;
        clockShell = clockShellDefaults;
        appState = savedState;
        liveSettings = savedSettings;
        liveAlarms = savedAlarms;
        waitingSnoozes = savedSnoozes;
    }
    std::vector<HWND> popups() {
        std::vector<HWND> found;
        EnumThreadWindows(GetCurrentThreadId(), collectPopups, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // The one popup open now, or null.
    HWND onlyPopup() {
        std::vector<HWND> open = popups();
        EXPECT_LE(open.size(), 1u);
        return open.size() == 1 ? open[0] : nullptr;
    }
    // A tick at the counter's `at`. A minute that turns meanwhile changes
    // nothing here: no weekly alarm is set.
    void tickAt(DWORD at) {
        fakeNow = at;
        onTimer(window);
    }
    // How long the tick just armed waits, unless the minute's boundary is nearer.
    void expectArmed(uint32_t dueInMs) {
        ASSERT_FALSE(armed.empty());
        const ClockTime t = readLocalTime();
        const uint32_t toBoundary = (60 - t.second) * 1000 - t.millisecond;
        if (toBoundary > dueInMs + 1000) EXPECT_EQ(armed.back(), dueInMs + TickMarginMs);
        else EXPECT_LE(armed.back(), dueInMs + TickMarginMs);
    }
};

TEST_F(SnoozeTick, ASnoozeComesBackAfterItsMinutesAndCanBeSnoozedAgain) {
    // Chosen just before the counter wraps; due just after.
    const DWORD chosen = 0xFFFF0000u;
    fakeNow = chosen;
    const PopupSound sound{"Z:\\rise.wav", 1, 0, 0};
    showAlarmPopup(window, appState.instance, "rise", 0, RGB(0, 0, 255), &sound);
    HWND first = onlyPopup();
    ASSERT_NE(first, nullptr);
    SendMessageW(first, WM_COMMAND, IDC_SNOOZE_5, 0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(played, (std::vector<std::string>{"<stop>"}));
    played.clear();

    // A second early: nothing, and the next tick is armed for its moment.
    tickAt(chosen + 5 * 60000 - 1000);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(onlyPopup(), nullptr);
    expectArmed(1000);

    const ClockTime before = readLocalTime();
    tickAt(chosen + 5 * 60000);
    const ClockTime after = readLocalTime();
    EXPECT_EQ(played, playing("Z:\\rise.wav"));
    HWND again = onlyPopup();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(messageOf(again), L"rise");
    wchar_t date[128] = L"";
    GetDlgItemTextW(again, IDC_POPUP_DATE, date, 128);
    EXPECT_TRUE(date == testsupport::popupDateLine(before) || date == testsupport::popupDateLine(after))
        << "the date line of the moment it came back";
    EXPECT_EQ(waitingSnoozes.count, 0);

    // Once only; then snoozed again, from the new popup, with the same sound.
    played.clear();
    tickAt(chosen + 5 * 60000 + 1000);
    EXPECT_TRUE(played.empty());
    SendMessageW(again, WM_COMMAND, IDC_SNOOZE_10, 0);
    EXPECT_FALSE(IsWindow(again));
    ASSERT_EQ(waitingSnoozes.count, 1);
    EXPECT_EQ(waitingSnoozes.entries[0].since, fakeNow);
    EXPECT_EQ(waitingSnoozes.entries[0].waitMs, 10u * 60000);
    EXPECT_STREQ(waitingSnoozes.entries[0].sound, "Z:\\rise.wav");
    EXPECT_STREQ(waitingSnoozes.entries[0].message, "rise");
}

// A weekly alarm's minute change that finds the quick alarm and two snoozes
// due as well: the alarm now, then each of the others three seconds after
// the one before, the snoozes in the order they were chosen.
TEST_F(SnoozeTick, AlertsDueTogetherFollowThreeSecondsApart) {
    strcpy(liveSettings.ezaFile, "Z:\\quick.wav");
    strcpy(liveSettings.ezaMsg, "quick");
    for (int attempt = 0; attempt < 3; ++attempt) {
        played.clear();
        for (HWND w : popups()) DestroyWindow(w);
        waitingSnoozes = SnoozeList();
        const DWORD start = 5000000;
        ASSERT_TRUE(addSnooze(waitingSnoozes, start - 10 * 60000, 10, "Z:\\first.wav", 13, "first", 6));
        ASSERT_TRUE(addSnooze(waitingSnoozes, start - 5 * 60000, 5, "Z:\\second.wav", 14, "second", 7));
        appState.quickRemainingMs = 60000;
        appState.quickLastTick = start - 60000;
        const ClockTime now = readLocalTime();
        AlarmEntry& row = liveAlarms.entries[0];
        row = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute), "Z:\\weekly.wav",
                         "weekly"};
        appState.lastMinute = static_cast<uint16_t>((now.minute + 1) % 60);
        fakeNow = start;
        onTimer(window);
        if (readLocalTime().minute != now.minute) continue;  // the minute turned: again

        EXPECT_EQ(played, playing("Z:\\weekly.wav"));
        for (const char* next : {"Z:\\quick.wav", "Z:\\first.wav", "Z:\\second.wav"}) {
            SCOPED_TRACE(next);
            expectArmed(3000);
            played.clear();
            fakeNow += 2999;
            onTimer(window);
            EXPECT_TRUE(played.empty()) << "not before its three seconds";
            fakeNow += 1;
            onTimer(window);
            EXPECT_EQ(played, playing(next));
        }
        std::vector<std::wstring> messages;
        for (HWND w : popups()) messages.push_back(messageOf(w));
        std::sort(messages.begin(), messages.end());
        EXPECT_EQ(messages, (std::vector<std::wstring>{L"first", L"quick", L"second", L"weekly"}));
        EXPECT_EQ(waitingSnoozes.count, 0);
        return;
    }
    GTEST_SKIP() << "the minute kept turning";
}

// A weekly alarm goes off with nothing else waiting; a second later a snooze
// or the quick alarm is due. It waits until three seconds after the alarm,
// rather than cut the alarm's sound off after a second.
TEST_F(SnoozeTick, AnAlertDueASecondAfterAWeeklyAlarmWaitsForItsThreeSeconds) {
    strcpy(liveSettings.ezaFile, "Z:\\quick.wav");
    const struct {
        const char* what;
        bool quick;
        const char* sound;
    } cases[] = {{"a snooze", false, "Z:\\snooze.wav"}, {"the quick alarm", true, "Z:\\quick.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            played.clear();
            for (HWND w : popups()) DestroyWindow(w);
            waitingSnoozes = SnoozeList();
            appState.quickRemainingMs = 0;
            const DWORD start = 7000000;
            const ClockTime now = readLocalTime();
            liveAlarms.entries[0] = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour),
                                               static_cast<uint16_t>(now.minute), "Z:\\weekly.wav", "weekly"};
            appState.lastMinute = static_cast<uint16_t>((now.minute + 1) % 60);
            tickAt(start);
            if (readLocalTime().minute != now.minute) continue;  // the minute turned: again
            ASSERT_EQ(played, playing("Z:\\weekly.wav"));

            // Due at start + 1000.
            if (c.quick) {
                appState.quickRemainingMs = 1000;
                appState.quickLastTick = start;
            } else {
                ASSERT_TRUE(addSnooze(waitingSnoozes, start + 1000 - 5 * 60000, 5, c.sound, strlen(c.sound) + 1, "snooze", 7));
            }
            played.clear();
            tickAt(start + 1000);
            EXPECT_TRUE(played.empty()) << "the alarm's sound is not cut after a second";
            expectArmed(2000);
            tickAt(start + 2999);
            EXPECT_TRUE(played.empty());
            tickAt(start + 3000);
            EXPECT_EQ(played, playing(c.sound));
            done = true;
        }
        if (!done) GTEST_SKIP() << "the minute kept turning";
    }
}

}  // namespace

namespace {

// The sound calls with their flags, and the display requests, in one list.
std::vector<std::string> calls;
BOOL WINAPI recordSoundFlags(LPCWSTR wide, UINT flags) {
    calls.push_back(!wide ? "stop" : flags & SND_LOOP ? "loop" : "once");
    return TRUE;
}
EXECUTION_STATE WINAPI recordDisplay(EXECUTION_STATE state) {
    calls.push_back(state == ES_DISPLAY_REQUIRED ? "display" : "state " + std::to_string(state));
    return ES_SYSTEM_REQUIRED;
}
UINT waveDevicesNow = 1;
UINT WINAPI countWaveDevices() { return waveDevicesNow; }
UINT WINAPI noMidiDevices() { return 0; }

// The quick alarm going off at the counter's `at`, with a real wave file
// (only a file that can play loops).
struct RepeatTick : SnoozeTick {
    std::wstring wave;
    void SetUp() override {
        SnoozeTick::SetUp();
        calls.clear();
        waveDevicesNow = 1;
        winmmCalls.sndPlaySound = recordSoundFlags;
        winmmCalls.waveOutGetNumDevs = countWaveDevices;
        winmmCalls.midiOutGetNumDevs = noMidiDevices;
        tickCalls.setThreadExecutionState = recordDisplay;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wave = std::wstring(temp) + L"repeat_tick.wav";
        ASSERT_TRUE(testsupport::writeTestWave(wave.c_str(), 200));
        ASSERT_EQ(wideToCp932(wave.c_str(), liveSettings.ezaFile, sizeof liveSettings.ezaFile, Cp932Cut::Never),
                  Cp932Fit::Held);
        strcpy(liveSettings.ezaMsg, "quick");
    }
    void TearDown() override {
        stop(1, 0);
        SnoozeTick::TearDown();
        DeleteFileW(wave.c_str());
    }
    void quickAlarmAt(DWORD at) {
        appState.quickRemainingMs = 1000;
        appState.quickLastTick = at - 1000;
        tickAt(at);
    }
};

TEST_F(RepeatTick, AnAlertAsksOnceForTheDisplayAndCountsTheDevicesThen) {
    // Counted as none at the start; a headset has come since.
    appState.waveDevices = 0;
    quickAlarmAt(1000000);
    EXPECT_EQ(calls, (std::vector<std::string>{"display", "stop", "once"}))
        << "the display asked once (not continuously), then the sound on the device that came";
    EXPECT_NE(onlyPopup(), nullptr);

    // A device gone since: the next alert is silent, and makes no stale call.
    calls.clear();
    waveDevicesNow = 0;
    for (HWND w : popups()) DestroyWindow(w);
    quickAlarmAt(2000000);
    EXPECT_EQ(calls, (std::vector<std::string>{"display"}));
}

TEST_F(RepeatTick, UnansweredTheSoundStopsAtItsTimeAndThePopupStays) {
    liveSettings.repeat = 1;
    const DWORD T = 0xFFFF8000u;  // its minute runs across the counter's wrap
    quickAlarmAt(T);
    EXPECT_EQ(calls, (std::vector<std::string>{"display", "stop", "loop"}));
    HWND popup = onlyPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(soundRepeat.active);

    calls.clear();
    tickAt(T + 50000);
    EXPECT_TRUE(calls.empty()) << "it goes on for its minute";
    expectArmed(10000);
    tickAt(T + 60000);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
    EXPECT_FALSE(soundRepeat.active);
    EXPECT_TRUE(IsWindow(popup)) << "the popup stays";
    // Its OK now closes it without a sound to stop.
    calls.clear();
    SendMessageW(popup, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(calls.empty());
}

TEST_F(RepeatTick, EachAnswerSilencesARepeatingSound) {
    liveSettings.repeat = 5;
    const struct {
        const char* answer;
        std::function<void(HWND clock, HWND popup)> give;
    } answers[] = {
        {"OK", [](HWND, HWND popup) { SendMessageW(popup, WM_COMMAND, IDOK, 0); }},
        {"a snooze", [](HWND, HWND popup) { SendMessageW(popup, WM_COMMAND, IDC_SNOOZE_5, 0); }},
        {"the tray icon's left press", [](HWND clock, HWND) { onTrayCallback(clock, WM_LBUTTONDOWN); }},
        {"the silence of a menu request", [](HWND, HWND) { silenceSound(); }},
    };
    DWORD at = 1000000;
    for (const auto& a : answers) {
        for (HWND w : popups()) DestroyWindow(w);
        quickAlarmAt(at += 600000);
        HWND popup = onlyPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(soundRepeat.active) << a.answer;
        calls.clear();
        a.give(window, popup);
        EXPECT_EQ(calls, (std::vector<std::string>{"stop"})) << a.answer;
        EXPECT_FALSE(soundRepeat.active) << a.answer;
    }
}

TEST_F(RepeatTick, PlayedOnceOrAnotherAlertsTheSoundOutlivesAnOk) {
    // REPEAT 0: OK leaves the sound as it always has.
    quickAlarmAt(1000000);
    HWND once = onlyPopup();
    ASSERT_NE(once, nullptr);
    calls.clear();
    SendMessageW(once, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(IsWindow(once));
    EXPECT_TRUE(calls.empty());

    // A new alert replaces a repeating sound: the first popup's OK leaves the second's.
    liveSettings.repeat = 1;
    quickAlarmAt(2000000);
    HWND first = onlyPopup();
    ASSERT_NE(first, nullptr);
    quickAlarmAt(2030000);
    ASSERT_EQ(popups().size(), 2u);
    EXPECT_EQ(soundRepeat.startedAt, 2030000u) << "the new alert's minute counts anew";
    calls.clear();
    SendMessageW(first, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(soundRepeat.active);
    // The new one's own end, a minute after it began.
    tickAt(2030000 + 60000);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop"}));
}

}  // namespace
