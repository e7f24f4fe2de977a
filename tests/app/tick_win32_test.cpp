// The tick handler in-process: what a minute change does to the tray tip, the
// face, the tray icon, the sounds, the popups and the settings file, and the
// quick alarm going off.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "alerts/popup_date_line.h"
#include "alerts/popup_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/tick.h"
#include "app/tick_win32.h"
#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "desktop/user_state_win32.h"
#include "face/face_win32.h"
#include "store/alarms.h"
#include "store/settings.h"
#include "support/window_win32.h"

namespace {

// CP932 paths in the order the sound calls came. A call with a null path leaves no entry.
std::vector<std::string> played;
// One entry for each NIM_MODIFY call, holding the tip text it carried.
std::vector<std::wstring> trayTips;
// The sound starts and the popups opened, in one list so that their order shows.
std::vector<std::string> alerts;

// Stands in for sndPlaySound, so the tests make no noise. TRUE tells the caller that the sound
// started, although the Z: files need not exist.
BOOL WINAPI recordSound(LPCWSTR wide, UINT) {
    char path[MAX_PATH] = "";
    if (wide) {
        wideToCp932(wide, path, sizeof path, Cp932Cut::Never);
        played.push_back(path);
        alerts.push_back(std::string("play ") + path);
    }
    return TRUE;
}
// Every showAlarmPopup starts by reading the cursor.
BOOL WINAPI recordPopupCursor(LPPOINT point) {
    alerts.push_back("popup");
    // The real position is passed on, so the popup code still gets a usable point.
    return GetCursorPos(point);
}
BOOL WINAPI recordTray(DWORD message, PNOTIFYICONDATAW data) {
    // Other tray messages also succeed but are not listed, so the counts in the tests stand for
    // changes to an existing icon.
    if (message == NIM_MODIFY) trayTips.push_back(data->szTip);
    return TRUE;
}

// The tip as the user reads it, whatever the system's code page.
std::wstring tipAt(const ClockTime& t) {
    // The hour runs from 0 to 11 without padding and the minute has two digits: 12:05 gives "0:05"
    // and 19:30 gives "7:30", with the half-day name telling them apart.
    return std::to_wstring(t.month) + L"/" + std::to_wstring(t.day) + L"/" + testsupport::dayName(t.dayOfWeek) + L" " +
           testsupport::halfDayName(t.hour) + L" " + std::to_wstring(t.hour % 12) + L":" +
           (t.minute < 10 ? L"0" : L"") + std::to_wstring(t.minute);
}

// The shell's answer as a test sets it, and how often it was asked.
struct ShellAnswer {
    int state;
    HRESULT result;
    int asked;
};
ShellAnswer shellAnswer;
HRESULT WINAPI answerUserState(int* state) {
    ++shellAnswer.asked;
    *state = shellAnswer.state;
    return shellAnswer.result;
}
QueryUserStateFn findAnswer() { return answerUserState; }
QueryUserStateFn findNothing() { return nullptr; }

// EnumThreadWindows callback. `param` points to a pair: the owner to look for and the list that
// receives the windows it owns. Returning TRUE keeps the enumeration going to the last window.
BOOL CALLBACK collectOwned(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(param);
    if (GetWindow(window, GW_OWNER) == found->first) found->second.push_back(window);
    return TRUE;
}

struct TickHandlerTest : ::testing::Test {
    HWND window = nullptr;
    HDC surface = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    AppState savedState;
    ClockSettings savedSettings;
    AlarmTable savedAlarms;
    char iniPath[MAX_PATH];

