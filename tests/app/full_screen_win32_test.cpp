// The clock window in process beside another program in full screen: its
// application bar through the shell seam, the clock's own full-screen window
// not counting, and no re-layout, settings change or scale change putting it
// back on top while it stands aside.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/commands_win32.h"
#include "app/face_placement_win32.h"
#include "app/full_screen_win32.h"
#include "app/held_files_win32.h"
#include "desktop/dpi_win32.h"
#include "store/save_guard.h"
#include "store/settings.h"
#include "support/clock_fixture_win32.h"
#include "support/full_screen_win32.h"
#include "support/window_win32.h"

namespace {

using testsupport::isTopmost;
using testsupport::liesAbove;

struct AppBarCall {
    DWORD message;
    APPBARDATA data;
};
std::vector<AppBarCall> appBarLog;
UINT_PTR WINAPI recordAppBar(DWORD message, PAPPBARDATA data) {
    appBarLog.push_back(AppBarCall{message, *data});
    return TRUE;
}

class FullScreenWindow : public ::testing::Test {
protected:
    testsupport::TestClock clock;
    testsupport::OtherProgram program;
    UINT notice = RegisterWindowMessageW(AppBarNoticeName);

    void SetUp() override {
        appBarLog.clear();
        appBarCalls = AppBarCalls{recordAppBar};
    }
    void TearDown() override {
        testsupport::endProgram(program);
        clock.close();
        appBarCalls = appBarCallsDefaults;
    }
    HWND open(const char* folder) {
        HWND w = clock.open(folder);
        testsupport::pumpMessages(100);  // the look at the window in front, posted at creation
        return w;
    }
    void shellNotice(HWND w, bool opening) { SendMessageW(w, notice, ABN_FULLSCREENAPP, opening); }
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

}  // namespace
