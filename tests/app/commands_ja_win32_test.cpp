// The commands on a real clock window in-process: the visibility rules of a
// settings change with the hide-for-now item's state and the tray calls, the
// screen-saver commands, hiding for now, and the end of a MIDI piece.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/commands_win32.h"
#include "app/notice_win32.h"
#include "common/text_win32.h"
#include "res/resource.h"
#include "store/settings.h"
#include "support/clock_fixture_win32.h"
#include "support/menu_win32.h"

namespace {

std::vector<DWORD> trayMessages;
std::vector<std::wstring> trayTips;  // the tips handed over with NIM_MODIFY
BOOL WINAPI recordTray(DWORD message, PNOTIFYICONDATAW data) {
    trayMessages.push_back(message);
    if (message == NIM_MODIFY) trayTips.push_back(data->szTip);
    return TRUE;
}

// A shell not ready for the icon.
BOOL WINAPI refuseTray(DWORD message, PNOTIFYICONDATAW) {
    trayMessages.push_back(message);
    return FALSE;
}

// The sound calls, in order.
std::vector<std::string> sounds;
BOOL WINAPI recordSnd(LPCWSTR path, UINT) {
    char stored[MAX_PATH] = "";
    if (path) wideToCp932(path, stored, sizeof stored, Cp932Cut::Never);
    sounds.push_back(path ? std::string("wave ") + stored : "wave stop");
    return TRUE;
}
MCIERROR WINAPI recordMci(MCIDEVICEID device, UINT message, DWORD_PTR, DWORD_PTR parameters) {
    if (message == MCI_OPEN) {
        reinterpret_cast<MCI_OPEN_PARMSW*>(parameters)->wDeviceID = 7;
        sounds.push_back("midi open");
    } else if (message == MCI_PLAY) {
        sounds.push_back("midi play " + std::to_string(device));
    } else if (message == MCI_STOP) {
        sounds.push_back("midi stop " + std::to_string(device));
    }
    return 0;
}

// Message boxes of the clock, answered by a thread timer that their modal loop dispatches.
struct BoxSeen {
    std::wstring text;  // as the user reads it, whatever the system's code page
    std::string caption;
    UINT answer;      // the button pressed
    int count;
    int openDialogs;  // the clock's count of open dialogs while the box was up
};
BoxSeen box;

BOOL CALLBACK findBox(HWND w, LPARAM p) {
    char cls[32] = "", caption[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, caption, sizeof caption);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && strcmp(caption, "Mirvane") == 0) {
        *reinterpret_cast<HWND*>(p) = w;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&found));
    if (!found) return;
    wchar_t text[512] = L"";
    GetDlgItemTextW(found, 0xFFFF, text, 512);
    box.text = text;
    box.caption = "Mirvane";
    box.openDialogs = appState.openDialogs;
    ++box.count;
    PostMessageA(found, WM_COMMAND, box.answer, 0);
}

class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.clear();
        box = BoxSeen{L"", "", IDOK, 0, -1};
        boxTimer = SetTimer(nullptr, 0, 100, answerBox);
    }
    void TearDown() override {
        KillTimer(nullptr, boxTimer);
        clock.close();
        winmmCalls = winmmCallsDefaults;
    }
    std::string path(const char* name) const { return std::string(testsupport::clockDataFolder()) + name; }
    void create() {
        window = clock.open("commands_test");
        ASSERT_TRUE(window);
        clockShell.shellNotifyIcon = recordTray;
        trayMessages.clear();
        showClockWindowAtStart(window, SW_SHOWNORMAL);
    }
    UINT itemState(UINT command) const { return GetMenuState(appState.menuHandle, command, MF_BYCOMMAND); }
    bool greyed(UINT command) const { return (itemState(command) & MF_GRAYED) != 0; }
    bool checked(UINT command) const { return (itemState(command) & MF_CHECKED) != 0; }

    testsupport::TestClock clock;
    HWND window = nullptr;
    UINT_PTR boxTimer = 0;
};