    void SetUp() override {
        savedState = appState;
        savedSettings = liveSettings;
        savedAlarms = liveAlarms;
        played.clear();
        trayTips.clear();
        alerts.clear();
        winmmCalls.sndPlaySound = recordSound;
        popupCursor.getCursorPos = recordPopupCursor;
        clockShell.shellNotifyIcon = recordTray;

        window = testsupport::makePlainWindow(0, WS_POPUP, 40, 50, 53, 24);
        ASSERT_NE(window, nullptr);
        // Shown, so that its update region tells whether the tick invalidated it.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ValidateRect(window, nullptr);
        surface = CreateCompatibleDC(nullptr);
        HDC screen = GetDC(nullptr);
        bitmap = CreateCompatibleBitmap(screen, 159, 72);
        ReleaseDC(nullptr, screen);
        oldBitmap = SelectObject(surface, bitmap);

        GetTempPathA(MAX_PATH, iniPath);
        strcat(iniPath, "tick_handler.ini");
        DeleteFileA(iniPath);

        memset(&appState, 0, sizeof appState);
        appState.instance = GetModuleHandleA(nullptr);
        appState.waveDevices = 1;
        appState.faceSurface = surface;
        appState.baseRegion = buildBaseRegion(surface, 1, Opaque);
        cp932ToWide(iniPath, sizeof iniPath, appState.iniPath, MAX_PATH);
        wcscpy(appState.trayData.szTip, L"MIRVANE");

        memset(&liveSettings, 0, sizeof liveSettings);
        liveSettings.size = 1;
        liveSettings.mode = 1;
        liveSettings.strColor = RGB(255, 255, 0);
        liveSettings.taskTray = 1;
        liveSettings.msgColor = RGB(0, 0, 255);
        memset(&liveAlarms, 0, sizeof liveAlarms);
    }
    void TearDown() override {
        std::pair<HWND, std::vector<HWND>> found{window, {}};
        EnumThreadWindows(GetCurrentThreadId(), collectOwned, reinterpret_cast<LPARAM>(&found));
        for (HWND w : found.second) DestroyWindow(w);
        DestroyWindow(window);
        if (appState.baseRegion) DeleteObject(appState.baseRegion);
        SelectObject(surface, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(surface);
        DeleteFileA(iniPath);
        winmmCalls = winmmCallsDefaults;
        popupCursor = popupCursorDefaults;
        clockShell = clockShellDefaults;
        userStateCalls = userStateCallsDefaults;
        appState = savedState;
        liveSettings = savedSettings;
        liveAlarms = savedAlarms;
    }
    std::vector<HWND> popups() {
        std::pair<HWND, std::vector<HWND>> found{window, {}};
        EnumThreadWindows(GetCurrentThreadId(), collectOwned, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    // One tick at a minute other than the last one seen. Repeats when the
    // minute turns over while it runs, so that `now` is the tick's minute.
    // `prepare` sets up what depends on the minute, again at each repeat.
    ClockTime minuteChangeTick(const std::function<void(const ClockTime&)>& prepare = nullptr) {
        for (;;) {
            ClockTime before = readLocalTime();
            if (prepare) prepare(before);
            appState.lastMinute = static_cast<uint16_t>((before.minute + 1) % 60);
            onTimer(window);
            ClockTime after = readLocalTime();
            if (after.minute == before.minute) return before;
            played.clear();
            trayTips.clear();
            alerts.clear();
            for (HWND w : popups()) DestroyWindow(w);
        }
    }
    void alarmNow(int row, const ClockTime& now, const char* sound, const char* message) {
        AlarmEntry& e = liveAlarms.entries[row];
        e.enabled = 1;
        e.weekday = 7;
        e.hour = static_cast<uint16_t>(now.hour);
        e.minute = static_cast<uint16_t>(now.minute);
        strcpy(e.soundFile, sound);
        strcpy(e.message, message);
    }
};

TEST_F(TickHandlerTest, MinuteChangeWritesTheTipRedrawsAndRepaints) {
    ClockTime now = minuteChangeTick();
    EXPECT_EQ(std::wstring(appState.trayData.szTip), tipAt(now));
    ASSERT_EQ(trayTips.size(), 1u);
    EXPECT_EQ(trayTips[0], tipAt(now));
    EXPECT_EQ(appState.lastMinute, now.minute);
    EXPECT_NE(appState.windowRegion, nullptr) << "the face was rendered and the window shaped";
    RECT dirty;
    EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE));
    EXPECT_EQ(dirty.right - dirty.left, 53);

    // The rest of the minute leaves the tip and the icon alone.
    ValidateRect(window, nullptr);
    // A marker text: had the second tick rewritten the tip with the same time, a comparison with
    // the old tip would not show it.
    wcscpy(appState.trayData.szTip, L"unchanged");
    // Skipped when the minute has already turned, since a new tip and a repaint would then be
    // right.
    if (readLocalTime().minute == now.minute) {
        onTimer(window);
        EXPECT_EQ(std::wstring(appState.trayData.szTip), L"unchanged");
        EXPECT_EQ(trayTips.size(), 1u);
        EXPECT_FALSE(GetUpdateRect(window, &dirty, FALSE));
    }
}

TEST_F(TickHandlerTest, HiddenClockIsNotRenderedButStillInvalidated) {
    // The setting alone: the test window stays on screen to show its update region.
    liveSettings.hide = 1;
    appState.trayIconShown = true;
    minuteChangeTick();
    EXPECT_EQ(appState.windowRegion, nullptr);
    EXPECT_EQ(trayTips.size(), 1u) << "the icon gets its tip";
    RECT dirty;
    EXPECT_TRUE(GetUpdateRect(window, &dirty, FALSE));

    // The shell refused the icon, so the clock stays on the screen, keeping time.
    appState.trayIconShown = false;
    minuteChangeTick();
    EXPECT_NE(appState.windowRegion, nullptr) << "the face was rendered";
}

TEST_F(TickHandlerTest, WithoutTheIconTheTipIsStillBuilt) {
    liveSettings.hide = 1;
    liveSettings.taskTray = 0;
    minuteChangeTick();
    EXPECT_TRUE(trayTips.empty()) << "no icon, no tray call";
    EXPECT_NE(std::wstring(appState.trayData.szTip), L"MIRVANE") << "the tip is built even without the icon";
}

TEST_F(TickHandlerTest, AlarmPlaysAndOpensItsPopup) {
    liveSettings.signal = 1;  // would chime every minute
    strcpy(liveSettings.signalFile, "Z:\\chime.wav");
    // Both rows are due in the same minute and the lower one wins, so neither the sound nor the
    // message of row 4 may appear.
    minuteChangeTick([this](const ClockTime& now) {
        alarmNow(3, now, "Z:\\alarm.wav", "rise");
        alarmNow(4, now, "Z:\\later.wav", "later");
    });
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], "Z:\\alarm.wav");
    EXPECT_EQ(alerts, (std::vector<std::string>{"play Z:\\alarm.wav", "popup"})) << "the sound starts first";
    std::vector<HWND> open = popups();
    ASSERT_EQ(open.size(), 1u);
    char text[80];
    GetDlgItemTextA(open[0], 1023, text, sizeof text);
    EXPECT_STREQ(text, "rise");
}

