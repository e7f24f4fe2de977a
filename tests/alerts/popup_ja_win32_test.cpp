// The alarm popup in-process under Wine: its shape, the OK button's colours,
// closing, several popups side by side, and the cursor nudge.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "alerts/popup.h"
#include "alerts/popup_date_line.h"
#include "alerts/popup_win32.h"
#include "common/local_time_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "support/window_win32.h"

namespace {

// Neither colour matches the black, white, red, navy or yellow the tests look for, nor the
// backdrop's magenta, so a pixel of this colour can be taken for bubble fill.
const COLORREF Bubble = RGB(0x30, 0xA0, 0x60);
const COLORREF OtherBubble = RGB(0xC0, 0x40, 0x10);

// The popups live on the test's own thread, so their posted messages and paints are handled while
// this runs and not in between.
void pump(DWORD ms = 50) { testsupport::pumpMessages(ms); }

// `param` points to a pair: the owner to look for, and the list that takes the windows found.
// Returning TRUE keeps the enumeration going; FALSE would stop it at the first window.
BOOL CALLBACK collectOwned(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(param);
    if (GetWindow(window, GW_OWNER) == found->first) found->second.push_back(window);
    return TRUE;
}

// A control's text as the user reads it, whatever the system's code page.
std::wstring shownText(HWND popup, int id) {
    // Starts empty, so that a control that is not there reads as an empty text and not as leftover
    // stack bytes.
    wchar_t text[256] = L"";
    GetDlgItemTextW(popup, id, text, 256);
    return text;
}

// The hatch of the stripes: every other pixel of a row, shifting by one from row to row.
bool onHatch(int x, int y, int height) { return ((x + y + height) & 1) == 0; }

// Popups are told from the thread's other windows by their owner, so each test has an owner window
// of its own. A plain window a test makes without that owner is not counted by `popups()`, and the
// test must destroy it itself.
struct PopupTest : ::testing::Test {
    HWND owner = nullptr;

    void SetUp() override {
        owner = testsupport::makePlainWindow(0, WS_POPUP, 0, 0, 10, 10);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        // `popups()` returns a finished list, so destroying windows while walking it is sound. The
        // popups go before their owner, because destroying an owner takes its owned windows with
        // it.
        for (HWND w : popups()) DestroyWindow(w);
        DestroyWindow(owner);
        pump(10);
    }
    std::vector<HWND> popups() {
        std::pair<HWND, std::vector<HWND>> found{owner, {}};
        EnumThreadWindows(GetCurrentThreadId(), collectOwned, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    // Opens one popup and returns it: the one window that was not there before.
    HWND open(const char* text, int32_t layered, COLORREF color) {
        // The new popup is found by difference: the owned windows after the call, less those
        // before it. When nothing new appears the result stays null, which is how a test sees that
        // a text opened nothing.
        std::vector<HWND> before = popups();
        showAlarmPopup(owner, GetModuleHandleA(nullptr), text, layered, color);
        pump();
        HWND fresh = nullptr;
        for (HWND w : popups()) {
            bool old = false;
            for (HWND b : before) old = old || b == w;
            if (!old) {
                EXPECT_EQ(fresh, nullptr) << "one call, one popup";
                fresh = w;
            }
        }
        return fresh;
    }
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    static SIZE clientSize(HWND popup) {
        RECT r;
        GetClientRect(popup, &r);
        return SIZE{r.right, r.bottom};
    }
    // GetWindowRgn copies into a region that must exist already, hence the empty one made first.
    // It returns ERROR for a window without a region, which fails the test here. The caller
    // deletes the copy.
    static HRGN regionOf(HWND popup) {
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetWindowRgn(popup, r), ERROR);
        return r;
    }
    // Builds the union of body and tail from the same `bubbleShape` numbers, for comparison with
    // the region the window really has. The body's handle takes the union and goes to the caller,
    // who deletes it; the tail has been copied in by then and is deleted here.
    static HRGN expectedBubble(SIZE s) {
        BubbleShape b = bubbleShape(s.cx, s.cy);
        HRGN body = CreateRoundRectRgn(b.body.left, b.body.top, b.body.right, b.body.bottom,
                                       b.body.ellipseWidth, b.body.ellipseHeight);
        HRGN tail = CreateRoundRectRgn(b.tail.left, b.tail.top, b.tail.right, b.tail.bottom,
                                       b.tail.ellipseWidth, b.tail.ellipseHeight);
        CombineRgn(body, body, tail, RGN_OR);
        DeleteObject(tail);
        return body;
    }
    static bool inControl(HWND popup, int x, int y) {
        for (int id : {IDC_POPUP_DATE, IDC_POPUP_MESSAGE, IDOK}) {
            RECT r = controlClientRect(popup, id);
            POINT p{x, y};
            if (PtInRect(&r, p)) return true;
        }
        return false;
    }
    // The number of pixels around a popup of size `s` that lie in one region only.
    static int differingPixels(HRGN a, HRGN b, SIZE s) {
        int differ = 0;
        // The two pixels of margin on each side catch a region that reaches past the client area.
        // Both answers are negated before they are compared, since PtInRegion promises just
        // nonzero for a hit, not 1.
        for (int y = -2; y < s.cy + 2; ++y)
            for (int x = -2; x < s.cx + 2; ++x) differ += !PtInRegion(a, x, y) != !PtInRegion(b, x, y);
        return differ;
    }
    static void expectPlainBubble(HWND popup) {
        SIZE s = clientSize(popup);
        HRGN actual = regionOf(popup);
        HRGN want = expectedBubble(s);
        EXPECT_EQ(differingPixels(actual, want, s), 0);
        DeleteObject(actual);
        DeleteObject(want);
    }
};

TEST_F(PopupTest, OpensCentredTopmostWithTheDateAndMessage) {
    // The clock is read on both sides of the opening, so that a minute that turns in between does
    // not fail the test: the date line may match either reading.
    ClockTime before = readLocalTime();
    HWND popup = open("起きる時間", 0, Bubble);
    ClockTime after = readLocalTime();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(GetWindowLongA(popup, GWL_STYLE) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));

