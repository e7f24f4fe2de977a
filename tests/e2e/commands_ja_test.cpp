// The real Mirvane.exe answering its user: the context menu from a right-click
// and from the tray icon, sounds stopped by both, hiding for now, the two
// resets, the settings sheet's visibility cases, the quick alarm, screen-saver
// suppression and exit, all through the clock's own window, dialogs and
// message boxes.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/text_win32.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/capture_win32.h"
#include "support/keyboard_win32.h"

namespace {

const UINT TrayCallback = 0x8001;
using e2e::textOf;

class Commands : public e2e::ClockTest {
protected:
    // A press of the left button somewhere else on the screen.
    static void clickAt(int x, int y) {
        SetCursorPos(x, y);
        Sleep(50);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        Sleep(50);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    }
};

TEST_F(Commands, MenuOpensFromARightClickAndFromTheTrayAndClosesOnAClickElsewhere) {
    std::string dir = e2e::freshFolder("menu");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=300", "Y=300"})));
    ASSERT_TRUE(start(dir));
    struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } opens[] = {
        {"right-click on the clock", WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(310, 310)},
        {"right-click on the tray icon", TrayCallback, 1, WM_RBUTTONDOWN},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.how);
        SetCursorPos(320, 320);
        PostMessageW(clock.window, o.message, o.wParam, o.lParam);
        HWND menu = waitFor("#32768", nullptr);
        ASSERT_TRUE(menu) << "no menu";
        RECT r;
        GetWindowRect(menu, &r);
        EXPECT_EQ(r.left, 320) << "at the cursor";
        EXPECT_EQ(r.top, 320);
        // The menu shows a moment before its loop takes the mouse; a click
        // in that moment is lost, so a busy machine gets a second one.
        bool closed = false;
        for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
            clickAt(900, 700);
            closed = gone(menu, 3000);
        }
        EXPECT_TRUE(closed) << "the menu stayed after a click elsewhere";
    }
    EXPECT_EQ(closeAndWait(), 0);
}

// Waits until the alarm's minute will last while its sound begins and is stopped.
void waitForAQuietMinute() {
    for (;;) {
        SYSTEMTIME t;
        GetLocalTime(&t);
        if (t.wSecond < 45 && t.wMinute != 0) return;
        Sleep(500);
    }
}

// A folder whose alarm for this minute plays a long sound right after start.
std::string ringingFolder(const char* name) {
    std::string dir = e2e::freshFolder(name);
    EXPECT_TRUE(testsupport::writeTestWave((dir + "long.wav").c_str(), 6000));
    SYSTEMTIME now;
    GetLocalTime(&now);
    AlarmTable table = {};
    table.entries[0] = AlarmEntry{1, 7, now.wHour, now.wMinute, {}, {}};
    snprintf(table.entries[0].soundFile, sizeof table.entries[0].soundFile, "%s", (dir + "long.wav").c_str());
    EXPECT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
    return dir;
}

TEST_F(Commands, RightClickAndTrayPressStopTheAlarmSound) {
    struct {
        const char* how;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } presses[] = {
        {"right-click", WM_NCRBUTTONDOWN, HTCAPTION, 0},
        {"tray press", TrayCallback, 1, WM_LBUTTONDOWN},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.how);
        waitForAQuietMinute();
        std::string dir = ringingFolder("ringing");
        testsupport::resetCapture();
        ASSERT_TRUE(start(dir));
        DWORD started = GetTickCount();
        while (testsupport::captureSize() <= 0 && GetTickCount() - started < 5000) Sleep(50);
        ASSERT_GT(testsupport::captureSize(), 0) << "the alarm did not sound";
        Sleep(300);
        PostMessageW(clock.window, p.message, p.wParam, p.lParam);
        Sleep(800);
        long long stopped = testsupport::captureSize();
        Sleep(1500);
        EXPECT_EQ(testsupport::captureSize(), stopped) << "the sound went on";
        EXPECT_LT(stopped, 8000 * 4) << "far less than the six seconds";
        // Whatever the press opened (the right-click's menu) is closed by the exit.
        HWND menu = waitFor("#32768", nullptr, 500);
        if (menu) PostMessageW(clock.window, WM_CANCELMODE, 0, 0);
        EXPECT_EQ(closeAndWait(), 0);
    }
}

