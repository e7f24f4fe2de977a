// The alarm popup's snooze menu in-process under Wine: where a right-click and
// the keyboard open it, its three items, greyed while the list is full, and
// what a choice does: the sound stopped, the popup closed, a snooze waiting.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/popup_win32.h"
#include "alerts/snooze.h"
#include "alerts/sound_win32.h"
#include "common/text_win32.h"
#include "res/resource.h"
#include "support/window_win32.h"
#include "support/keyboard_win32.h"

namespace {

// The program's main loop hands a popup's keyboard to its dialog manager.
void pump(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
            if (isAlarmPopup(root) && IsDialogMessageW(root, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() < until);
}

// A menu as it showed, read from inside its own loop.
struct MenuSeen {
    bool open = false;
    bool underPopup = false;  // a popup lay above it after it had shown a while
    RECT rect{};
    std::vector<std::wstring> texts;
    std::vector<UINT> ids;
    std::vector<bool> greyed;
};
MenuSeen seen;
std::vector<WORD> keysForMenu;  // pressed in the menu once it has been read
int ticksOpen = 0;

BOOL CALLBACK findMenuWindow(HWND w, LPARAM found) {
    if (testsupport::classOf(w) == L"#32768" && IsWindowVisible(w)) {
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK readMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND menuWindow = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findMenuWindow, reinterpret_cast<LPARAM>(&menuWindow));
    // Read once whatever could raise the popup over it has come.
    if (!menuWindow || ++ticksOpen < 10) return;
    KillTimer(nullptr, timer);
    seen.open = true;
    for (HWND above = GetWindow(menuWindow, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
        seen.underPopup = seen.underPopup || isAlarmPopup(above);
    GetWindowRect(menuWindow, &seen.rect);
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = L"";
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        seen.texts.push_back(text);
        seen.ids.push_back(GetMenuItemID(menu, i));
        seen.greyed.push_back((GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    for (WORD key : keysForMenu) PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
}

// Watches for a menu while `ms` of messages are handled; Esc closes it
// unless other keys are asked for.
MenuSeen watchMenu(DWORD ms, std::vector<WORD> keys = {VK_ESCAPE}) {
    seen = MenuSeen();
    keysForMenu = keys;
    ticksOpen = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, readMenu);
    pump(ms);
    KillTimer(nullptr, timer);
    return seen;
}

void mouseButton(DWORD down, DWORD up, int x, int y) {
    SetCursorPos(x, y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = down;
    in[1].mi.dwFlags = up;
    SendInput(2, in, sizeof(INPUT));
}

std::vector<std::wstring> played;
BOOL WINAPI recordSound(LPCWSTR path, UINT) {
    played.push_back(path ? path : L"<stop>");
    return TRUE;
}
DWORD fakeNow = 0;
DWORD WINAPI fakeTime() { return fakeNow; }

struct SnoozeMenuTest : ::testing::Test {
    HWND owner = nullptr;
    SnoozeList savedSnoozes;

    void SetUp() override {
        savedSnoozes = waitingSnoozes;
        waitingSnoozes = SnoozeList();
        played.clear();
        winmmCalls.sndPlaySound = recordSound;
        winmmCalls.timeGetTime = fakeTime;
        owner = testsupport::makePlainWindow(0, WS_POPUP, 0, 0, 10, 10);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        if (popup && IsWindow(popup)) DestroyWindow(popup);
        DestroyWindow(owner);
        pump(10);
        winmmCalls = winmmCallsDefaults;
        waitingSnoozes = savedSnoozes;
    }
    HWND popup = nullptr;
    // A popup of an alarm whose sound is bell.wav on one wave device.
    HWND open(int32_t layered = 0) {
        const PopupSound sound{"Z:\\sounds\\bell.wav", 1, 0, 0};
        showAlarmPopup(owner, GetModuleHandleW(nullptr), "起きる時間", layered, RGB(0x30, 0xA0, 0x60), &sound);
        pump(50);
        popup = nullptr;
        for (HWND w = GetWindow(owner, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
            if (GetWindow(w, GW_OWNER) == owner && isAlarmPopup(w)) popup = w;
        return popup;
    }
    POINT centreOf(int id) {
        RECT r;
        GetWindowRect(GetDlgItem(popup, id), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A point of the bubble outside its controls that is (or is not) the
    // popup's own pixel.
    POINT bubblePoint(bool own) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(popup, region);
        RECT w, line;
        GetWindowRect(popup, &w);
        GetWindowRect(GetDlgItem(popup, IDC_POPUP_MESSAGE), &line);
        // Between the message line and the bottom of the body, right of the tail.
        POINT found{-1, -1};
        for (int x = line.right - 20; x > line.right - 40 && found.x < 0; --x) {
            const int y = line.bottom + 3;
            if ((PtInRegion(region, x - w.left, y - w.top) != 0) == own) found = POINT{x, y};
        }
        DeleteObject(region);
        return found;
    }
};

TEST_F(SnoozeMenuTest, RightClickOnThePopupsOwnPixelsOpensTheMenuAtTheCursor) {
    ASSERT_NE(open(), nullptr);
    struct {
        const char* where;
        POINT at;
    } cases[] = {
        {"the date line", centreOf(IDC_POPUP_DATE)},
        {"the message line", centreOf(IDC_POPUP_MESSAGE)},
        {"the OK button", centreOf(IDOK)},
        {"the hatched bubble", bubblePoint(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_GE(c.at.x, 0);
        mouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, c.at.x, c.at.y);
        const MenuSeen m = watchMenu(900);
        ASSERT_TRUE(m.open) << "no menu";
        EXPECT_FALSE(m.underPopup) << "the menu is seen whole";
        EXPECT_EQ(m.rect.left, c.at.x) << "at the cursor";
        EXPECT_EQ(m.rect.top, c.at.y);
        const std::vector<std::wstring> choices{L"5 分後にもう一度", L"10 分後にもう一度", L"30 分後にもう一度"};
        EXPECT_EQ(m.texts, choices) << "the popup's menu, not the edit box's copy menu";
        EXPECT_EQ(m.ids, (std::vector<UINT>{IDC_SNOOZE_5, IDC_SNOOZE_10, IDC_SNOOZE_30}));
        EXPECT_EQ(m.greyed, (std::vector<bool>{false, false, false}));
        ASSERT_TRUE(IsWindow(popup)) << "Esc closes the menu and leaves the popup";
        EXPECT_TRUE(waitingSnoozes.count == 0 && played.empty());
    }
    // A hole of the hatch belongs to the window below.
    const POINT hole = bubblePoint(false);
    ASSERT_GE(hole.x, 0);
    mouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, hole.x, hole.y);
    EXPECT_FALSE(watchMenu(900).open);
}

TEST_F(SnoozeMenuTest, ShiftF10AndTheAppsKeyOpenTheMenuAtThePopupOnceClicked) {
    ASSERT_NE(open(1), nullptr);
    const POINT line = centreOf(IDC_POPUP_MESSAGE);
    mouseButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, line.x, line.y);
    pump(200);
    ASSERT_EQ(GetForegroundWindow(), popup) << "a click activates the popup";
    struct {
        const char* what;
        int focus;
        std::vector<WORD> keys;
    } cases[] = {
        {"Shift+F10 on the message line", IDC_POPUP_MESSAGE, {VK_SHIFT, VK_F10}},
        {"Apps on the message line", IDC_POPUP_MESSAGE, {VK_APPS}},
        {"Shift+F10 on OK", IDOK, {VK_SHIFT, VK_F10}},
        {"Apps on the date line", IDC_POPUP_DATE, {VK_APPS}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(GetDlgItem(popup, c.focus));
        testsupport::pressKeys(c.keys);
        const MenuSeen m = watchMenu(900);
        ASSERT_TRUE(m.open) << "no menu";
        RECT focused;
        GetWindowRect(GetDlgItem(popup, c.focus), &focused);
        EXPECT_EQ(m.rect.left, focused.left) << "at the corner of what has the keyboard";
        EXPECT_EQ(m.rect.top, focused.top);
        EXPECT_EQ(m.texts.size(), 3u);
        ASSERT_TRUE(IsWindow(popup));
    }
    // Esc is the cancel command, which leaves the popup; Enter presses OK.
    SetFocus(GetDlgItem(popup, IDOK));
    testsupport::pressKeys({VK_ESCAPE});
    pump(200);
    ASSERT_TRUE(IsWindow(popup));
    testsupport::pressKeys({VK_RETURN});
    pump(200);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(waitingSnoozes.count, 0);
}

TEST_F(SnoozeMenuTest, AChoiceStopsTheSoundClosesThePopupAndWaits) {
    struct {
        std::vector<WORD> keys;
        uint32_t waitMs;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, 5 * 60000},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, 10 * 60000},
        {{VK_UP, VK_RETURN}, 30 * 60000},
    };
    int waiting = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitMs);
        fakeNow = 0xFFFFF000u + waiting;  // the counter wraps while they wait
        ASSERT_NE(open(), nullptr);
        played.clear();
        const POINT at = centreOf(IDC_POPUP_DATE);
        mouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, at.x, at.y);
        ASSERT_TRUE(watchMenu(900, c.keys).open);
        EXPECT_FALSE(IsWindow(popup)) << "closed at once";
        EXPECT_EQ(played, (std::vector<std::wstring>{L"<stop>"})) << "silenced, nothing played yet";
        ASSERT_EQ(waitingSnoozes.count, ++waiting);
        const Snooze& s = waitingSnoozes.entries[waiting - 1];
        EXPECT_EQ(s.since, fakeNow);
        EXPECT_EQ(s.waitMs, c.waitMs);
        EXPECT_STREQ(s.sound, "Z:\\sounds\\bell.wav");
        EXPECT_STREQ(s.message, "起きる時間");
    }
}

TEST_F(SnoozeMenuTest, SixteenWaitingGreyTheItemsAndRefuseAnother) {
    for (int i = 0; i < SnoozeCapacity; ++i) ASSERT_TRUE(addSnooze(waitingSnoozes, 0, 5, "a.wav", 6, "m", 2));
    const SnoozeList before = waitingSnoozes;
    ASSERT_NE(open(), nullptr);
    const POINT at = centreOf(IDC_POPUP_MESSAGE);
    mouseButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, at.x, at.y);
    const MenuSeen m = watchMenu(900, {VK_DOWN, VK_RETURN});
    ASSERT_TRUE(m.open);
    EXPECT_EQ(m.greyed, (std::vector<bool>{true, true, true}));
    // The command itself, as a greyed item cannot give it, is refused too.
    SendMessageW(popup, WM_COMMAND, IDC_SNOOZE_10, 0);
    pump(50);
    EXPECT_TRUE(IsWindow(popup)) << "the alarm is not lost";
    EXPECT_TRUE(played.empty()) << "its sound goes on";
    EXPECT_EQ(memcmp(&before, &waitingSnoozes, sizeof before), 0);
}

}  // namespace