TEST_F(TickHandlerTest, ChimeWithoutAlarmHasNoPopup) {
    liveSettings.signal = 1;
    strcpy(liveSettings.signalFile, "Z:\\chime.wav");
    minuteChangeTick();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], "Z:\\chime.wav");
    EXPECT_TRUE(popups().empty());
}

// QUIETFULL through the shell's seam (Wine's shell always answers that it
// accepts notifications): each answer, a failed call and a system without it.
TEST_F(TickHandlerTest, QuietFullKeepsTheChimeQuietWhileTheShellSaysTheUserPresents) {
    liveSettings.signal = 1;
    liveSettings.quietFull = 1;
    strcpy(liveSettings.signalFile, "Z:\\chime.wav");
    const struct {
        const char* what;
        QueryUserStateFn (*find)();
        int state;
        HRESULT result;
        bool rings;
    } cases[] = {
        {"busy", findAnswer, 2, S_OK, false},
        {"Direct3D full screen", findAnswer, 3, S_OK, false},
        {"presentation", findAnswer, 4, S_OK, false},
        {"accepts notifications", findAnswer, 5, S_OK, true},
        {"not present", findAnswer, 1, S_OK, true},
        {"quiet time", findAnswer, 6, S_OK, true},
        {"a Store app", findAnswer, 7, S_OK, true},
        {"a failed call", findAnswer, 4, E_FAIL, true},
        {"no such call", findNothing, 0, S_OK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        userStateCalls.find = c.find;
        shellAnswer = ShellAnswer{c.state, c.result, 0};
        played.clear();
        minuteChangeTick([](const ClockTime&) {
            played.clear();
            shellAnswer.asked = 0;
        });
        EXPECT_EQ(played.size(), c.rings ? 1u : 0u);
        EXPECT_EQ(shellAnswer.asked, c.find == findAnswer ? 1 : 0);
    }
    // QUIETFULL off: the shell is not asked, the chime rings.
    liveSettings.quietFull = 0;
    userStateCalls.find = findAnswer;
    shellAnswer = ShellAnswer{4, S_OK, 0};
    minuteChangeTick([](const ClockTime&) {
        played.clear();
        shellAnswer.asked = 0;
    });
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(shellAnswer.asked, 0);
}

// The platform's own function is found by its name and answers.
TEST(ShellUserState, TheSystemsCallIsFoundAndAnswers) {
    const QueryUserStateFn query = userStateCallsDefaults.find();
    ASSERT_NE(query, nullptr);
    int state = 0;
    EXPECT_EQ(query(&state), S_OK);
    EXPECT_GE(state, 1);
    EXPECT_LE(state, 7);
    EXPECT_EQ(shellUserState(), state);
}

TEST_F(TickHandlerTest, MovedWindowSavesItsPosition) {
    appState.moved = true;
    minuteChangeTick();
    EXPECT_FALSE(appState.moved);
    EXPECT_EQ(liveSettings.x, 40);
    EXPECT_EQ(liveSettings.y, 50);
    char value[16];
    // The default "none" would come back if the key had not been written, so the file is checked
    // apart from the settings in memory.
    GetPrivateProfileStringA("GENERAL", "X", "none", value, sizeof value, iniPath);
    EXPECT_STREQ(value, "40");
    GetPrivateProfileStringA("GENERAL", "Y", "none", value, sizeof value, iniPath);
    EXPECT_STREQ(value, "50");
}

TEST_F(TickHandlerTest, NothingMovedNothingSaved) {
    minuteChangeTick();
    EXPECT_EQ(GetFileAttributesA(iniPath), INVALID_FILE_ATTRIBUTES);
}

TEST_F(TickHandlerTest, QuickAlarmGoesOffWithAnUnterminatedMessage) {
    strcpy(liveSettings.ezaFile, "Z:\\quick.wav");
    memset(liveSettings.ezaMsg, 'Q', sizeof liveSettings.ezaMsg);  // no terminator
    liveSettings.gdip = 0;
    // Marks the current minute as seen, so the tick has just the countdown to deal with.
    appState.lastMinute = static_cast<uint16_t>(readLocalTime().minute);
    appState.quickRemainingMs = 5000;
    appState.quickLastTick = timeGetTime() - 1000;
    onTimer(window);
    EXPECT_TRUE(played.empty());
    // One second of the 5000 ms has passed, which leaves 4000 less the few milliseconds between
    // setting the value and the tick reading the time.
    EXPECT_GT(appState.quickRemainingMs, 3000u);
    EXPECT_LE(appState.quickRemainingMs, 4000u);

    // Moves the last update back by all that remains, so the next tick finds the countdown used up
    // without any waiting.
    appState.quickLastTick = timeGetTime() - appState.quickRemainingMs;
    onTimer(window);
    EXPECT_EQ(appState.quickRemainingMs, 0u);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "Z:\\quick.wav");
    std::vector<HWND> open = popups();
    ASSERT_EQ(open.size(), 1u);
    char text[100];
    GetDlgItemTextA(open[0], 1023, text, sizeof text);
    // The buffer has room for more than 64 characters, so text read from beyond the field would
    // show up here.
    EXPECT_EQ(std::string(text), std::string(64, 'Q'));
}