TEST_F(Commands, SettingsChangeFollowsTheVisibilityRows) {
    create();
    struct Row {
        int oldTaskTray, taskTray, hide;
        bool tempHidden;
        bool visible, grey, check, hideAfter, tempHiddenAfter, warned;
        std::vector<DWORD> tray;
    } rows[] = {
        {1, 0, 1, false, true, true, false, false, false, true, {NIM_DELETE}},
        {1, 0, 0, true, true, true, false, false, false, false, {NIM_DELETE}},
        {0, 1, 1, true, false, true, false, true, false, false, {NIM_ADD, NIM_SETVERSION}},
        {1, 1, 0, false, true, false, false, false, false, false, {}},
        {1, 1, 0, true, false, false, true, false, true, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("taskTray " + std::to_string(r.oldTaskTray) + "->" + std::to_string(r.taskTray) + " hide " +
                     std::to_string(r.hide) + " tempHidden " + std::to_string(r.tempHidden));
        // The state before: hidden for now when asked, the item as that leaves it.
        liveSettings.taskTray = r.oldTaskTray;
        liveSettings.hide = 0;
        appState.tempHidden = r.tempHidden;
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     (r.tempHidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW) | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        CheckMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (r.tempHidden ? MF_CHECKED : MF_UNCHECKED));
        liveSettings.taskTray = r.taskTray;
        liveSettings.hide = r.hide;
        trayMessages.clear();
        box.count = 0;
        applySettingsChange(window, r.oldTaskTray);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, r.visible);
        EXPECT_EQ(greyed(IDC_CMD_TEMP_HIDE), r.grey);
        EXPECT_EQ(checked(IDC_CMD_TEMP_HIDE), r.check);
        EXPECT_EQ(liveSettings.hide != 0, r.hideAfter);
        EXPECT_EQ(appState.tempHidden, r.tempHiddenAfter);
        EXPECT_EQ(box.count, r.warned ? 1 : 0);
        EXPECT_EQ(trayMessages, r.tray);
    }
    EXPECT_EQ(box.text, L"タスクトレイのアイコンと時計本体を同時に非表示にする事はできません。\n\n時計を表示します。");
}

TEST_F(Commands, NoticesShowTheirTextAsItIsAndCountAsAnOpenDialog) {
    create();
    struct {
        const char* name;
        std::function<void()> tell;
        const wchar_t* shown;
    } cases[] = {
        // Code page 932 with a backslash trail byte (表, ソ) and half-width katakana.
        {"code page 932", [this] { tellUser(window, "表示をソート ｶﾅ"); }, L"表示をソート ｶﾅ"},
        // What code page 932 cannot hold, such as a folder's name in a path.
        {"UTF-16", [this] { tellUser(window, L"C:\\Users\\José\\简体\\mirvane.ini"); },
         L"C:\\Users\\José\\简体\\mirvane.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.count = 0;
        box.openDialogs = -1;
        c.tell();
        EXPECT_EQ(box.count, 1);
        EXPECT_EQ(box.text, c.shown);
        EXPECT_EQ(box.openDialogs, 1) << "no other dialog may open meanwhile";
        EXPECT_EQ(appState.openDialogs, 0);
    }
}

TEST_F(Commands, WarningComesAfterTheSaveThatStillHoldsHide) {
    create();
    liveSettings.taskTray = 0;
    liveSettings.hide = 1;
    applySettingsChange(window, 1);
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "HIDE", -1, path("mirvane.ini").c_str()), 1);
    EXPECT_EQ(liveSettings.hide, 0);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "HIDE", -1, path("mirvane.ini").c_str()), 0);
}

