// The clock window in process beside another program in full screen: its
// application bar through the shell seam, the clock's own full-screen window
// not counting, and no re-layout, settings change or scale change putting it
// back on top while it stands aside.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/commands_win32.h"
#include "app/face_window_win32.h"
#include "app/held_files_win32.h"
#include "app/tick_win32.h"
#include "common/local_time_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/full_screen_win32.h"
#include "face/face_win32.h"
#include "store/guarded_save.h"
#include "store/settings.h"
#include "support/clock_fixture_win32.h"
#include "support/full_screen_win32.h"
#include "support/window_win32.h"

namespace {

using testsupport::isTopmost;
using testsupport::liesAbove;
using testsupport::msUntil;

struct AppBarCall {
    DWORD message;
    APPBARDATA data;
};
std::vector<AppBarCall> appBarLog;
UINT_PTR WINAPI recordAppBar(DWORD message, PAPPBARDATA data) {
    appBarLog.push_back(AppBarCall{message, *data});
    return TRUE;
}

// What the wait on the full-screen program holds, counted; and a program
// whose process cannot be opened (one running with higher rights).
struct WaitLedger {
    int opened, closed, registered, unregistered, unregisteredAtOnce;
    bool refuseOpen;
};
WaitLedger waits;
HANDLE WINAPI countedOpenProcess(DWORD access, BOOL inherit, DWORD id) {
    if (waits.refuseOpen) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    HANDLE process = OpenProcess(access, inherit, id);
    if (process) ++waits.opened;
    return process;
}
BOOL WINAPI countedRegisterWait(PHANDLE wait, HANDLE object, WAITORTIMERCALLBACK callback, PVOID context, ULONG ms,
                                ULONG flags) {
    const BOOL ok = RegisterWaitForSingleObject(wait, object, callback, context, ms, flags);
    if (ok) ++waits.registered;
    return ok;
}
BOOL WINAPI countedUnregisterWait(HANDLE wait, HANDLE completion) {
    ++waits.unregistered;
    // Anything but INVALID_HANDLE_VALUE lets a callback under way outlive it.
    if (completion != INVALID_HANDLE_VALUE) ++waits.unregisteredAtOnce;
    return UnregisterWaitEx(wait, completion);
}
BOOL WINAPI countedCloseHandle(HANDLE object) {
    ++waits.closed;
    return CloseHandle(object);
}

class FullScreenWindow : public ::testing::Test {
protected:
    testsupport::TestClock clock;
    testsupport::OtherProgram program;
    UINT notice = RegisterWindowMessageW(AppBarNoticeName);

