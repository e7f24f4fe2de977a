// What a screen reader and a keyboard user get of the clock in-process under
// Wine: the clock's name is the time as the face draws it while its title
// stays, a changed name is announced, the answers leak no object; an alarm
// popup is announced as an alert and named by its message and date line;
// the first press of the menu keys after a popup opened reaches it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/popup_date_line.h"
#include "alerts/popup_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/face_window_win32.h"
#include "common/local_time_win32.h"
#include "desktop/accessible_name_win32.h"
#include "res/resource.h"
#include "store/settings.h"
#include "support/accessible_name_win32.h"
#include "support/clock_fixture_win32.h"
#include "support/keyboard_win32.h"
#include "support/menu_win32.h"
#include "support/window_win32.h"

namespace {

// The events of the accessibility hook, as (event, window, object).
struct Event {
    DWORD event;
    HWND window;
    LONG object;
    bool operator==(const Event& o) const { return event == o.event && window == o.window && object == o.object; }
};
// Global because the hook's callback is given no pointer of the caller's.
std::vector<Event> events;
void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // Events about a child element are dropped; those about the window's object itself are kept.
    if (child == CHILDID_SELF) events.push_back(Event{event, window, object});
}

// The clock's loop: a popup's keyboard goes to its dialog manager.
void pump(DWORD ms) {
    // Hook events, posted messages and timers all arrive through this thread's queue, so a test
    // sees none of them until it pumps. The loop runs at least once, even for 0 ms.
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) dispatchClockMessage(msg);
        Sleep(5);
    } while (GetTickCount() < until);
}

std::vector<std::wstring> sounds;
// A null path is the request to stop, kept as "stop" so that tests can tell silencing from
// playing.
BOOL WINAPI recordSound(LPCWSTR path, UINT) {
    sounds.push_back(path ? path : L"stop");
    return TRUE;
}

int menusSeen = 0;
UINT firstItemSeen = 0;  // of the last menu seen
// An open menu runs its own message loop and would hold up the pump; that loop still dispatches
// timers, so this callback can count the menu and close it. The first item is read before EndMenu,
// while the menu window can still be asked for its handle.
void CALLBACK endMenuWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    HWND shown = testsupport::shownMenu();
    if (!shown) return;
    ++menusSeen;
    firstItemSeen = GetMenuItemID(reinterpret_cast<HMENU>(SendMessageW(shown, MN_GETHMENU, 0, 0)), 0);
    EndMenu();
}