TEST_F(Commands, HideForNowNeedsTheTrayIcon) {
    create();
    RECT before;
    GetWindowRect(window, &before);
    SendMessageA(window, WM_COMMAND, IDC_CMD_TEMP_HIDE, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(appState.tempHidden);
    EXPECT_TRUE(checked(IDC_CMD_TEMP_HIDE));
    SendMessageA(window, WM_COMMAND, IDC_CMD_TEMP_HIDE, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(checked(IDC_CMD_TEMP_HIDE));
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));

    liveSettings.taskTray = 0;
    SendMessageA(window, WM_COMMAND, IDC_CMD_TEMP_HIDE, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "without the icon there would be no way back";
    EXPECT_FALSE(appState.tempHidden);

    // The icon on, but refused by the shell after its restart.
    liveSettings.taskTray = 1;
    clockShell.shellNotifyIcon = refuseTray;
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    SendMessageA(window, WM_COMMAND, IDC_CMD_TEMP_HIDE, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "no icon to come back by";
    EXPECT_FALSE(appState.tempHidden);
}

TEST_F(Commands, AnIconRefusedWhileHiddenForNowBringsTheClockBack) {
    create();
    SendMessageA(window, WM_COMMAND, IDC_CMD_TEMP_HIDE, 0);
    ASSERT_FALSE(IsWindowVisible(window));
    clockShell.shellNotifyIcon = refuseTray;
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "the shell restarted without the icon";
    EXPECT_FALSE(appState.tempHidden);
    EXPECT_FALSE(checked(IDC_CMD_TEMP_HIDE));
}

TEST_F(Commands, ASettingsChangeWhoseIconTheShellRefusesLeavesTheClockInSight) {
    create();
    liveSettings.taskTray = 0;
    clockShell.shellNotifyIcon = refuseTray;
    liveSettings.taskTray = 1;
    liveSettings.hide = 1;
    applySettingsChange(window, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(liveSettings.hide, 1) << "the setting is kept for when the icon is in";
    EXPECT_TRUE(greyed(IDC_CMD_TEMP_HIDE));
}

// Watches the clock window's system commands without changing what it does;
// a wide procedure, so that the clock stays a wide window meanwhile.
WNDPROC clockProc;
int screenSaverStarts;
LRESULT CALLBACK watchSysCommand(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_SCREENSAVE) {
        ++screenSaverStarts;
        return 0;
    }
    return CallWindowProcW(clockProc, w, m, wp, lp);
}

TEST_F(Commands, ScreenSaverStartAndSuppression) {
    create();
    clockProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchSysCommand)));
    for (BOOL active : {FALSE, TRUE}) {
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active, nullptr, 0);
        screenSaverStarts = 0;
        SendMessageA(window, WM_COMMAND, IDC_CMD_SSV_START, 0);
        EXPECT_EQ(screenSaverStarts, active ? 1 : 0);
    }
    SendMessageA(window, WM_COMMAND, IDC_CMD_SSV_SUPPRESS, 0);
    BOOL active = TRUE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_FALSE(active);
    EXPECT_TRUE(checked(IDC_CMD_SSV_SUPPRESS));
    SendMessageA(window, WM_COMMAND, IDC_CMD_SSV_SUPPRESS, 0);
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_TRUE(active);
    EXPECT_FALSE(checked(IDC_CMD_SSV_SUPPRESS));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(clockProc));
}

// The sequencer opens off the clock's thread and the clock's window plays
// the piece when it hears back: until then, as its loop would.
// Returns what play returns (`repeatMs` as there).
uint32_t playMidiAndWait(HWND window, const char* path, uint32_t repeatMs = 0) {
    midiDeviceId = 0;
    const uint32_t alert = play(window, path, 1, 1, repeatMs, 0);
    const DWORD start = GetTickCount();
    while (midiDeviceId != 7 && GetTickCount() - start < 5000) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    EXPECT_EQ(midiDeviceId, 7) << "the sequencer's open came back for " << path;
    return alert;
}