    void SetUp() override {
        appBarLog.clear();
        appBarCalls = AppBarCalls{recordAppBar};
        waits = WaitLedger{};
        programWaitCalls =
            ProgramWaitCalls{countedOpenProcess, countedRegisterWait, countedUnregisterWait, countedCloseHandle};
    }
    void TearDown() override {
        testsupport::endProgram(program);
        clock.close();
        appBarCalls = appBarCallsDefaults;
        programWaitCalls = programWaitCallsDefaults;
    }
    // Every process opened is closed and every wait registered given up, none
    // while its callback may still run.
    void expectAllGivenBack(const char* path) {
        EXPECT_EQ(waits.closed, waits.opened) << path;
        EXPECT_EQ(waits.unregistered, waits.registered) << path;
        EXPECT_EQ(waits.unregisteredAtOnce, 0) << path;
    }
    HWND open(const char* folder) {
        HWND w = clock.open(folder);
        testsupport::pumpMessages(100);  // the look at the window in front, posted at creation
        return w;
    }
    void shellNotice(HWND w, bool opening) { SendMessageW(w, notice, ABN_FULLSCREENAPP, opening); }
    // The clock stepped aside for the program's full-screen window.
    void standAside(HWND w, const char* mode) {
        ShowWindow(w, SW_SHOWNOACTIVATE);
        testsupport::pumpMessages(300);  // shown on the display, or showing would raise it later
        ASSERT_TRUE(testsupport::startFullScreenProgram(mode, program)) << mode;
        shellNotice(w, true);
        ASSERT_TRUE(clockSteppedAside()) << mode;
        ASSERT_FALSE(isTopmost(w)) << mode;
        // The clock's program lost the foreground to it: the second look a
        // moment later is over before the test goes on.
        testsupport::pumpMessages(600);
        ASSERT_FALSE(isTopmost(w)) << mode;
    }
    // The tick of a minute change, whatever minute it is.
    void minuteChange(HWND w) {
        appState.lastMinute = static_cast<uint16_t>((readLocalTime().minute + 1) % 60);
        onTimer(w);
    }
    long msUntilTopmost(HWND w, DWORD ms = 3000) {
        return msUntil([&] { return isTopmost(w); }, ms);
    }
};

TEST_F(FullScreenWindow, AnApplicationBarFromStartToCloseAndAgainAfterTheShellRestarts) {
    HWND w = open("mirvane_full_screen_bar");
    ASSERT_TRUE(w);
    ASSERT_EQ(appBarLog.size(), 1u);
    const APPBARDATA& bar = appBarLog[0].data;
    EXPECT_EQ(appBarLog[0].message, static_cast<DWORD>(ABM_NEW));
    EXPECT_EQ(bar.cbSize, 36u);
    EXPECT_EQ(bar.hWnd, w);
    EXPECT_NE(notice, 0u);
    EXPECT_EQ(bar.uCallbackMessage, notice);

    SendMessageW(w, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    ASSERT_EQ(appBarLog.size(), 2u);
    EXPECT_EQ(appBarLog[1].message, static_cast<DWORD>(ABM_NEW));
    EXPECT_EQ(appBarLog[1].data.hWnd, w);
    EXPECT_EQ(appBarLog[1].data.uCallbackMessage, notice);

    clock.close();
    ASSERT_EQ(appBarLog.size(), 3u);
    EXPECT_EQ(appBarLog[2].message, static_cast<DWORD>(ABM_REMOVE));
    EXPECT_EQ(appBarLog[2].data.cbSize, 36u);
    EXPECT_EQ(appBarLog[2].data.hWnd, w);
}

TEST_F(FullScreenWindow, AFullScreenWindowOfTheClocksOwnProgramDoesNotCount) {
    HWND w = open("mirvane_full_screen_own");
    ASSERT_TRUE(isTopmost(w));
    HWND mine = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                             GetSystemMetrics(SM_CYSCREEN));
    SetForegroundWindow(mine);
    testsupport::pumpMessages(100);
    ASSERT_EQ(GetForegroundWindow(), mine);
    shellNotice(w, true);
    EXPECT_TRUE(isTopmost(w));
    EXPECT_FALSE(clockSteppedAside());
    DestroyWindow(mine);
}

TEST_F(FullScreenWindow, WhileAsideNoReLayoutSettingsChangeOrScaleChangePutsItOnTop) {
    HWND w = open("mirvane_full_screen_aside");
    ShowWindow(w, SW_SHOWNOACTIVATE);  // as the clock stands on the screen
    ASSERT_TRUE(isTopmost(w));
    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program));
    shellNotice(w, true);
    ASSERT_TRUE(clockSteppedAside());
    ASSERT_FALSE(isTopmost(w));
    ASSERT_TRUE(liesAbove(program.window, w));

    relayoutFace(w);
    EXPECT_FALSE(isTopmost(w)) << "re-layout";
    EXPECT_TRUE(liesAbove(program.window, w)) << "re-layout";
    RECT r;
    GetWindowRect(w, &r);
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&r));
    EXPECT_FALSE(isTopmost(w)) << "scale change";
    EXPECT_TRUE(liesAbove(program.window, w)) << "scale change";
    // The user confirmed the clock's own sheet: the clock is shown (and so
    // activated) as after every settings change, but not topmost.
    applySettingsChange(w, liveSettings.taskTray);
    EXPECT_FALSE(isTopmost(w)) << "settings change";

    // TOP switched off and on again meanwhile: the clock still waits.
    liveSettings.top = 0;
    relayoutFace(w);
    liveSettings.top = 1;
    relayoutFace(w);
    EXPECT_FALSE(isTopmost(w));

    testsupport::endProgram(program);
    shellNotice(w, false);
    EXPECT_FALSE(clockSteppedAside());
    EXPECT_TRUE(isTopmost(w));
}

