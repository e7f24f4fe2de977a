// The real Mirvane.exe's alarm popup read as the user reads it: the same
// Japanese at every system code page, from an alarm file that the clock
// leaves as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "alerts/popup_date_line.h"
#include "common/local_time_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"

namespace {

// A control's text across processes, in UTF-16.
std::wstring wideTextOf(HWND control) {
    wchar_t text[256] = L"";
    SendMessageTimeoutW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    return text;
}

// A minute whose alarm the first tick after a start still finds (the tick
// comes a second after start), and not minute 0 (no minute change then).
ClockTime safeMinute() {
    for (;;) {
        ClockTime t = readLocalTime();
        if (t.minute != 0 && t.second < 40) return t;
        Sleep(500);
    }
}

class PopupText : public e2e::ClockTest {};

TEST_F(PopupText, TheAlarmsLinesReadTheSameAtEveryCodePage) {
    const ClockTime now = safeMinute();
    std::string dir = e2e::freshFolder("popup_text");
    // On every day at this minute, without a sound. 表 and ソ end in the byte
    // of a backslash; ｱｲｳ are single bytes.
    AlarmTable table = {};
    table.entries[9] = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute), "",
                                  "表示のソート ｱｲｳ"};
    unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    const std::string alarmFile(reinterpret_cast<const char*>(bytes), sizeof bytes);
    ASSERT_TRUE(e2e::writeFile(dir + "alarm.dat", alarmFile));
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"GDIP=0"})));
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(IsWindowUnicode(clock.window));

    HWND popup = waitFor("#32770", "", 5000);
    ASSERT_NE(popup, nullptr) << "the alarm's popup right after start";
    EXPECT_TRUE(IsWindowUnicode(popup));
    EXPECT_EQ(wideTextOf(GetDlgItem(popup, IDC_POPUP_MESSAGE)), L"表示のソート ｱｲｳ");
    EXPECT_EQ(wideTextOf(GetDlgItem(popup, IDC_POPUP_DATE)), testsupport::popupDateLine(now));

    PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(gone(popup));
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "alarm.dat"), alarmFile) << "the alarm file as it was, byte for byte";
}

}  // namespace