// Returning TRUE keeps the enumeration going, so every popup of the thread is collected and not
// just the first.
BOOL CALLBACK collectPopup(HWND w, LPARAM list) {
    if (isAlarmPopup(w)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

class ScreenReader : public ::testing::Test {
protected:
    void SetUp() override {
        window = clock.open("screen_reader_test");
        ASSERT_TRUE(window);
        showClockWindowAtStart(window, SW_SHOWNORMAL);
        // From here on sounds are recorded instead of played. The lists are cleared last, so
        // nothing from opening the clock counts in a test.
        winmmCalls.sndPlaySound = recordSound;
        appState.waveDevices = 1;
        appState.midiDevices = 0;
        // The settings are global and outlive the test, so the mode is put back in TearDown.
        savedMode = liveSettings.mode;
        sounds.clear();
        events.clear();
    }
    void TearDown() override {
        // Unhooked first, so that closing the windows records nothing more. The sound calls are
        // restored last, after everything that might still use them has closed.
        if (hook) UnhookWinEvent(hook);
        for (HWND w : popups()) DestroyWindow(w);
        liveSettings.mode = savedMode;
        clock.close();
        winmmCalls = winmmCallsDefaults;
    }
    void watch(DWORD event) {
        // The same event as lower and upper bound limits the hook to that one, and the process id
        // to this program. Out of context, the callback runs on this thread while it pumps.
        hook = SetWinEventHook(event, event, nullptr, recordEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_TRUE(hook);
    }
    std::vector<HWND> popups() {
        std::vector<HWND> list;
        EnumThreadWindows(GetCurrentThreadId(), collectPopup, reinterpret_cast<LPARAM>(&list));
        return list;
    }
    // A popup of an alarm with its sound ringing; the newest popup.
    HWND openPopup(const char* message) {
        // The sound rings with the same path and numbers as the popup is given. What was recorded
        // up to the popup's opening is then dropped, so a test sees only later sounds; the events
        // are kept, as the alert is among them.
        play(window, "C:\\snd\\alarm.wav", 1, 0);
        const PopupSound sound{"C:\\snd\\alarm.wav", 1, 0};
        showAlarmPopup(window, appState.instance, message, 0, RGB(0, 0, 255), &sound);
        pump(50);
        sounds.clear();
        return newestAlarmPopup();
    }
    // The keyboard's menu request on the clock, or the tray's callbacks of
    // one action posted; the menus that opened.
    int press(bool onTray, std::vector<LPARAM> callbacks = {NIN_KEYSELECT}) {
        menusSeen = 0;
        // Polls every 50 ms during the 300 ms pump, so a menu that opens is counted and closed
        // before the press ends.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
        // A position of -1 is how Windows marks a menu request made by keyboard.
        if (!onTray) PostMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
        else
            for (LPARAM callback : callbacks) PostMessageW(window, WM_TRAY_CALLBACK, TRAY_ICON_ID, callback);
        pump(300);
        KillTimer(nullptr, timer);
        return menusSeen;
    }
    // Another window with the keyboard, as the program the user types in.
    void typeElsewhere() {
        // Made once and reused by later calls in the same test.
        if (!other) other = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 600, 500, 50, 50);
        SetForegroundWindow(other);
        pump(50);
    }

    testsupport::TestClock clock;
    HWND window = nullptr;
    HWND other = nullptr;
    HWINEVENTHOOK hook = nullptr;
    uint16_t savedMode = 0;
};

// Today's date with another hour and minute.
ClockTime at(int hour, int minute) {
    ClockTime t = readLocalTime();
    t.hour = hour;
    t.minute = minute;
    return t;
}

// Mode 1 draws 24 hours and mode 0 draws 12, where noon is 0:00 and 14:05 becomes 2:05. The hour
// has no leading zero in either.
TEST_F(ScreenReader, TheClocksNameIsTheTimeAsDrawnAndItsTitleStays) {
    struct {
        int hour, minute;
        uint16_t mode;
        const wchar_t* name;
    } cases[] = {
        {14, 5, 1, L"14:05"}, {9, 5, 1, L"9:05"}, {0, 0, 1, L"0:00"},
        {14, 5, 0, L"2:05"},  {12, 0, 0, L"0:00"}, {23, 59, 0, L"11:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " mode " << c.mode);
        liveSettings.mode = c.mode;
        redrawClockFace(window, at(c.hour, c.minute));
        EXPECT_EQ(testsupport::accessibleName(window, OBJID_CLIENT), c.name);
        EXPECT_EQ(testsupport::accessibleName(window, OBJID_WINDOW), c.name);
    }
    EXPECT_EQ(testsupport::titleOf(window), L"MIRVANE");
}

TEST_F(ScreenReader, AChangedNameIsAnnouncedOnceAndNoObjectIsLeft) {
    liveSettings.mode = 1;
    // Drawn before the hook is set, so that only the step from 10:28 to 10:29 is recorded.
    redrawClockFace(window, at(10, 28));
    watch(EVENT_OBJECT_NAMECHANGE);
    redrawClockFace(window, at(10, 29));
    pump(50);
    // The whole list is compared: one event for the window, then one for its client area, and no
    // others.
    const std::vector<Event> changed{{EVENT_OBJECT_NAMECHANGE, window, OBJID_WINDOW},
                                     {EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT}};
    EXPECT_EQ(events, changed);
    events.clear();
    redrawClockFace(window, at(10, 29));  // a redraw of the same minute (a settings change)
    pump(50);
    EXPECT_TRUE(events.empty()) << "announced " << events.size() << " times without a change";

    for (int i = 0; i < 200; ++i) testsupport::accessibleName(window, i % 2 ? OBJID_CLIENT : OBJID_WINDOW);
    EXPECT_EQ(namedAccessiblesAlive(), 0) << "objects answered and never released";
}

TEST_F(ScreenReader, APopupIsAnnouncedAsAnAlertAndNamedByItsMessageAndDate) {
    watch(EVENT_SYSTEM_ALERT);
    // The minute may turn while the popup opens, so the time is read on both sides and either date
    // line is accepted.
    const ClockTime before = readLocalTime();
    HWND popup = openPopup("起きる時間");
    const ClockTime after = readLocalTime();
    ASSERT_TRUE(popup);
    pump(50);
    EXPECT_EQ(events, (std::vector<Event>{{EVENT_SYSTEM_ALERT, popup, OBJID_CLIENT}}));
    const std::wstring name = testsupport::accessibleName(popup, OBJID_CLIENT);
    EXPECT_TRUE(name == L"起きる時間 " + testsupport::popupDateLine(before) ||
                name == L"起きる時間 " + testsupport::popupDateLine(after))
        << "not the message and the date line";
    EXPECT_NE(GetForegroundWindow(), popup) << "announced, not activated";
    EXPECT_EQ(testsupport::titleOf(popup), L"") << "the popup is found by its empty text";
}

// A message of a full field without its terminator is named whole and no further.
TEST_F(ScreenReader, APopupOfAFullMessageFieldIsNamedByThatFieldAlone) {
    // Eight bytes more than the field holds and no terminator anywhere.
    char field[PopupTextCapacity + 8];
    std::memset(field, 'a', sizeof field);
    HWND popup = openPopup(field);
    ASSERT_TRUE(popup);
    const std::wstring name = testsupport::accessibleName(popup, OBJID_CLIENT);
    // One unit more than the capacity is compared: a name that read on would have another a where
    // the space is expected.
    EXPECT_EQ(name.substr(0, PopupTextCapacity + 1), std::wstring(PopupTextCapacity, L'a') + L" ");
    EXPECT_NE(name.find(L" 月 "), std::wstring::npos) << "the date line follows";
}

TEST_F(ScreenReader, TheFirstMenuKeyAfterAPopupReachesItThenTheMenuOpens) {
    for (bool onTray : {false, true}) {
        SCOPED_TRACE(onTray ? "Enter on the tray icon" : "Shift+F10 on the clock");
        // The keyboard must be elsewhere first, or the popup would have nothing to be reached
        // from.
        typeElsewhere();
        HWND popup = openPopup("会議");
        ASSERT_TRUE(popup);
        ASSERT_NE(GetForegroundWindow(), popup);
        EXPECT_EQ(press(onTray), 0) << "the menu opened instead";
        EXPECT_EQ(GetForegroundWindow(), popup);
        EXPECT_EQ(GetFocus(), GetDlgItem(popup, IDOK));
        EXPECT_EQ(sounds, std::vector<std::wstring>{L"stop"}) << "silenced as the menu request does";
        // The popup has the keyboard by now, which marks this selection as a repeat: it opens no
        // menu.
        if (onTray) EXPECT_EQ(press(true), 0) << "the shell's second selection of the same Enter";
        // Taking the keyboard away again makes the next press a new one, and as this popup was
        // already reached, the menu opens.
        typeElsewhere();
        EXPECT_EQ(press(onTray), 1) << "a later press opens the menu";
        ASSERT_TRUE(IsWindow(popup)) << "the popup stays until answered";
        DestroyWindow(popup);
    }
}

TEST_F(ScreenReader, TheMouseOpensTheMenuAndLeavesTheFirstKeyToThePopup) {
    typeElsewhere();
    HWND popup = openPopup("会議");
    ASSERT_TRUE(popup);
    // The button messages before WM_CONTEXTMENU make this a mouse request. The same message alone,
    // further down, counts as the keyboard's and goes to the popup, which the click has not used
    // up.
    EXPECT_EQ(press(true, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}), 1) << "a right-click on the tray icon";
    EXPECT_NE(GetForegroundWindow(), popup);
    typeElsewhere();
    EXPECT_EQ(press(true, {WM_CONTEXTMENU}), 0) << "Shift+F10 on the tray icon";
    EXPECT_EQ(GetForegroundWindow(), popup);
}

TEST_F(ScreenReader, AReachedPopupTakesEnterAndShiftF10) {
    typeElsewhere();
    HWND older = openPopup("一つ目");
    HWND popup = openPopup("二つ目");
    ASSERT_TRUE(older && popup && older != popup);
    EXPECT_EQ(press(false), 0);
    ASSERT_EQ(GetForegroundWindow(), popup) << "the newest";
    // Real key input goes to whichever window has the keyboard, here the popup. The clock's
    // press() would post to the clock instead, so the timer that ends menus is set by hand.
    testsupport::pressKeys({VK_SHIFT, VK_F10});
    menusSeen = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, endMenuWhenShown);
    pump(400);
    KillTimer(nullptr, timer);
    EXPECT_EQ(menusSeen, 1);
    EXPECT_EQ(firstItemSeen, static_cast<UINT>(IDC_SNOOZE_5)) << "its snooze menu";
    ASSERT_TRUE(IsWindow(popup));
    // Makes sure that the popup has the keyboard again after its menu was ended, as Enter goes
    // there.
    SetForegroundWindow(popup);
    pump(50);
    testsupport::pressKeys({VK_RETURN});
    pump(200);
    EXPECT_FALSE(IsWindow(popup)) << "Enter pressed its OK";
    EXPECT_TRUE(IsWindow(older));
}

}  // namespace
