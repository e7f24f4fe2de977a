// The real Mirvane.exe beside another program in full screen: with TOP on the
// clock leaves the topmost band while that program's window fills its
// monitor, and is topmost again once the window closes, leaves full screen or
// goes behind another; a window with a caption does not count, TOP off is
// left alone, the file keeps TOP, nothing else puts the clock back on top
// meanwhile, and an alarm popup still comes on top.
//
// Windows' shell tells the clock of a program entering or leaving full screen
// by its application-bar notice; Wine's shell sends none, so these tests post
// it to the clock at the moments Windows does. The clock's own program losing
// the foreground to a full-screen window is the platform's for real.
#include <windows.h>
#include <shellapi.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "desktop/full_screen_win32.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "support/full_screen_win32.h"
#include "support/window_win32.h"

namespace {

using testsupport::isTopmost;
using testsupport::liesAbove;
using testsupport::msUntil;

// How soon the clock must answer, and how long a test looks for the answer.
const long AnswerMs = 1500;
const DWORD LookMs = 4000;

class FullScreen : public e2e::ClockTest {
protected:
    HWND other = nullptr;  // a window of this process, where the user works
    testsupport::OtherProgram program;

    void SetUp() override {
        other = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 700, 500, 120, 80);
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override {
        testsupport::endProgram(program);
        e2e::ClockTest::TearDown();
        DestroyWindow(other);
    }
    // A clock with TOP as given, and the user at work in another window, so
    // that the clock's program is not the one in front.
    void startClock(const char* name, const char* top) {
        const std::string dir = e2e::freshFolder(name);
        folder = dir;
        // A white face, so that the screen tells it from the black program.
        ASSERT_TRUE(e2e::writeFile(
            dir + "mirvane.ini", e2e::iniText({"X=100", "Y=100", "BACKCOLOR=16777215", std::string("TOP=") + top})));
        ASSERT_TRUE(start(dir));
        ASSERT_TRUE(e2e::takeForeground(other));
    }
    // The shell's notice, as Windows sends it when a program opens or leaves full screen.
    void shellNotice(bool opening) {
        PostMessageW(clock.window, RegisterWindowMessageW(AppBarNoticeName), ABN_FULLSCREENAPP, opening);
    }
    void enterFullScreen(const char* mode) {
        ASSERT_TRUE(testsupport::startFullScreenProgram(mode, program)) << mode;
        shellNotice(true);
    }
    bool aside() { return !isTopmost(clock.window) && liesAbove(program.window, clock.window); }
    long msUntilAside() {
        return msUntil([&] { return aside(); }, LookMs);
    }
    long msUntilTopmost() {
        return msUntil([&] { return isTopmost(clock.window); }, LookMs);
    }
    // Whether the program's black covers the clock on the screen.
    bool coveredOnScreen() {
        return msUntil([&] { return testsupport::screenShows(rect(), RGB(0, 0, 0)); }, 1500) >= 0;
    }
    // Whether the clock stays out of the topmost band for a while.
    bool staysAside(DWORD ms = 700) { return msUntil([&] { return isTopmost(clock.window); }, ms) == -1; }
    // The clock's band and place, for a failure's message.
    std::string state() {
        return std::string("clock topmost: ") + (isTopmost(clock.window) ? "yes" : "no") +
               ", below the program: " + (liesAbove(program.window, clock.window) ? "yes" : "no") +
               ", the program in front: " + (GetForegroundWindow() == program.window ? "yes" : "no") + zorder();
    }
    std::string zorder() {
        std::string out;
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (!IsWindowVisible(w)) continue;
            char cls[64] = "";
            GetClassNameA(w, cls, sizeof cls);
            char line[160];
            snprintf(line, sizeof line, "\n  %p %s%s%s", (void*)w, cls, isTopmost(w) ? " topmost" : "",
                     w == clock.window ? " <clock" : w == program.window ? " <program" : "");
            out += line;
        }
        return out;
    }
    std::string folder;
};