TEST_F(Commands, StaleEndOfMidiNoticeLeavesTheNextSoundPlaying) {
    create();
    winmmCalls.sndPlaySound = recordSnd;
    winmmCalls.mciSendCommand = recordMci;
    appState.waveDevices = 1;
    appState.midiDevices = 1;
    // A MIDI alarm, then a wave chime while the piece plays.
    playMidiAndWait(window, "C:\\snd\\alarm.mid");
    play(window, "C:\\snd\\chime.wav", 1, 1);
    sounds.clear();
    // The stop aborted the piece; its notice arrives now.
    SendMessageA(window, MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 7);
    SendMessageA(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 7);
    EXPECT_TRUE(sounds.empty()) << "the chime was stopped by " << (sounds.empty() ? "" : sounds[0]);
    // A piece that plays to its end closes its device.
    playMidiAndWait(window, "C:\\snd\\tune.mid");
    sounds.clear();
    SendMessageA(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 7);
    EXPECT_EQ(sounds, (std::vector<std::string>{"midi stop 7", "wave stop"}));
}

TEST_F(Commands, ARepeatingPieceStartsAgainAtItsEndUntilAnswered) {
    create();
    winmmCalls.sndPlaySound = recordSnd;
    winmmCalls.mciSendCommand = recordMci;
    appState.waveDevices = 1;
    appState.midiDevices = 1;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"commands_repeat.mid";
    HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(f, "MThd\0\0\0\x06\0\0\0\x01", 12, &written, nullptr);
    CloseHandle(f);
    char path[MAX_PATH];
    wideToCp932(file.c_str(), path, sizeof path, Cp932Cut::Never);

    ASSERT_NE(playMidiAndWait(window, path, 60000), 0u);
    sounds.clear();
    SendMessageW(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 7);
    EXPECT_EQ(sounds, (std::vector<std::string>{"midi play 7"})) << "played through: from its beginning again";
    sounds.clear();
    silenceSound();
    SendMessageW(window, MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 7);
    EXPECT_EQ(sounds, (std::vector<std::string>{"midi stop 7", "wave stop"})) << "answered, it ends";
    DeleteFileW(file.c_str());
}

// Ends the context menu once it is on the screen, and notes where it was.
int menusSeen;
RECT menuSeenAt;
void CALLBACK endMenuWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND shown = testsupport::shownMenu();
    if (!shown) return;
    ++menusSeen;
    GetWindowRect(shown, &menuSeenAt);
    EndMenu();
}

// Handles what is in the thread's queue now, as the clock's loop would.
void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

TEST_F(Commands, ContextMenuStopsTheSoundAndLeavesAMessageBehindIt) {
    create();
    winmmCalls.sndPlaySound = recordSnd;
    winmmCalls.mciSendCommand = recordMci;
    appState.waveDevices = 1;
    appState.midiDevices = 0;
    for (LPARAM mouse : {LPARAM(0), LPARAM(WM_RBUTTONDOWN)}) {
        SCOPED_TRACE(mouse ? "from the tray icon" : "from a right-click");
        play(window, "C:\\snd\\alarm.wav", 1, 0);
        sounds.clear();
        menusSeen = 0;
        UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
        if (mouse)
            SendMessageA(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, mouse);
        else
            SendMessageA(window, WM_NCRBUTTONDOWN, HTCAPTION, 0);
        KillTimer(nullptr, timer);
        EXPECT_EQ(menusSeen, 1);
        EXPECT_EQ(sounds, std::vector<std::string>{"wave stop"}) << "silenced before the menu opened";
        // A menu opened for a tray icon only closes on a click elsewhere when
        // its owner has a message of its own right after.
        MSG msg;
        EXPECT_TRUE(PeekMessageA(&msg, window, WM_NULL, WM_NULL, PM_REMOVE));
    }
}

