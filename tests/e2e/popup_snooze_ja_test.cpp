// The real Mirvane.exe's alarm popup snoozed by its user: the menu from a
// right-click and from the keyboard, Esc and a click elsewhere leaving the
// popup, and a choice that silences the alarm and closes the popup at once.
// The snooze's return, minutes later, is the in-process suite SnoozeTick.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/capture_win32.h"
#include "support/keyboard_win32.h"

namespace {

void click(DWORD down, DWORD up, POINT at) {
    SetCursorPos(at.x, at.y);
    Sleep(50);
    mouse_event(down, 0, 0, 0, 0);
    Sleep(50);
    mouse_event(up, 0, 0, 0, 0);
}

POINT centreOf(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A minute whose alarm the first tick after a start still finds, with time
// left in it for the sound to play.
ClockTime safeMinute() {
    for (;;) {
        ClockTime t = readLocalTime();
        if (t.minute != 0 && t.second < 40) return t;
        Sleep(500);
    }
}

// The screen's pixels in `r`.
typedef std::vector<COLORREF> Pixels;
Pixels pixelsOf(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    Pixels pixels(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0));
    if (pixels.empty()) return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * sizeof(COLORREF));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A menu of `items` made by this process where the clock's showed, read from
// inside its own loop and closed.
std::vector<std::wstring> referenceItems;
Pixels referencePixels;
BOOL CALLBACK findOwnMenu(HWND w, LPARAM found) {
    if (testsupport::classOf(w) == L"#32768" && IsWindowVisible(w)) *reinterpret_cast<HWND*>(found) = w;
    return TRUE;
}
int referenceTicks = 0;
void CALLBACK grabReference(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND own = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findOwnMenu, reinterpret_cast<LPARAM>(&own));
    if (!own || ++referenceTicks < 5) return;  // painted by then
    KillTimer(nullptr, timer);
    RECT r;
    GetWindowRect(own, &r);
    referencePixels = pixelsOf(r);
    EndMenu();
}
Pixels referenceMenu(std::initializer_list<const wchar_t*> items, const RECT& place) {
    HWND owner = testsupport::makePlainWindow(0, WS_POPUP, 0, 0, 1, 1);
    HMENU menu = CreatePopupMenu();
    UINT id = 1;
    for (const wchar_t* item : items) AppendMenuW(menu, MF_STRING, id++, item);
    referencePixels.clear();
    referenceTicks = 0;
    SetForegroundWindow(owner);
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, grabReference);
    TrackPopupMenu(menu, 0, place.left, place.top, 0, owner, nullptr);
    KillTimer(nullptr, timer);
    DestroyMenu(menu);
    DestroyWindow(owner);
    return referencePixels;
}

class PopupSnooze : public e2e::ClockTest {
protected:
    // The menu of the clock, waited for; null when none opened.
    HWND menu(DWORD ms = 3000) { return waitFor("#32768", nullptr, ms); }
    // Whether the capture file has stopped growing.
    static bool silent() {
        const long long size = testsupport::captureSize();
        Sleep(1000);
        return testsupport::captureSize() == size;
    }
};

TEST_F(PopupSnooze, TheMenuFromTheMouseAndTheKeyboardAndAChoiceThatSilences) {
    const ClockTime now = safeMinute();
    std::string dir = e2e::freshFolder("popup_snooze");
    ASSERT_TRUE(testsupport::writeTestWave((dir + "long.wav").c_str(), 30000));
    AlarmTable table = {};
    table.entries[2] = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute), {},
                                  "起きる時間"};
    snprintf(table.entries[2].soundFile, sizeof table.entries[2].soundFile, "%slong.wav", dir.c_str());
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"GDIP=0", "X=40", "Y=40"})));
    ASSERT_TRUE(testsupport::resetCapture());
    ASSERT_TRUE(start(dir));
    HWND popup = waitFor("#32770", "", 5000);
    ASSERT_NE(popup, nullptr) << "the alarm's popup right after start";
    DWORD waited = GetTickCount();
    while (testsupport::captureSize() <= 0 && GetTickCount() - waited < 3000) Sleep(50);
    ASSERT_GT(testsupport::captureSize(), 0) << "the alarm's sound";

    // A right-click on the message line: the popup's menu at the cursor, not
    // the edit box's own; a click elsewhere closes it and leaves the popup.
    const POINT line = centreOf(GetDlgItem(popup, IDC_POPUP_MESSAGE));
    click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, line);
    HWND m = menu();
    ASSERT_NE(m, nullptr) << "no menu";
    RECT r;
    GetWindowRect(m, &r);
    EXPECT_EQ(r.left, line.x);
    EXPECT_EQ(r.top, line.y);
    // Grabbed once what could raise the popup over it has come.
    Sleep(300);
    const Pixels shown = pixelsOf(r);
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, POINT{900, 700});
        closed = gone(m, 3000);
    }
    ASSERT_TRUE(closed) << "the menu stayed after a click elsewhere";
    EXPECT_TRUE(IsWindowVisible(popup));
    // Another process cannot read a menu's items under Wine; their picture
    // is that of a menu of the three choices made here.
    const wchar_t *five = L"5 分後にもう一度", *ten = L"10 分後にもう一度", *thirty = L"30 分後にもう一度";
    EXPECT_EQ(shown, referenceMenu({five, ten, thirty}, r)) << "not the three choices";
    EXPECT_NE(shown, referenceMenu({five, ten, L"30 分後にもう一回"}, r)) << "the picture tells the texts apart";

    // Clicked, the popup has the keyboard: Esc leaves it, Shift+F10 and Apps
    // open the menu at the line that has the focus, Esc closes only the menu.
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, line);
    ASSERT_TRUE(e2e::waitForeground(popup));
    testsupport::pressKeys({VK_ESCAPE});
    Sleep(300);
    settle();
    EXPECT_TRUE(IsWindowVisible(popup)) << "Esc closed the popup";
    RECT focused;
    GetWindowRect(GetDlgItem(popup, IDC_POPUP_MESSAGE), &focused);
    for (const std::vector<WORD>& keys : {std::vector<WORD>{VK_SHIFT, VK_F10}, std::vector<WORD>{VK_APPS}}) {
        SCOPED_TRACE(keys.size() == 2 ? "Shift+F10" : "Apps");
        testsupport::pressKeys(keys);
        m = menu();
        ASSERT_NE(m, nullptr) << "no menu";
        GetWindowRect(m, &r);
        EXPECT_EQ(r.left, focused.left) << "at the popup";
        EXPECT_EQ(r.top, focused.top);
        if (keys.size() == 2) {
            testsupport::pressKeys({VK_ESCAPE});
            EXPECT_TRUE(gone(m, 3000));
            EXPECT_TRUE(IsWindowVisible(popup));
        }
    }

    // The second item: the sound stops and the popup closes at once.
    EXPECT_FALSE(silent()) << "the alarm played on under the menu";
    const long long atChoice = testsupport::captureSize();
    testsupport::pressKeys({VK_DOWN});
    testsupport::pressKeys({VK_DOWN});
    testsupport::pressKeys({VK_RETURN});
    EXPECT_TRUE(gone(popup, 1000)) << "closed at once";
    EXPECT_TRUE(gone(m, 1000));
    Sleep(300);
    EXPECT_TRUE(silent()) << "the sound went on";
    EXPECT_LT(testsupport::captureSize(), atChoice + 8000) << "a second of the sound at most after the choice";
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