    RECT w, d;
    GetWindowRect(popup, &w);
    GetWindowRect(GetDesktopWindow(), &d);
    // Whole-number halves: on a desktop 1024 wide, a popup 287 wide has its left edge at 737 / 2 =
    // 368.
    EXPECT_EQ(w.left, ((d.right - d.left) - (w.right - w.left)) / 2);
    EXPECT_EQ(w.top, ((d.bottom - d.top) - (w.bottom - w.top)) / 2);
    SIZE s = clientSize(popup);
    EXPECT_EQ(s.cx, w.right - w.left) << "no frame: the client area is the window";
    // 164 x 54 dialog units of the 9-point font.
    RECT units{0, 0, 164, 54};
    // Turns dialog units into pixels by the popup's own font: a quarter of its base width across,
    // an eighth of its base height down. With a base of 6 by 12 pixels, 164 x 54 units become 246
    // x 81.
    MapDialogRect(popup, &units);
    EXPECT_EQ(s.cx, units.right);
    EXPECT_EQ(s.cy, units.bottom);

    EXPECT_EQ(shownText(popup, IDC_POPUP_MESSAGE), L"起きる時間");
    const std::wstring date = shownText(popup, IDC_POPUP_DATE);
    EXPECT_TRUE(date == testsupport::popupDateLine(before) || date == testsupport::popupDateLine(after));
    EXPECT_TRUE(IsWindowUnicode(popup)) << "a wide dialog, so that its texts are UTF-16";
    EXPECT_TRUE(isAlarmPopup(popup));
    // The button types are numbers in the low bits and not separate flags, so the type is masked
    // out and compared whole; a plain bit test would also match other types.
    EXPECT_EQ(GetWindowLongA(GetDlgItem(popup, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

// The user may be typing in another window when an alarm fires.
TEST_F(PopupTest, OpensOverTheActiveWindowWithoutTakingTheKeyboard) {
    HWND typing = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 0, 0, 60, 60);
    ASSERT_NE(typing, nullptr);
    SetForegroundWindow(typing);
    pump();
    // The checks below mean something just when this window holds the activation beforehand, so
    // the test stops here if it does not.
    ASSERT_EQ(GetActiveWindow(), typing);
    HWND older = nullptr;
    // The first popup stays open during the second round, so that the hatched and the layered one
    // can be compared in their stacking order.
    for (int32_t layered : {0, 1}) {
        SCOPED_TRACE(layered ? "layered" : "hatched");
        HWND popup = open("quiet", layered, Bubble);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(IsWindowVisible(popup));
        EXPECT_TRUE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ(GetActiveWindow(), typing);
        EXPECT_EQ(GetForegroundWindow(), typing);
        EXPECT_EQ(GetFocus(), typing);
        EXPECT_FALSE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_NOACTIVATE) << "a click must activate it";
        if (older) {
            // Climbs from the older popup towards the top of the stacking order. Reaching null
            // means the newer one was not met on the way, and the check below then fails.
            HWND above = older;
            while (above && above != popup) above = GetWindow(above, GW_HWNDPREV);
            EXPECT_EQ(above, popup) << "the newer popup lies above the older";
        }
        older = popup;
    }
    DestroyWindow(typing);
}

// Some trail bytes equal the backslash, 0x5C, as in the first case's first character. F0 40 is the
// first user-defined code and shows as U+E000; 85 40 has no character and shows as the middle dot
// U+30FB. That literal is split before "b" because b is a hex digit and would join the escape. The
// full field passes 64 + 4 bytes, of which 64 may show.
TEST_F(PopupTest, MessageShowsAsCodePage932ReadsIt) {
    std::string field64(64, 'Q');
    const struct {
        const char* name;
        std::string message;
        std::wstring shown;
    } cases[] = {
        {"backslash trail bytes and half-width katakana", "表示のソート ｱｲｳ", L"表示のソート ｱｲｳ"},
        {"NEC row 13 and a user-defined code", "①\xF0\x40", L"①\uE000"},
        {"a byte that stands for nothing", "a\x85\x40" "b", L"a\u30FBb"},
        // A message field of 64 bytes has no room for its terminator: what
        // follows it is not shown.
        {"a full field", field64 + "tail", std::wstring(64, L'Q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND popup = open(c.message.c_str(), 0, Bubble);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(shownText(popup, IDC_POPUP_MESSAGE), c.shown);
        DestroyWindow(popup);
    }
}

TEST_F(PopupTest, EmptyTextOpensNothing) {
    EXPECT_EQ(open("", 0, Bubble), nullptr);
    EXPECT_EQ(open(nullptr, 1, Bubble), nullptr);
    EXPECT_TRUE(popups().empty());
}

TEST_F(PopupTest, HatchedRegionKeepsLinesAndButtonSolid) {
    HWND popup = open("hatched", 0, Bubble);
    ASSERT_NE(popup, nullptr);
    SIZE s = clientSize(popup);
    HRGN actual = regionOf(popup);
    HRGN bubble = expectedBubble(s);
    int wrong = 0, hatched = 0, gaps = 0, solidBelowBody = 0;
    // Divided first, then multiplied: a height of 83 gives 20 * 3 = 60, not 62.
    const int bodyBottom = (s.cy / 4) * 3;
    for (int y = -2; y < s.cy + 2; ++y)
        for (int x = -2; x < s.cx + 2; ++x) {
            bool in = PtInRegion(actual, x, y);
            bool want;
            // The controls are asked first, as they must be solid even where they lie on a gap of
            // the hatch or outside the bubble.
            if (inControl(popup, x, y)) {
                want = true;
                if (y >= bodyBottom && in) ++solidBelowBody;
            } else if (PtInRegion(bubble, x, y)) {
                // With a height of 81, pixel 0,0 sums to 81, odd, and is a gap; 1,0 and 0,1 sum to
                // 82 and are kept.
                want = onHatch(x, y, s.cy);
                ++(want ? hatched : gaps);
            } else {
                want = false;
            }
            // Each mismatch is counted, but just the first five are printed, so that a region that
            // is wrong throughout does not flood the log.
            if (in != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " in " << in;
        }
    EXPECT_EQ(wrong, 0);
    // These lower bounds keep the test from passing on a popup so small that hardly a pixel was
    // compared.
    EXPECT_GT(hatched, 1000);
    EXPECT_GT(gaps, 1000);
    EXPECT_GT(solidBelowBody, 0) << "the button reaches into the tail and stays solid there";
    DeleteObject(actual);
    DeleteObject(bubble);
}

// A window of one colour under the popup, to tell the popup's holes from its pixels.
HWND makeBackdrop(COLORREF color) {
    // The window class goes on using the brush after this function returns, so the brush must
    // outlive it. Being static, it is made once, with the colour of the first call.
    static HBRUSH brush = CreateSolidBrush(color);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = brush;
    wc.lpszClassName = L"MirvanePopupBackdrop";
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_NOACTIVATE, L"MirvanePopupBackdrop", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// On the screen, as the user sees it: the hatched popup's fill on every pixel of its hatch,
// the window below through every hole, and the mouse at a hole reaches the window below.
TEST_F(PopupTest, HatchedPopupOnTheScreenShowsItsFillAndWhatIsBelowItsHoles) {
    const COLORREF Below = RGB(0xFF, 0x00, 0xFF);
    HWND backdrop = makeBackdrop(Below);
    ASSERT_NE(backdrop, nullptr);
    // The backdrop must have painted before the popup opens over it, or the holes would show what
    // lay there earlier.
    pump(100);
    HWND popup = open("on the screen", 0, Bubble);
    ASSERT_NE(popup, nullptr);
    pump(300);
    const SIZE s = clientSize(popup);
    POINT origin{0, 0};
    ClientToScreen(popup, &origin);

    // The screen's pixels over the popup, read in one go.
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, s.cx, s.cy);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, s.cx, s.cy, screen, origin.x, origin.y, SRCCOPY);
    HRGN bubble = expectedBubble(s);
    int wrong = 0, fill = 0, holes = 0;
    POINT hole{-1, -1}, hatch{-1, -1};
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x) {
            // The controls paint their own text and colours, so their pixels tell nothing about
            // the hatch.
            if (inControl(popup, x, y)) continue;
            const bool shown = PtInRegion(bubble, x, y) && onHatch(x, y, s.cy);
            const COLORREF want = shown ? Bubble : Below;
            const COLORREF got = GetPixel(copy, x, y);
            if (got != want && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got;
            if (!shown && PtInRegion(bubble, x, y)) {
                ++holes;
                // Keeps the first hole below the top third as the point for the mouse check; -1
                // means none is chosen yet.
                if (hole.x < 0 && y > s.cy / 3) hole = POINT{x, y};
            } else if (shown) {
                ++fill;
                if (hatch.x < 0 && y > s.cy / 3) hatch = POINT{x, y};
            }
        }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    DeleteObject(bubble);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(fill, 1000);
    EXPECT_GT(holes, 1000);

    ASSERT_GE(hole.x, 0);
    ASSERT_GE(hatch.x, 0);
    // WindowFromPoint wants screen coordinates, hence the added origin. It passes over a window at
    // points outside that window's region, which is what makes a hole let the mouse through.
    EXPECT_EQ(WindowFromPoint(POINT{origin.x + hole.x, origin.y + hole.y}), backdrop) << "a hole is the window's below";
    EXPECT_EQ(WindowFromPoint(POINT{origin.x + hatch.x, origin.y + hatch.y}), popup) << "the hatch is the popup's";
    DestroyWindow(popup);
    DestroyWindow(backdrop);
}

BOOL WINAPI failBeginPath(HDC) { return FALSE; }

TEST_F(PopupTest, WithoutStripesThePlainBubbleStays) {
    // The table of drawing calls is shared by the whole program, so it is put back right after the
    // opening and before the ASSERT, which would leave the test early and hand the failing call to
    // later tests.
    faceGdi.beginPath = failBeginPath;
    HWND popup = open("no stripes", 0, Bubble);
    faceGdi = faceGdiDefaults;
    ASSERT_NE(popup, nullptr);
    expectPlainBubble(popup);
}

HRGN refusedRegion = nullptr;
// Stands in for SetWindowRgn and reports failure. After a success the system owns the region;
// after a failure it still belongs to the caller, who must delete it.
int WINAPI refuseWindowRgn(HWND, HRGN region, BOOL) {
    refusedRegion = region;
    return 0;
}
std::vector<HGDIOBJ> deletedObjects;
// Notes the handle and then really deletes it, so that the later check on the handle sees the true
// outcome.
BOOL WINAPI recordDelete(HGDIOBJ object) {
    deletedObjects.push_back(object);
    return DeleteObject(object);
}

TEST_F(PopupTest, ARegionThePlatformRefusesIsDeleted) {
    for (int32_t layered : {0, 1}) {
        SCOPED_TRACE(layered ? "layered" : "hatched");
        deletedObjects.clear();
        refusedRegion = nullptr;
        popupRegion.setWindowRgn = refuseWindowRgn;
        popupRegion.deleteObject = recordDelete;
        HWND popup = open("refused", layered, Bubble);
        popupRegion = popupRegionDefaults;
        ASSERT_NE(popup, nullptr);
        // The window kept no region, and what the popup built went back.
        HRGN now = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetWindowRgn(popup, now), ERROR);
        DeleteObject(now);
        ASSERT_NE(refusedRegion, nullptr);
        EXPECT_NE(std::find(deletedObjects.begin(), deletedObjects.end(), refusedRegion), deletedObjects.end())
            << "the refused region is deleted";
        // GetObjectType gives 0 for a handle that is no longer valid, so this shows the deletion
        // took effect and was not merely asked for.
        EXPECT_EQ(GetObjectType(refusedRegion), 0u);
        DestroyWindow(popup);
    }
}

typedef BOOL(WINAPI* GetLayeredAttributes)(HWND, COLORREF*, BYTE*, DWORD*);

TEST_F(PopupTest, LayeredIsThePlainBubbleAtAlpha192) {
    // Layering depends on state that outlasts a test, so it is set up here rather than taken as
    // left by another one.
    ASSERT_TRUE(layeredInit(owner));
    HWND popup = open("layered", 1, Bubble);
    ASSERT_NE(popup, nullptr);
    expectPlainBubble(popup);
    EXPECT_TRUE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_LAYERED);
    auto get = reinterpret_cast<GetLayeredAttributes>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetLayeredWindowAttributes")));
    ASSERT_NE(get, nullptr);
    COLORREF key = 1;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(get(popup, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 192);
    // Compared whole and not as a bit, so that a colour key set beside the alpha would fail.
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(PopupTest, LayeredWithoutThePlatformFunctionStaysOpaque) {
    layeredRelease();
    HWND popup = open("no layering", 1, Bubble);
    ASSERT_NE(popup, nullptr);
    expectPlainBubble(popup);
    EXPECT_FALSE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_LAYERED)
        << "a layered window without attributes would never be seen";
}

TEST_F(PopupTest, ButtonColourOfEachNotification) {
    HWND popup = open("button", 0, Bubble);
    ASSERT_NE(popup, nullptr);
    HWND button = GetDlgItem(popup, IDOK);
    RECT r = controlClientRect(popup, IDOK);
    RECT screen;
    // The helper's rectangle is first checked against the button's real place on the screen,
    // because the pixel positions below are all counted from it.
    GetWindowRect(button, &screen);
    POINT corner{screen.left, screen.top};
    ScreenToClient(popup, &corner);
    EXPECT_EQ(r.left, corner.x);
    EXPECT_EQ(r.top, corner.y);
    EXPECT_EQ(r.right - r.left, screen.right - screen.left);

    struct Case {
        UINT action, state;
        COLORREF fill;
    } cases[] = {
        {ODA_SELECT, ODS_SELECTED | ODS_FOCUS, RGB(255, 0, 0)},
        {ODA_SELECT, ODS_FOCUS, RGB(0, 0, 128)},
        {ODA_DRAWENTIRE, 0, RGB(0, 0, 128)},
        {ODA_FOCUS, ODS_FOCUS | ODS_SELECTED, RGB(255, 0, 0)},
    };
    // The fill follows the selected state and not the action: red with ODS_SELECTED, navy without,
    // whichever notification brings it.
    for (const Case& c : cases) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = IDOK;
        item.itemAction = c.action;
        item.itemState = c.state;
        item.hwndItem = button;
        GetClientRect(button, &item.rcItem);
        // The item's device context stays null, and the result is read from the popup's own client
        // area, so the drawing must reach the popup without the context a real notification
        // carries.
        SendMessageA(popup, WM_DRAWITEM, IDOK, reinterpret_cast<LPARAM>(&item));
        HDC dc = GetDC(popup);
        EXPECT_EQ(GetPixel(dc, r.left + 2, r.bottom - 3), c.fill) << "action " << c.action;
        EXPECT_EQ(GetPixel(dc, r.left, r.bottom - 3), RGB(255, 255, 255)) << "the white outline";
        // Somewhere on the top line's text there is yellow.
        int yellow = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x) yellow += GetPixel(dc, x, y) == RGB(255, 255, 0);
        EXPECT_GT(yellow, 5);
        ReleaseDC(popup, dc);
    }
}

TEST_F(PopupTest, TextLinesAreWhiteOnBlack) {
    HWND popup = open("colours", 0, Bubble);
    ASSERT_NE(popup, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Colour and mode start at values other than the expected ones, so the checks below pass just
    // when the handler has set both.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    LRESULT brush = SendMessageA(popup, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(GetDlgItem(popup, IDC_POPUP_DATE)));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    DeleteDC(dc);
}

TEST_F(PopupTest, OnlyOkCloses) {
    HWND popup = open("stay", 0, Bubble);
    ASSERT_NE(popup, nullptr);
    // IDCANCEL is what a dialog receives for the Esc key. Neither it nor a command from the
    // message control may close the popup; the click on OK afterwards takes the button's real
    // path.
    SendMessageA(popup, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    SendMessageA(popup, WM_COMMAND, MAKEWPARAM(IDC_POPUP_MESSAGE, EN_SETFOCUS), 0);
    pump(20);
    EXPECT_TRUE(IsWindow(popup));
    SendMessageA(GetDlgItem(popup, IDOK), BM_CLICK, 0, 0);
    pump(20);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(PopupTest, TwoPopupsCloseIndependently) {
    HWND older = open("first", 0, Bubble);
    HWND newer = open("second", 0, OtherBubble);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    RECT a, b;
    GetWindowRect(older, &a);
    GetWindowRect(newer, &b);
    EXPECT_TRUE(EqualRect(&a, &b)) << "both at the same centred place";
    // Taken while both popups are open, to show that closing the older one leaves the newer one's
    // region as it was.
    HRGN before = regionOf(newer);

    SendMessageA(older, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    pump();
    EXPECT_FALSE(IsWindow(older));
    ASSERT_TRUE(IsWindow(newer));
    HRGN after = regionOf(newer);
    EXPECT_EQ(differingPixels(before, after, clientSize(newer)), 0);
    // Each popup keeps its own state behind DWLP_USER; closing the older one must not change or
    // free the newer one's.
    const PopupState* state = reinterpret_cast<const PopupState*>(GetWindowLongPtrA(newer, DWLP_USER));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->color, OtherBubble);

    // The newer one still paints its own colour where the bubble shows.
    RedrawWindow(newer, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SIZE s = clientSize(newer);
    HDC dc = GetDC(newer);
    int own = 0, checked = 0;
    for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x)
            if (PtInRegion(after, x, y) && !inControl(newer, x, y)) {
                ++checked;
                own += GetPixel(dc, x, y) == OtherBubble;
            }
    ReleaseDC(newer, dc);
    EXPECT_GT(checked, 100);
    // Each checked pixel must have the popup's colour; the bound above rules out an empty count,
    // where 0 would equal 0.
    EXPECT_EQ(own, checked);
    DeleteObject(before);
    DeleteObject(after);
}

std::vector<POINT> cursorMoves;
BOOL WINAPI fakeGetCursorPos(LPPOINT p) {
    p->x = 300;
    p->y = 200;
    return TRUE;
}
BOOL WINAPI recordSetCursorPos(int x, int y) {
    cursorMoves.push_back(POINT{x, y});
    return TRUE;
}

TEST_F(PopupTest, CursorIsNudgedOnEveryCall) {
    popupCursor.getCursorPos = fakeGetCursorPos;
    popupCursor.setCursorPos = recordSetCursorPos;
    // The empty text opens no popup but must still move the cursor, so the nudge cannot depend on
    // a window being made.
    for (const char* text : {"", "nudge"}) {
        cursorMoves.clear();
        showAlarmPopup(owner, GetModuleHandleA(nullptr), text, 0, Bubble);
        ASSERT_EQ(cursorMoves.size(), 2u) << '"' << text << '"';
        // 16 pixels right and down from the faked 300,200, then back to the start: exactly two
        // moves.
        EXPECT_EQ(cursorMoves[0].x, 316);
        EXPECT_EQ(cursorMoves[0].y, 216);
        EXPECT_EQ(cursorMoves[1].x, 300);
        EXPECT_EQ(cursorMoves[1].y, 200);
    }
    popupCursor = popupCursorDefaults;

    // And for real: the cursor ends where it was.
    SetCursorPos(123, 234);
    showAlarmPopup(owner, GetModuleHandleA(nullptr), "", 0, Bubble);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 234);
}

}  // namespace