TEST_F(FullScreenWindow, AReReadAtAMinuteChangeLeavesTheKeyboardWithTheProgramInFront) {
    HWND w = open("mirvane_full_screen_reread");
    ShowWindow(w, SW_SHOWNOACTIVATE);
    ASSERT_TRUE(isTopmost(w));
    // The user types in another program's window (with a caption: not full screen).
    ASSERT_TRUE(testsupport::startFullScreenProgram("maximized", program));
    // The settings file was held when the clock read it; now it can be read,
    // and it puts the clock elsewhere.
    noteLoad(settingsGuard, LoadStatus::Unreadable);
    const std::string ini = std::string(testsupport::clockDataFolder()) + "mirvane.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("GENERAL", "X", "150", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("GENERAL", "Y", "120", ini.c_str()));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
    catchUpHeldFiles(w);  // as the next minute change does
    testsupport::pumpMessages(100);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150) << "the file was taken";
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(GetForegroundWindow(), program.window) << "the re-read took the foreground";
    EXPECT_NE(GetActiveWindow(), w) << "the re-read activated the clock";
    EXPECT_TRUE(isTopmost(w));
    // A command's re-layout follows the user, who has just turned to the clock.
    relayoutFace(w);
    testsupport::pumpMessages(100);
    EXPECT_EQ(GetActiveWindow(), w) << "a command's re-layout activates the clock";
}

// No notice of the shell comes at the end (Wine's sends none): the clock
// waits on the process of the window it stood aside for.
TEST_F(FullScreenWindow, TheEndOfTheFullScreenProgramBringsTheClockBackWithoutANotice) {
    HWND w = open("mirvane_full_screen_ended");
    for (const char* mode : {"plain", "topmost"}) {
        SCOPED_TRACE(mode);
        standAside(w, mode);
        testsupport::endProgram(program);
        const long back = msUntilTopmost(w);
        EXPECT_GE(back, 0) << "still out of the topmost band";
        EXPECT_LE(back, 1500);
        EXPECT_FALSE(clockSteppedAside());
    }
}

// A full-screen window that goes while its program runs on: the clock looks
// again at the next minute change.
TEST_F(FullScreenWindow, AMinuteChangeBringsTheClockBackOnceTheFullScreenWindowHasGone) {
    HWND w = open("mirvane_full_screen_minute");
    standAside(w, "plain");
    minuteChange(w);
    EXPECT_FALSE(isTopmost(w)) << "still in full screen";
    EXPECT_TRUE(liesAbove(program.window, w));
    SendMessageW(program.window, FullScreenProgramWindowed, 0, 0);
    testsupport::pumpMessages(200);
    ASSERT_FALSE(isTopmost(w)) << "came back before the minute change";
    minuteChange(w);
    EXPECT_TRUE(isTopmost(w)) << "the minute change";
    EXPECT_FALSE(clockSteppedAside());
}

TEST_F(FullScreenWindow, EveryWaitOnAFullScreenProgramIsGivenBack) {
    HWND w = open("mirvane_full_screen_waits");
    // The program ends.
    standAside(w, "plain");
    EXPECT_EQ(waits.registered, 1) << "no wait on the program";
    EXPECT_EQ(waits.unregistered, 0);
    testsupport::endProgram(program);
    EXPECT_GE(msUntilTopmost(w), 0);
    expectAllGivenBack("the program ended");

    // The window leaves full screen and the shell says so.
    standAside(w, "topmost");
    SendMessageW(program.window, FullScreenProgramWindowed, 0, 0);
    shellNotice(w, false);
    EXPECT_TRUE(isTopmost(w));
    expectAllGivenBack("the shell's notice");
    testsupport::endProgram(program);

    // Another program comes to the front in full screen: the wait moves to it.
    standAside(w, "plain");
    testsupport::OtherProgram second;
    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", second));
    shellNotice(w, true);
    EXPECT_EQ(waits.registered, waits.unregistered + 1) << "one wait at a time";
    testsupport::endProgram(program);
    testsupport::pumpMessages(300);
    EXPECT_FALSE(isTopmost(w)) << "the first program's end brought the clock back over the second";
    EXPECT_EQ(waits.registered, waits.unregistered + 1);

    // The clock closes while it stands aside.
    clock.close();
    expectAllGivenBack("the close");
    testsupport::endProgram(second);
}