// A weekly alarm and the quick alarm due on the same tick: the quick alarm
// waits three seconds from that tick, however old its last update was.
TEST_F(TickHandlerTest, QuickAlarmDueWithAWeeklyAlarmGoesOffThreeSecondsAfterIt) {
    strcpy(liveSettings.ezaFile, "Z:\\quick.wav");
    strcpy(liveSettings.ezaMsg, "tea");
    DWORD alarmAt = 0;
    minuteChangeTick([&](const ClockTime& now) {
        alarmNow(2, now, "Z:\\alarm.wav", "rise");
        // Armed a minute ago and due now, as the minute's tick finds it.
        appState.quickRemainingMs = 60000;
        // If the three-second wait were counted from this old update, the minute already gone by
        // would use it up and the quick alarm would sound on the next tick.
        appState.quickLastTick = timeGetTime() - 60000;
        alarmAt = GetTickCount();
    });
    ASSERT_EQ(played, (std::vector<std::string>{"Z:\\alarm.wav"}));
    ASSERT_NE(appState.quickRemainingMs, 0u) << "put off, not fired";
    DWORD quickAt = 0;
    // The weekly alarm is the first entry in `played`, so a second one marks the quick alarm. The
    // unsigned difference stays right when GetTickCount wraps, and six seconds bound the wait.
    while (GetTickCount() - alarmAt < 6000 && !quickAt) {
        Sleep(50);
        onTimer(window);
        if (played.size() > 1) quickAt = GetTickCount();
    }
    ASSERT_NE(quickAt, 0u) << "the quick alarm never went off";
    EXPECT_EQ(played.back(), "Z:\\quick.wav");
    // Half a second either way allows for the 50 ms polling and the coarse steps of GetTickCount.
    EXPECT_GE(quickAt - alarmAt, 2500u);
    EXPECT_LE(quickAt - alarmAt, 3500u);
}