TEST_F(FullScreen, StepsAsideForAPlainOrTopmostWindowAndComesBackWhenItCloses) {
    startClock("full_screen_close", "1");
    ASSERT_TRUE(isTopmost(clock.window));
    for (const char* mode : {"plain", "topmost"}) {
        SCOPED_TRACE(mode);
        enterFullScreen(mode);
        const long stepped = msUntilAside();
        EXPECT_GE(stepped, 0) << state();
        EXPECT_LE(stepped, AnswerMs);
        EXPECT_TRUE(IsWindowVisible(clock.window));
        EXPECT_TRUE(coveredOnScreen()) << "the clock shows over the full-screen window";

        testsupport::endProgram(program);
        shellNotice(false);
        const long back = msUntilTopmost();
        EXPECT_GE(back, 0) << "not topmost again";
        EXPECT_LE(back, AnswerMs);
    }
    RECT r = rect();
    EXPECT_EQ(r.left, 100) << "neither moved";
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(folder, "TOP"), "1");
}

TEST_F(FullScreen, ComesBackWhenTheFullScreenProgramEndsThoughTheShellSaysNothing) {
    // Wine's shell sends no notice at all, and Windows' may be missed: the
    // end of the program the clock stood aside for brings it back.
    startClock("full_screen_ended", "1");
    Sleep(1500);  // the first tick, a minute change that looks again, is over
    for (const char* mode : {"plain", "topmost"}) {
        SCOPED_TRACE(mode);
        // The user at work in another program, which the full-screen one
        // covers; the clock's program may have had the foreground, and its
        // second look after losing it is over before the end.
        ASSERT_TRUE(e2e::takeForeground(other));
        enterFullScreen(mode);
        ASSERT_GE(msUntilAside(), 0) << state();
        Sleep(600);
        ASSERT_TRUE(aside()) << state();
        testsupport::endProgram(program);
        const long back = msUntilTopmost();
        EXPECT_GE(back, 0) << "not topmost again";
        EXPECT_LE(back, AnswerMs);
    }
    // The end comes while the clock's own sheet runs its loop, in front.
    enterFullScreen("plain");
    ASSERT_GE(msUntilAside(), 0) << state();
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitFor("#32770", "Mirvane 設定");
    ASSERT_TRUE(sheet);
    settle();
    Sleep(600);
    ASSERT_FALSE(isTopmost(clock.window)) << "back before the end";
    testsupport::endProgram(program);
    const long back = msUntilTopmost();
    EXPECT_GE(back, 0) << "not topmost again under the sheet";
    EXPECT_LE(back, AnswerMs);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(gone(sheet));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(FullScreen, ComesBackWhenTheWindowLeavesFullScreenOrAnotherComesToTheFront) {
    startClock("full_screen_leave", "1");
    enterFullScreen("plain");
    ASSERT_GE(msUntilAside(), 0) << state();
    SendMessageTimeoutA(program.window, FullScreenProgramWindowed, 0, 0, SMTO_NORMAL, 5000, nullptr);
    shellNotice(false);
    long back = msUntilTopmost();
    EXPECT_GE(back, 0) << "windowed again";
    EXPECT_LE(back, AnswerMs);
    testsupport::endProgram(program);

    enterFullScreen("topmost");
    ASSERT_GE(msUntilAside(), 0) << state();
    ASSERT_TRUE(e2e::takeForeground(other));
    shellNotice(false);
    back = msUntilTopmost();
    EXPECT_GE(back, 0) << "another window in front";
    EXPECT_LE(back, AnswerMs);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(FullScreen, AMaximizedWindowWithACaptionDoesNotCount) {
    startClock("full_screen_maximized", "1");
    enterFullScreen("maximized");
    ASSERT_TRUE(IsZoomed(program.window));
    settle();
    EXPECT_EQ(msUntil([&] { return !isTopmost(clock.window); }, 700), -1);
    EXPECT_TRUE(liesAbove(clock.window, program.window));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(FullScreen, WithTopOffTheClockIsLeftAlone) {
    startClock("full_screen_top_off", "0");
    ASSERT_FALSE(isTopmost(clock.window));
    // The clock stands above the window the user works in; a program in full
    // screen opening leaves it where the platform puts it.
    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program));
    const bool clockAboveOther = liesAbove(clock.window, other);
    shellNotice(true);
    settle();
    Sleep(300);
    EXPECT_FALSE(isTopmost(clock.window));
    EXPECT_EQ(liesAbove(clock.window, other), clockAboveOther);
    testsupport::endProgram(program);
    shellNotice(false);
    settle();
    EXPECT_EQ(msUntil([&] { return isTopmost(clock.window); }, 700), -1) << "made topmost";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(folder, "TOP"), "0");
}