// The menu keys on the clock, once it has the focus from a click: the menu
// opens at the clock's top-left corner, not at the cursor, and the ringing
// alarm falls silent first, as with a right-click.
TEST_F(Commands, MenuKeysOnTheClockOpenTheMenuAtItsCornerAndSilenceTheAlarm) {
    struct {
        const char* keys;
        std::initializer_list<WORD> press;
    } cases[] = {{"Shift+F10", {VK_SHIFT, VK_F10}}, {"Apps", {VK_APPS}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        waitForAQuietMinute();
        std::string dir = ringingFolder("menu_keys");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=300", "Y=200"})));
        testsupport::resetCapture();
        ASSERT_TRUE(start(dir));
        DWORD started = GetTickCount();
        while (testsupport::captureSize() <= 0 && GetTickCount() - started < 5000) Sleep(50);
        ASSERT_GT(testsupport::captureSize(), 0) << "the alarm did not sound";
        // A left click gives the clock the focus and leaves the sound alone.
        clickAt(310, 210);
        ASSERT_TRUE(e2e::waitForeground(clock.window)) << "the click did not give the clock the focus";
        SetCursorPos(700, 600);
        testsupport::pressKeys(c.press);
        HWND menu = waitFor("#32768", nullptr, 5000);
        ASSERT_TRUE(menu) << "no menu";
        RECT r;
        GetWindowRect(menu, &r);
        EXPECT_EQ(r.left, 300) << "at the clock's corner";
        EXPECT_EQ(r.top, 200);
        Sleep(300);
        long long stopped = testsupport::captureSize();
        Sleep(1500);
        EXPECT_EQ(testsupport::captureSize(), stopped) << "the sound went on";
        EXPECT_LT(stopped, 8000 * 4) << "far less than the six seconds";
        testsupport::pressKeys({VK_ESCAPE});
        EXPECT_TRUE(gone(menu, 3000)) << "Esc leaves the menu";
        EXPECT_EQ(closeAndWait(), 0);
    }
}

// The tray icon's keyboard and the shell's version 3 messages, as posted
// callbacks (Wine's tray takes no keyboard focus): each action opens the
// menu at the cursor once, and Esc closes it for good.
TEST_F(Commands, TrayCallbacksOfTheKeyboardOpenTheMenuOnce) {
    std::string dir = e2e::freshFolder("tray_keys");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=300", "Y=300"})));
    ASSERT_TRUE(start(dir));
    struct {
        const char* action;
        std::vector<LPARAM> callbacks;
    } cases[] = {
        {"Enter on the icon, sent twice", {NIN_KEYSELECT, NIN_KEYSELECT}},
        {"Shift+F10 on the icon", {WM_CONTEXTMENU}},
        {"a right-click with the shell's request after it", {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        SetCursorPos(420, 330);
        for (LPARAM m : c.callbacks) PostMessageW(clock.window, TrayCallback, 1, m);
        HWND menu = waitFor("#32768", nullptr, 5000);
        ASSERT_TRUE(menu) << "no menu";
        RECT r;
        GetWindowRect(menu, &r);
        EXPECT_EQ(r.left, 420) << "at the cursor, as the right button opens it";
        EXPECT_EQ(r.top, 330);
        // The menu has the keyboard; Esc leaves it.
        Sleep(300);
        testsupport::pressKeys({VK_ESCAPE});
        ASSERT_TRUE(gone(menu, 3000));
        settle();
        EXPECT_FALSE(waitFor("#32768", nullptr, 1000)) << "a second menu for the same action";
    }
    // A left click's selection opens nothing.
    for (LPARAM m : {LPARAM(WM_LBUTTONDOWN), LPARAM(WM_LBUTTONUP), LPARAM(NIN_SELECT)})
        PostMessageW(clock.window, TrayCallback, 1, m);
    settle();
    EXPECT_FALSE(waitFor("#32768", nullptr, 1000));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Commands, HideForNowKeepsSizeAndPlace) {
    std::string dir = e2e::freshFolder("hide_for_now");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=200", "Y=120", "SIZE=3"})));
    ASSERT_TRUE(start(dir));
    RECT before = rect();
    command(IDC_CMD_TEMP_HIDE);
    EXPECT_TRUE(gone(clock.window));
    command(IDC_CMD_TEMP_HIDE);
    EXPECT_TRUE(shown(clock.window));
    RECT after = rect();
    EXPECT_TRUE(EqualRect(&before, &after));

    // Dragged, then hidden and shown again within the minute: it stays where it was put.
    SetWindowPos(clock.window, nullptr, 260, 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle();
    command(IDC_CMD_TEMP_HIDE);
    EXPECT_TRUE(gone(clock.window));
    command(IDC_CMD_TEMP_HIDE);
    EXPECT_TRUE(shown(clock.window));
    settle();
    EXPECT_EQ(rect().left, 260);
    EXPECT_EQ(rect().top, 170);
    EXPECT_EQ(closeAndWait(), 0);

    // Without the tray icon it does nothing.
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"TASKTRAY=0"})));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_TEMP_HIDE);
    settle();
    EXPECT_TRUE(IsWindowVisible(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Commands, ResetsAskFirst) {
    std::string dir = e2e::freshFolder("resets");
    const std::string custom = e2e::iniText({"X=150", "Y=90", "SIZE=3", "TRANSPARENT=0", "SIGNAL=15", "TOP=0"});
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", custom));
    AlarmTable table = {};
    table.entries[3] = AlarmEntry{1, 2, 7, 30, "C:\\a.wav", "wake"};
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
    const std::string alarms = e2e::readFile(dir + "alarm.dat");
    ASSERT_TRUE(start(dir));

    struct {
        UINT command;
        const char* question;
    } resets[] = {{IDC_CMD_RESET_SETTINGS, "設定を初期化しますか？"}, {IDC_CMD_RESET_ALARMS, "アラームの設定を初期化しますか？"}};
    for (const auto& r : resets) {
        command(r.command);
        HWND box = waitFor("#32770", "Mirvane");
        ASSERT_TRUE(box);
        EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), r.question);
        EXPECT_TRUE(GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO));
        EXPECT_FALSE(GetDlgItem(box, IDCANCEL));
        EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON) << "No is the default";
        ASSERT_TRUE(answer(box, IDNO));
        EXPECT_TRUE(gone(box));
    }
    Sleep(300);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), custom);
    EXPECT_EQ(e2e::readFile(dir + "alarm.dat"), alarms);

    // Yes: the settings are the defaults again, but the clock stays where it is.
    command(IDC_CMD_RESET_SETTINGS);
    HWND box = waitFor("#32770", "Mirvane");
    ASSERT_TRUE(box);
    ASSERT_TRUE(answer(box, IDYES));
    EXPECT_TRUE(gone(box));
    Sleep(500);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), e2e::iniText({"X=150", "Y=90"}));
    RECT r = rect();
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.right - r.left, 106) << "the default size, applied at once";
    EXPECT_TRUE(GetWindowLongW(clock.window, GWL_EXSTYLE) & WS_EX_TOPMOST);

    command(IDC_CMD_RESET_ALARMS);
    box = waitFor("#32770", "Mirvane");
    ASSERT_TRUE(box);
    ASSERT_TRUE(answer(box, IDYES));
    EXPECT_TRUE(gone(box));
    Sleep(300);
    EXPECT_EQ(e2e::readFile(dir + "alarm.dat"), std::string(AlarmFileSize, '\0'));
    EXPECT_EQ(closeAndWait(), 0);
}