// Each user action on the tray icon, as the shell's callbacks for it arrive
// (posted together, so that those after the first come while its menu is
// up): one menu, and one silencing, per action. With version 3 of the tray's
// messages a right-click brings the shell's own menu request after it, and
// some shells send one Enter's selection twice.
TEST_F(Commands, EachTrayActionOpensTheMenuOnce) {
    create();
    winmmCalls.sndPlaySound = recordSnd;
    appState.waveDevices = 1;
    appState.midiDevices = 0;
    struct {
        const char* action;
        std::vector<LPARAM> callbacks;
        int menus;
    } cases[] = {
        {"right-click", {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}, 1},
        {"right-click with the mouse moving", {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP, WM_CONTEXTMENU}, 1},
        {"Enter or Space, sent twice", {NIN_KEYSELECT, NIN_KEYSELECT}, 1},
        {"Enter or Space", {NIN_KEYSELECT}, 1},
        {"Shift+F10 or Apps", {WM_CONTEXTMENU}, 1},
        {"left click", {WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        sounds.clear();
        menusSeen = 0;
        UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
        for (LPARAM message : c.callbacks) PostMessageW(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, message);
        pumpMessages();
        KillTimer(nullptr, timer);
        EXPECT_EQ(menusSeen, c.menus);
        EXPECT_EQ(sounds, std::vector<std::string>{"wave stop"}) << "silenced once";
        EXPECT_FALSE(appState.menuOpen);
    }

    // The shell's request for a right-click that came after its menu was
    // closed (a quick choice) opens no second menu.
    menusSeen = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
    SendMessageW(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, WM_RBUTTONDOWN);
    ASSERT_EQ(menusSeen, 1);
    PostMessageW(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, WM_RBUTTONUP);
    PostMessageW(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, WM_CONTEXTMENU);
    pumpMessages();
    Sleep(200);
    pumpMessages();
    KillTimer(nullptr, timer);
    EXPECT_EQ(menusSeen, 1);
}

// Shift+F10 or the Apps key on the clock: the menu at the clock's top-left
// corner, wherever the cursor is, after the sound is silenced. The mouse's
// own request after a right-click is left to the platform: the press has
// opened the menu already.
TEST_F(Commands, KeyboardOnTheClockOpensTheMenuAtItsCorner) {
    create();
    winmmCalls.sndPlaySound = recordSnd;
    appState.waveDevices = 1;
    appState.midiDevices = 0;
    SetWindowPos(window, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(600, 500);
    struct {
        const char* how;
        LPARAM at;
        bool dialogOpen;
        int menus;
        size_t stops;
    } cases[] = {
        {"the keyboard", -1, false, 1, 1},
        {"the mouse, after its right-click", MAKELPARAM(210, 160), false, 0, 0},
        {"the keyboard with a dialog of the clock open: that comes to the front", -1, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        sounds.clear();
        menusSeen = 0;
        if (c.dialogOpen) beginDialog();
        UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
        SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), c.at);
        pumpMessages();
        KillTimer(nullptr, timer);
        if (c.dialogOpen) endDialog(window);
        EXPECT_EQ(menusSeen, c.menus);
        EXPECT_EQ(sounds.size(), c.stops);
        if (menusSeen == 0) continue;
        EXPECT_EQ(menuSeenAt.left, 200);
        EXPECT_EQ(menuSeenAt.top, 150);
    }
}

TEST_F(Commands, OtherNumbersDoNothing) {
    create();
    RECT before;
    GetWindowRect(window, &before);
    for (UINT command : {0u, 1u, 2u, 40000u, 40002u, 40031u, 40038u, 65535u}) {
        SendMessageA(window, WM_COMMAND, command, 0);
        EXPECT_TRUE(IsWindow(window)) << command;
        EXPECT_TRUE(IsWindowVisible(window)) << command;
        EXPECT_EQ(box.count, 0) << command;
        EXPECT_FALSE(appState.ssvSuppressed || appState.tempHidden) << command;
    }
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

// The millisecond counter the clock reads, moved by the test alone.
DWORD fakeMs = 0;
DWORD WINAPI fakeTime() { return fakeMs; }

// What the quick alarm dialog showed when it opened, read by a thread timer
// that then presses its OK.
std::string quickShown;
BOOL CALLBACK findQuickDialog(HWND w, LPARAM p) {
    wchar_t caption[64] = L"";
    GetWindowTextW(w, caption, 64);
    if (IsWindowVisible(w) && wcscmp(caption, L"簡易アラーム設定") == 0) {
        *reinterpret_cast<HWND*>(p) = w;
        return FALSE;
    }
    return TRUE;
}
void CALLBACK readQuickAndPressOk(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findQuickDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !quickShown.empty()) return;
    char minutes[16] = "", seconds[16] = "";
    GetDlgItemTextA(dialog, IDC_QUICK_MINUTES, minutes, sizeof minutes);
    GetDlgItemTextA(dialog, IDC_QUICK_SECONDS, seconds, sizeof seconds);
    quickShown = std::string(minutes) + " 分 " + seconds + " 秒";
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(Commands, QuickAlarmShowsWhatIsLeftNowAndOkKeepsItsMoment) {
    create();
    winmmCalls.timeGetTime = fakeTime;
    winmmCalls.sndPlaySound = recordSnd;
    lstrcpyA(liveSettings.ezaFile, "C:\\snd\\quick.wav");
    // 5:00 armed, then 1 min 45 s without a tick.
    fakeMs = 1000;
    appState.quickRemainingMs = 300000;
    appState.quickLastTick = fakeMs;
    fakeMs += 105000;
    quickShown.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, readQuickAndPressOk);
    SendMessageA(window, WM_COMMAND, IDC_CMD_QUICK_ALARM, 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(quickShown, "3 分 15 秒");
    EXPECT_EQ(appState.quickRemainingMs, 195000u);
    // OK at once re-armed from what it showed: due when it was due before.
    fakeMs = 300999;
    sounds.clear();
    SendMessageA(window, WM_TIMER, 1, 0);
    EXPECT_TRUE(sounds.empty());
    fakeMs = 301000;
    SendMessageA(window, WM_TIMER, 1, 0);
    winmmCalls = winmmCallsDefaults;
    EXPECT_EQ(sounds, (std::vector<std::string>{"wave stop", "wave C:\\snd\\quick.wav"}));
}

// What a thread timer does with the quick alarm dialog once it is open.
std::function<void(HWND)> quickScript;
void CALLBACK runQuickScript(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findQuickDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || !quickScript) return;
    std::function<void(HWND)> script;
    script.swap(quickScript);
    script(dialog);
}

// The dialog's OK shows the quick alarm's line in the tip at once, without
// waiting for the minute; OK at 0:00 and 停止 take it away at once.
TEST_F(Commands, QuickAlarmLineIsInTheTipFromTheDialogOn) {
    create();
    winmmCalls.timeGetTime = fakeTime;
    fakeMs = 1000;
    struct {
        const char* what;
        const wchar_t *minutes, *seconds;
        UINT button;
        const wchar_t* line;  // the tip's second line afterwards, or none
    } visits[] = {
        {"armed for 3 minutes", L"3", L"0", IDOK, L"簡易アラーム あと 3 分"},
        {"OK at 0:00", L"0", L"0", IDOK, nullptr},
        {"armed for 40 seconds", L"0", L"40", IDOK, L"簡易アラーム まもなく"},
        {"停止", L"7", L"0", IDC_QUICK_STOP, nullptr},
    };
    for (const auto& v : visits) {
        SCOPED_TRACE(v.what);
        trayTips.clear();
        quickScript = [&v](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_QUICK_MINUTES, v.minutes);
            SetDlgItemTextW(dialog, IDC_QUICK_SECONDS, v.seconds);
            PostMessageW(dialog, WM_COMMAND, v.button, 0);
        };
        UINT_PTR timer = SetTimer(nullptr, 0, 50, runQuickScript);
        SendMessageW(window, WM_COMMAND, IDC_CMD_QUICK_ALARM, 0);
        KillTimer(nullptr, timer);
        ASSERT_FALSE(quickScript) << "the dialog was not seen";
        ASSERT_FALSE(trayTips.empty()) << "the tip was not handed over";
        const std::wstring tip = trayTips.back();
        EXPECT_EQ(tip, std::wstring(appState.trayData.szTip));
        const size_t lineBreak = tip.find(L'\n');
        if (v.line) EXPECT_EQ(lineBreak == std::wstring::npos ? L"" : tip.substr(lineBreak + 1), v.line);
        else EXPECT_EQ(lineBreak, std::wstring::npos) << "no second line";
    }
}

}  // namespace