TEST_F(FullScreenWindow, AProgramThatCannotBeOpenedLeavesTheMinutesLook) {
    HWND w = open("mirvane_full_screen_refused");
    waits.refuseOpen = true;
    standAside(w, "plain");
    EXPECT_EQ(waits.registered, 0);
    testsupport::endProgram(program);
    testsupport::pumpMessages(300);
    ASSERT_FALSE(isTopmost(w)) << "back before the minute change";
    minuteChange(w);
    EXPECT_TRUE(isTopmost(w)) << "the minute change";
    expectAllGivenBack("refused");
}

// Alt+Tab's task switcher or the Start menu over the monitor, taken from the
// clock's own program: no program in full screen.
TEST_F(FullScreenWindow, TheShellsOwnWindowsOverTheMonitorDoNotCount) {
    HWND w = open("mirvane_full_screen_shell");
    ShowWindow(w, SW_SHOWNOACTIVATE);
    testsupport::pumpMessages(300);
    for (const char* shell : {"XamlExplorerHostIslandWindow", "Windows.UI.Core.CoreWindow"}) {
        SCOPED_TRACE(shell);
        SetForegroundWindow(w);
        testsupport::pumpMessages(100);
        ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program, shell));
        testsupport::pumpMessages(600);  // the look at losing the foreground, and the second one
        EXPECT_TRUE(isTopmost(w));
        shellNotice(w, true);
        EXPECT_TRUE(isTopmost(w)) << "the shell's notice";
        EXPECT_FALSE(clockSteppedAside());
        testsupport::endProgram(program);
    }
}

// The look of the quiet chime, at any monitor and whatever is in front: a
// window of another program in full screen counts though the clock's own
// window is in front, a captioned or windowed one does not, nor one of the
// clock's own program.
class FullScreenLook : public ::testing::Test {
protected:
    testsupport::OtherProgram program;
    HWND mine = nullptr;  // a window of the clock's own program over the whole screen

    void TearDown() override {
        testsupport::endProgram(program);
        if (mine) DestroyWindow(mine);
    }
};

TEST_F(FullScreenLook, AnotherProgramsWindowCountsInFrontOrNot) {
    EXPECT_FALSE(otherWindowFillsAMonitor()) << "nothing in full screen yet";
    mine = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                        GetSystemMetrics(SM_CYSCREEN));
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(otherWindowFillsAMonitor()) << "the clock's own program";

    ASSERT_TRUE(testsupport::startFullScreenProgram("plain", program));
    EXPECT_TRUE(otherWindowFillsAMonitor()) << "in front";
    SetWindowPos(mine, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(mine);
    testsupport::pumpMessages(200);
    ASSERT_TRUE(liesAbove(mine, program.window));
    EXPECT_TRUE(otherWindowFillsAMonitor()) << "behind another window";
    // As a graphics driver's overlay over the whole screen is.
    const LONG_PTR exStyle = GetWindowLongPtrW(program.window, GWL_EXSTYLE);
    SetWindowLongPtrW(program.window, GWL_EXSTYLE, exStyle | WS_EX_NOACTIVATE);
    EXPECT_FALSE(otherWindowFillsAMonitor()) << "a window that never takes the foreground";
    SetWindowLongPtrW(program.window, GWL_EXSTYLE, exStyle);
    SendMessageW(program.window, FullScreenProgramWindowed, 0, 0);
    EXPECT_FALSE(otherWindowFillsAMonitor()) << "left full screen";
    testsupport::endProgram(program);

    ASSERT_TRUE(testsupport::startFullScreenProgram("maximized", program));
    EXPECT_FALSE(otherWindowFillsAMonitor()) << "maximized with its caption";
}

}  // namespace