TEST_F(FullScreen, TheClocksProgramLosingTheForegroundToAFullScreenWindow) {
    // No notice of the shell here: the clock was the program in front (as
    // after its menu), and the platform tells it of the change itself.
    startClock("full_screen_deactivated", "1");
    ASSERT_TRUE(isTopmost(clock.window));
    SetForegroundWindow(clock.window);
    ASSERT_TRUE(e2e::waitForeground(clock.window));
    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program));
    const long stepped = msUntilAside();
    EXPECT_GE(stepped, 0);
    EXPECT_LE(stepped, AnswerMs);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(FullScreen, NothingElsePutsTheClockBackOnTopWhileItStandsAside) {
    startClock("full_screen_others", "1");
    enterFullScreen("plain");
    ASSERT_GE(msUntilAside(), 0) << state();
    // Each action of the user brings the clock's program to the front for a
    // moment; then the full-screen program is in front again.
    const std::function<void()> actions[] = {
        [&] {  // the settings sheet confirmed: the settings change and a re-layout
            command(IDC_CMD_SETTINGS);
            HWND sheet = waitFor("#32770", "Mirvane 設定");
            ASSERT_TRUE(sheet);
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
            EXPECT_TRUE(gone(sheet));
        },
        [&] {  // hidden for now and shown again
            command(IDC_CMD_TEMP_HIDE);
            EXPECT_TRUE(gone(clock.window));
            command(IDC_CMD_TEMP_HIDE);
            EXPECT_TRUE(shown(clock.window));
        },
        [&] {  // a second start raises the running clock
            e2e::Instance second;
            ASSERT_TRUE(e2e::launch(folder, second));
            EXPECT_EQ(e2e::waitExit(second, 15000), 0);
            e2e::release(second);
        },
    };
    const char* names[] = {"settings sheet", "shown again", "second start"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        actions[i]();
        settle();
        EXPECT_TRUE(staysAside());
        PostMessageA(program.window, FullScreenProgramFront, 0, 0);
        EXPECT_TRUE(e2e::waitForeground(program.window));
        settle();
        EXPECT_TRUE(staysAside());
    }
    testsupport::endProgram(program);
    shellNotice(false);
    EXPECT_GE(msUntilTopmost(), 0);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(folder, "TOP"), "1");
}

TEST_F(FullScreen, AnAlarmPopupStillComesOnTop) {
    startClock("full_screen_popup", "1");
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitFor("#32770", "簡易アラーム設定");
    ASSERT_TRUE(dialog);
    SendMessageA(GetDlgItem(dialog, IDC_QUICK_MINUTES), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0"));
    SendMessageA(GetDlgItem(dialog, IDC_QUICK_SECONDS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("3"));
    SendMessageA(GetDlgItem(dialog, IDC_QUICK_MESSAGE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("tea"));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(gone(dialog));
    enterFullScreen("plain");
    ASSERT_GE(msUntilAside(), 0) << state();

    // It opens while the clock stands aside.
    HWND popup = waitFor("#32770", "", 8000);
    ASSERT_TRUE(popup) << "no popup";
    EXPECT_TRUE(isTopmost(popup));
    EXPECT_TRUE(liesAbove(popup, program.window));
    EXPECT_TRUE(staysAside()) << "the popup took the clock along";

    // It is open when the clock steps aside again: the clock leaving the band
    // does not take its popup along.
    testsupport::endProgram(program);
    shellNotice(false);
    ASSERT_GE(msUntilTopmost(), 0);
    enterFullScreen("plain");
    ASSERT_GE(msUntilAside(), 0) << state();
    EXPECT_TRUE(isTopmost(popup));
    EXPECT_TRUE(liesAbove(popup, program.window));
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