// The millisecond counter the tick reads, moved by the test alone.
DWORD fakeMs = 0;
DWORD WINAPI fakeTime() { return fakeMs; }

// The quick alarm's line under the tip handed to the shell: at once when
// armed, counted down at the minute change, gone when it goes off.
TEST_F(TickHandlerTest, TipCarriesTheQuickAlarmFromArmingToItsEnd) {
    // TearDown restores the real counter along with the other winmm calls.
    winmmCalls.timeGetTime = fakeTime;
    strcpy(liveSettings.ezaFile, "Z:\\quick.wav");
    ClockTime now = minuteChangeTick();
    const std::wstring timeLine = tipAt(now);
    ASSERT_EQ(trayTips, std::vector<std::wstring>{timeLine});

    // The dialog's OK arms and runs a tick at once.
    fakeMs = 10000;
    appState.quickRemainingMs = 300000;
    appState.quickLastTick = fakeMs;
    onTimer(window);
    ASSERT_EQ(trayTips.size(), 2u);
    EXPECT_EQ(trayTips[1], timeLine + L"\n簡易アラーム あと 5 分");
    EXPECT_EQ(std::wstring(appState.trayData.szTip), trayTips[1]);
    // 299000 ms remain, which still rounds up to 5 minutes.
    fakeMs += 1000;
    onTimer(window);
    if (readLocalTime().minute == now.minute) EXPECT_EQ(trayTips.size(), 2u) << "still 5 minutes: no new tip";

    // 200000 ms after arming, 100000 remain: 1 minute 40 seconds, shown rounded up as 2.
    fakeMs = 10000 + 200000;
    trayTips.clear();
    now = minuteChangeTick();
    ASSERT_EQ(trayTips.size(), 1u);
    EXPECT_EQ(trayTips[0], tipAt(now) + L"\n簡易アラーム あと 2 分");

    // Exactly the armed 300000 ms have passed, so nothing remains and the alarm is due on this
    // tick.
    fakeMs = 10000 + 300000;
    trayTips.clear();
    onTimer(window);
    EXPECT_EQ(played, std::vector<std::string>{"Z:\\quick.wav"});
    ASSERT_EQ(trayTips.size(), 1u);
    EXPECT_EQ(trayTips[0], tipAt(readLocalTime())) << "the line is gone with the countdown";
}

// Zero is how SetTimer reports failure.
UINT_PTR WINAPI refuseTimer(HWND, UINT_PTR, UINT, TIMERPROC) { return 0; }
std::vector<UINT> armedDelays;
// Returns the id as a successful SetTimer would, but starts no real timer.
UINT_PTR WINAPI recordTimer(HWND, UINT_PTR id, UINT elapse, TIMERPROC) {
    armedDelays.push_back(elapse);
    return id;
}

TEST_F(TickHandlerTest, ARefusedReArmKeepsTheTimerAndTheNextTickTriesAgain) {
    appState.timerId = ClockTimerId;
    tickCalls.setTimer = refuseTimer;
    onTimer(window);
    EXPECT_EQ(appState.timerId, static_cast<UINT_PTR>(ClockTimerId)) << "the timer that runs goes on";
    armedDelays.clear();
    tickCalls.setTimer = recordTimer;
    onTimer(window);
    // Put back before the first ASSERT, which would leave the test on failure; TearDown does not
    // restore these calls.
    tickCalls = tickCallsDefaults;
    ASSERT_EQ(armedDelays.size(), 1u) << "the next tick re-arms";
    // The next minute change is at most 60000 ms away, and the margin is added on top.
    EXPECT_LE(armedDelays[0], 60000u + TickMarginMs);
    EXPECT_EQ(appState.timerId, static_cast<UINT_PTR>(ClockTimerId));
}

}  // namespace