// The settings sheet, its second page shown, two of its check boxes set, then OK.
void confirmSheetWith(Commands* t, HWND sheet, bool taskTray, bool show) {
    SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
    Sleep(300);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_TRUE(page);
    SendMessageW(GetDlgItem(page, 1029), BM_SETCHECK, taskTray ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(page, 1031), BM_SETCHECK, show ? BST_CHECKED : BST_UNCHECKED, 0);
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    (void)t;
}

TEST_F(Commands, SettingsSheetCannotHideBothClockAndIcon) {
    std::string dir = e2e::freshFolder("sheet_warning");
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitFor("#32770", "Mirvane 設定");
    ASSERT_TRUE(sheet);
    confirmSheetWith(this, sheet, false, false);
    HWND box = waitFor("#32770", "Mirvane");
    ASSERT_TRUE(box) << "no warning";
    EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)),
              "タスクトレイのアイコンと時計本体を同時に非表示にする事はできません。\n\n時計を表示します。");
    EXPECT_TRUE(GetDlgItem(box, IDOK));
    EXPECT_FALSE(GetDlgItem(box, IDNO));
    ASSERT_TRUE(answer(box, IDOK));
    EXPECT_TRUE(gone(box));
    Sleep(500);
    EXPECT_TRUE(IsWindowVisible(clock.window));
    EXPECT_EQ(e2e::iniValue(dir, "TASKTRAY"), "0");
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "HIDE"), "0");
}

