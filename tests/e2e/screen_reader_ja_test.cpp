// The real Mirvane.exe as a screen reader and a keyboard user meet it: its
// name is the time the face shows while its title stays MIRVANE, an alarm
// popup is announced and named by its message and date line, and the first
// menu key after it opened brings it forward, silenced, with Enter on its OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/popup_date_line.h"
#include "common/local_time_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_layout.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/accessible_name_win32.h"
#include "support/capture_win32.h"
#include "support/keyboard_win32.h"

namespace {

const UINT TrayCallback = 0x8001;

// A start whose first tick and the checks after it stay in one minute, not minute 0.
ClockTime quietMinute() {
    for (;;) {
        const ClockTime t = readLocalTime();
        if (t.minute != 0 && t.second < 45) return t;
        Sleep(500);
    }
}

std::wstring timeText(const ClockTime& t, uint16_t mode) {
    char text[FaceTimeTextRoom];
    faceTimeText(text, sizeof text, t, mode);
    return e2e::toWide(text);
}

std::vector<HWND> alerts;
void CALLBACK recordAlert(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) alerts.push_back(window);
}

class ScreenReader : public e2e::ClockTest {
protected:
    // A folder whose alarm for this minute shows `message` and plays a long sound.
    std::string alarmFolder(const char* name, const char* message) {
        std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(testsupport::writeTestWave((dir + "long.wav").c_str(), 6000));
        const ClockTime now = readLocalTime();
        AlarmTable table = {};
        table.entries[0] = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute), {}, {}};
        snprintf(table.entries[0].soundFile, sizeof table.entries[0].soundFile, "%s", (dir + "long.wav").c_str());
        snprintf(table.entries[0].message, sizeof table.entries[0].message, "%s", message);
        unsigned char bytes[AlarmFileSize];
        writeAlarmBytes(table, bytes);
        EXPECT_TRUE(e2e::writeFile(dir + "alarm.dat", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes)));
        return dir;
    }
    bool soundStopped() {
        Sleep(800);
        const long long stopped = testsupport::captureSize();
        Sleep(1200);
        return testsupport::captureSize() == stopped && stopped < 8000 * 4;
    }
};

TEST_F(ScreenReader, TheClocksNameIsTheTimeOfItsFaceInBothModes) {
    for (const char* mode : {"MODE=1", "MODE=0"}) {
        SCOPED_TRACE(mode);
        const uint16_t m = mode[5] == '1' ? 1 : 0;
        const ClockTime before = quietMinute();
        std::string dir = e2e::freshFolder("screen_reader_name");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({mode})));
        ASSERT_TRUE(start(dir));
        settle();
        const std::wstring client = testsupport::accessibleName(clock.window, OBJID_CLIENT);
        const std::wstring self = testsupport::accessibleName(clock.window, OBJID_WINDOW);
        const ClockTime after = readLocalTime();
        EXPECT_TRUE(client == timeText(before, m) || client == timeText(after, m)) << e2e::toCp932(client);
        EXPECT_EQ(self, client);
        EXPECT_EQ(e2e::wideTextOf(clock.window), L"MIRVANE") << "the title stays";
        EXPECT_EQ(closeAndWait(), 0);
    }
}

TEST_F(ScreenReader, APopupIsAnnouncedNamedAndReachedByTheFirstMenuKey) {
    struct {
        const char* how;
        std::vector<LPARAM> trayCallbacks;  // none: Shift+F10 on the clock
    } cases[] = {
        {"Shift+F10 on the clock", {}},
        {"Enter on the tray icon, sent twice", {NIN_KEYSELECT, NIN_KEYSELECT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const ClockTime now = quietMinute();
        std::string dir = alarmFolder("screen_reader_popup", "会議の時間");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=300", "Y=200", "GDIP=0"})));
        alerts.clear();
        testsupport::resetCapture();
        HWINEVENTHOOK hook = nullptr;
        ASSERT_TRUE(start(dir));
        hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, recordAlert,
                               clock.process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        HWND popup = waitFor("#32770", nullptr, 5000);
        ASSERT_TRUE(popup) << "the alarm's popup right after start";
        testsupport::pumpMessages(300);
        if (hook) UnhookWinEvent(hook);
        EXPECT_EQ(alerts, std::vector<HWND>{popup}) << "announced once as an alert";
        EXPECT_EQ(testsupport::accessibleName(popup, OBJID_CLIENT), L"会議の時間 " + testsupport::popupDateLine(now));
        EXPECT_NE(GetForegroundWindow(), popup) << "it took no keyboard";
        const DWORD started = GetTickCount();
        while (testsupport::captureSize() <= 0 && GetTickCount() - started < 5000) Sleep(50);
        ASSERT_GT(testsupport::captureSize(), 0) << "the alarm did not sound";

        if (c.trayCallbacks.empty()) PostMessageW(clock.window, WM_CONTEXTMENU, 0, -1);
        for (LPARAM m : c.trayCallbacks) PostMessageW(clock.window, TrayCallback, 1, m);
        EXPECT_TRUE(e2e::waitForeground(popup)) << "not brought forward";
        EXPECT_TRUE(soundStopped()) << "the sound went on";
        EXPECT_FALSE(waitFor("#32768", nullptr, 500)) << "the menu opened";
        testsupport::pressKeys({VK_RETURN});
        EXPECT_TRUE(gone(popup, 3000)) << "Enter did not press its OK";

        // No popup waits: the menu.
        PostMessageW(clock.window, WM_CONTEXTMENU, 0, -1);
        HWND menu = waitFor("#32768", nullptr, 5000);
        EXPECT_TRUE(menu) << "a later press opens the menu";
        if (menu) PostMessageW(clock.window, WM_CANCELMODE, 0, 0);
        EXPECT_EQ(closeAndWait(), 0);
    }
}

}  // namespace