TEST_F(Commands, SettingsSheetHidesTheClockBehindItsIcon) {
    std::string dir = e2e::freshFolder("sheet_hide");
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitFor("#32770", "Mirvane 設定");
    ASSERT_TRUE(sheet);
    confirmSheetWith(this, sheet, true, false);
    EXPECT_TRUE(gone(sheet));
    EXPECT_TRUE(gone(clock.window));
    EXPECT_EQ(e2e::iniValue(dir, "HIDE"), "1");
    // The icon is still there, and its menu is the way back.
    SetCursorPos(400, 400);
    PostMessageW(clock.window, TrayCallback, 1, WM_RBUTTONDOWN);
    HWND menu = waitFor("#32768", nullptr);
    EXPECT_TRUE(menu);
    PostMessageW(clock.window, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Commands, QuickAlarmGoesOffAfterItsSeconds) {
    std::string dir = e2e::freshFolder("quick");
    ASSERT_TRUE(testsupport::writeTestWave((dir + "quick.wav").c_str(), 400));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitFor("#32770", "簡易アラーム設定");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(e2e::setText(GetDlgItem(dialog, IDC_QUICK_MINUTES), "0"));
    ASSERT_TRUE(e2e::setText(GetDlgItem(dialog, IDC_QUICK_SECONDS), "3"));
    ASSERT_TRUE(e2e::setText(GetDlgItem(dialog, IDC_QUICK_FILE), dir + "quick.wav"));
    ASSERT_TRUE(e2e::setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), "tea"));
    testsupport::resetCapture();
    const DWORD pressed = GetTickCount();
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(gone(dialog));
    // Stored at once.
    EXPECT_TRUE(iniReads(dir, "EZAMSG", "tea"));
    EXPECT_EQ(e2e::iniValue(dir, "EZAFILE"), dir + "quick.wav");
    // Neither before its time nor long after: not at the minute's end.
    HWND popup = waitFor("#32770", "", 8000);
    const DWORD after = GetTickCount() - pressed;
    ASSERT_TRUE(popup) << "no popup";
    EXPECT_GE(after, 2900u);
    EXPECT_LE(after, 4500u);
    EXPECT_EQ(textOf(GetDlgItem(popup, IDC_POPUP_MESSAGE)), "tea");
    // The sound plays asynchronously: its first samples may reach the capture
    // file a moment after the popup shows.
    const DWORD shown = GetTickCount();
    while (testsupport::captureSize() <= 0 && GetTickCount() - shown < 3000) Sleep(50);
    EXPECT_GT(testsupport::captureSize(), 0);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Commands, SuppressionThenExitLeavesTheScreenSaverActive) {
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    std::string dir = e2e::freshFolder("suppress");
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_SSV_SUPPRESS);
    Sleep(500);
    BOOL active = TRUE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_FALSE(active);
    command(IDC_CMD_EXIT);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_TRUE(active);
}

// A process named `image` that `parent` started, waited for up to `ms`; it is ended.
bool childStarted(DWORD parent, const wchar_t* image, DWORD ms = 15000) {
    DWORD started = GetTickCount();
    while (GetTickCount() - started < ms) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W entry;
        entry.dwSize = sizeof entry;
        bool found = false;
        for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry)) {
            if (entry.th32ParentProcessID != parent || lstrcmpiW(entry.szExeFile, image) != 0) continue;
            found = true;
            HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
            if (child) {
                TerminateProcess(child, 0);
                CloseHandle(child);
            }
        }
        CloseHandle(snapshot);
        if (found) return true;
        Sleep(10);
    }
    return false;
}

TEST_F(Commands, NotepadAndTheDateTimeSettingsStartFromTheMenuAndTheTray) {
    std::string dir = e2e::freshFolder("launch");
    ASSERT_TRUE(start(dir));
    const DWORD pid = clock.process.dwProcessId;
    command(IDC_CMD_NOTEPAD);
    EXPECT_TRUE(childStarted(pid, L"notepad.exe"));
    command(IDC_CMD_DATE_TIME);
    EXPECT_TRUE(childStarted(pid, L"rundll32.exe"));
    PostMessageW(clock.window, TrayCallback, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(childStarted(pid, L"rundll32.exe")) << "a double-click on the tray icon";
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Commands, ExitEndsWithZeroAndSavesThePlace) {
    std::string dir = e2e::freshFolder("exit");
    ASSERT_TRUE(start(dir));
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 333, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    command(IDC_CMD_EXIT);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    EXPECT_EQ(e2e::iniValue(dir, "X"), "333");
    EXPECT_EQ(e2e::iniValue(dir, "Y"), "222");
}

}  // namespace
