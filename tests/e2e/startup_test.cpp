// The real Mirvane.exe from start to close: the files it writes, the window it
// shows, the one-instance rule, the start-up corrections, hiding, dragging and
// the saves at close and at the end of a session, long sound paths among them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/layered_probe_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_win32.h"
#include "store/alarms.h"

namespace {

// The queries here read clock.window from outside the clock's process, so a test must have had
// start succeed before it calls them.
class Startup : public e2e::ClockTest {
protected:
    // Gives screen coordinates. The rectangle starts zeroed, so a failed GetWindowRect yields a
    // width of 0, which no expected size matches, rather than leftover stack values.
    RECT rect() {
        RECT r = {};
        GetWindowRect(clock.window, &r);
        return r;
    }
    LONG exStyle() { return GetWindowLongW(clock.window, GWL_EXSTYLE); }
};

// Region of another process's window, compared with a rounded box of the face at `size`.
bool windowIsRoundedBox(HWND window, int size) {
    // GetWindowRgn copies into a region that already exists, so an empty one is made first to
    // receive the shape.
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HRGN expected = buildBaseRegion(dc, size, Opaque);
    // ERROR means the window has no region at all; the comparison is then skipped and the answer
    // is false.
    bool same = GetWindowRgn(window, actual) != ERROR && e2e::sameRegion(actual, expected);
    // Both regions and the memory DC belong to this function, the one returned by buildBaseRegion
    // included, and are freed once the comparison is done.
    DeleteObject(expected);
    DeleteDC(dc);
    DeleteObject(actual);
    return same;
}

TEST_F(Startup, FirstStartWritesTheDefaultsAndShowsTheClock) {
    std::string dir = e2e::freshFolder("first_start");
    ASSERT_TRUE(start(dir));

    // Read while the clock still runs, so the defaults must have been written during the start and
    // not by the save at close.
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), e2e::iniText());
    // Tells a missing alarm.dat from an empty one, since the returned text alone would look the
    // same.
    bool found = false;
    std::string alarms = e2e::readFile(dir + "alarm.dat", &found);
    ASSERT_TRUE(found);
    ASSERT_EQ(alarms.size(), 14028u);
    // Each record begins with 10 bytes of flags and time, then the sound path at offset 10 and the
    // message at offset 270. Both texts end at a zero byte, so a zero first byte means an empty
    // text whatever follows it.
    for (int row = 0; row < AlarmCount; ++row) {
        const char* r = alarms.data() + row * AlarmRecordSize;
        EXPECT_EQ(std::string(r, 10), std::string(10, '\0')) << "row " << row << " is off, Sunday, 0:00";
        EXPECT_EQ(r[10], '\0') << "row " << row << " has no sound";
        EXPECT_EQ(r[270], '\0') << "row " << row << " has no message";
    }

    RECT r = rect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 106);
    EXPECT_EQ(r.bottom - r.top, 48);
    EXPECT_TRUE(IsWindowVisible(clock.window));
    EXPECT_TRUE(windowIsRoundedBox(clock.window, 2));
    LONG ex = exStyle();
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    DWORD style = static_cast<DWORD>(GetWindowLongW(clock.window, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    // The mask must come out wholly zero: one caption, sizing or system menu bit is enough to
    // fail.
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
    testsupport::LayeredAttributes a = testsupport::readLayeredAttributes(clock.window);
    ASSERT_TRUE(a.read);
    EXPECT_EQ(a.alpha, 160);
    // Exactly LWA_ALPHA, so the whole window is blended evenly and no colour key is in use.
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
    DWORD_PTR hit = 0;
    // The hit test takes a screen point, hence the window's corner plus 5. HTCAPTION as the answer
    // makes Windows treat a press on the face as one on a title bar and move the window itself.
    // The timeout turns a hung clock into a failure instead of a blocked test.
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_NCHITTEST, 0, MAKELPARAM(r.left + 5, r.top + 5), SMTO_NORMAL,
                                    5000, &hit));
    EXPECT_EQ(hit, static_cast<DWORD_PTR>(HTCAPTION));

    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), e2e::iniText());
}

TEST_F(Startup, SecondStartEndsAtOnceWithoutLoadingItsFiles) {
    std::string dir = e2e::freshFolder("second_start");
    ASSERT_TRUE(start(dir));
    // The first instance has its alarms loaded and does not write the file
    // again on its own; a second one that got as far as loading would make it anew.
    ASSERT_TRUE(DeleteFileW(e2e::toWide(dir + "alarm.dat").c_str()));

    // Kept in its own Instance so that the fixture's clock still refers to the first process for
    // the checks below and for closeAndWait.
    e2e::Instance second;
    ASSERT_TRUE(e2e::launch(dir, second));
    EXPECT_EQ(e2e::waitExit(second, 15000), 0);
    e2e::release(second);
    EXPECT_FALSE(e2e::fileExists(dir + "alarm.dat")) << "the second start went on to load its files";

    // The first runs on: still there, still answering, and it ends normally.
    EXPECT_EQ(e2e::findClockWindow(clock.process.dwProcessId), clock.window);
    EXPECT_TRUE(IsWindowVisible(clock.window));
    DWORD_PTR r;
    // WM_NULL does nothing, so a reply shows just that the window's thread is still handling
    // messages.
    EXPECT_TRUE(SendMessageTimeoutW(clock.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Startup, MutexThatMayNotBeOpenedEndsTheStart) {
    // An instance running with other rights holds the mutex; this user may
    // not open it (an empty access list grants nobody anything).
    SECURITY_DESCRIPTOR sd;
    ACL acl;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    // The list is marked present and is empty, which denies everyone. A null list pointer in its
    // place would grant everyone full access and defeat the setup.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES sa = {sizeof sa, &sd, FALSE};
    HANDLE other = CreateMutexW(&sa, FALSE, L"Mutex_Mirvane");
    ASSERT_TRUE(other);
    // Creating a mutex under a name that exists opens that one, asking for full access. This tries
    // out, from the test itself, the refusal the clock is to meet; the error is fetched before
    // another call can replace it.
    HANDLE probe = CreateMutexW(nullptr, FALSE, L"Mutex_Mirvane");
    DWORD error = GetLastError();
    if (probe) {
        CloseHandle(probe);
        CloseHandle(other);
        GTEST_SKIP() << "this platform lets everyone open the mutex (error " << error << ")";
    }
    ASSERT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));

    std::string dir = e2e::freshFolder("mutex_denied");
    e2e::Instance second;
    ASSERT_TRUE(e2e::launch(dir, second));
    long code = e2e::waitExit(second, 15000);
    e2e::release(second);
    // The handle is held until the second process has ended, because the named mutex disappears
    // with its last handle and the start would then find nothing in its way.
    CloseHandle(other);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(e2e::fileExists(dir + "mirvane.ini")) << "the start went on and wrote the files";
    EXPECT_FALSE(e2e::fileExists(dir + "alarm.dat"));
}

// Each row gives stored texts and the window they must lead to. The face is 53 x 24 pixels per
// size step, so size 2 is 106 x 48; size 0 is raised to 1 and size 7 lowered to 3. On a 1024 x 768
// screen a position of 5000, 5000 becomes 944, 728.
TEST_F(Startup, StoredValuesAreCorrectedOnTheRealWindow) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        std::string x, y, size, transparent, alpha, mode;
        int left, top, width, height, windowAlpha;
        const char* savedMode;
    } cases[] = {
        {"-30", "-5", "2", "3", "160", "1", 0, 0, 106, 48, 160, "1"},
        {"5000", "5000", "2", "3", "160", "1", screenW - 80, screenH - 40, 106, 48, 160, "1"},
        {"40", "30", "0", "3", "0", "5", 40, 30, 53, 24, 16, "1"},
        {"40", "30", "7", "3", "15", "0", 40, 30, 159, 72, 16, "0"},
        {"40", "30", "1", "3", "16", "1", 40, 30, 53, 24, 16, "1"},
        {"40", "30", "3", "0", "100", "1", 40, 30, 159, 72, 255, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("X=" + c.x + " Y=" + c.y + " SIZE=" + c.size + " TRANSPARENT=" + c.transparent +
                     " ALPHA=" + c.alpha + " MODE=" + c.mode);
        std::string dir = e2e::freshFolder("corrections");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini",
                                   e2e::iniText({"X=" + c.x, "Y=" + c.y, "SIZE=" + c.size, "TRANSPARENT=" + c.transparent,
                                                 "ALPHA=" + c.alpha, "MODE=" + c.mode})));
        // Every round closes its clock before the next start, as a second instance would end at
        // once.
        ASSERT_TRUE(start(dir));
        RECT r = rect();
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        EXPECT_EQ(testsupport::readLayeredAttributes(clock.window).alpha, c.windowAlpha);
        EXPECT_EQ(closeAndWait(), 0);
        // The corrected values reach the file at the next save.
        EXPECT_EQ(e2e::iniValue(dir, "X"), std::to_string(c.left));
        EXPECT_EQ(e2e::iniValue(dir, "Y"), std::to_string(c.top));
        // The size is worked back from the width: 159 / 53 gives 3.
        EXPECT_EQ(e2e::iniValue(dir, "SIZE"), std::to_string(c.width / 53));
        EXPECT_EQ(e2e::iniValue(dir, "MODE"), c.savedMode);
        // Compared with the stored text and not with windowAlpha, which differs when TRANSPARENT
        // is 0: the last row shows 255 but saves 100. Values below 16 are saved as 16.
        EXPECT_EQ(e2e::iniValue(dir, "ALPHA"), c.alpha == "0" || c.alpha == "15" ? "16" : c.alpha);
    }
}

TEST_F(Startup, HiddenWithTrayIconShowsNoWindow) {
    std::string dir = e2e::freshFolder("hidden");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"TASKTRAY=1", "HIDE=1"})));
    // Here start has to succeed with a window that exists but is not visible.
    ASSERT_TRUE(start(dir));
    EXPECT_FALSE(IsWindowVisible(clock.window));
    Sleep(1500);  // and it stays so as the ticks come
    EXPECT_FALSE(IsWindowVisible(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "HIDE"), "1");
}

// HIDE is honoured together with the tray icon; with TASKTRAY=0 the clock shows itself and the
// close writes HIDE back as 0.
TEST_F(Startup, HiddenWithoutTrayIconIsShownAndTheFlagDropped) {
    std::string dir = e2e::freshFolder("hidden_no_tray");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"TASKTRAY=0", "HIDE=1"})));
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(IsWindowVisible(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "HIDE"), "0");
    EXPECT_EQ(e2e::iniValue(dir, "TASKTRAY"), "0");
}

// A file with every setting changed from its default, texts in code page 932 included.
std::string customIni(const std::string& x, const std::string& y) {
    // The texts are given as raw bytes, so the source file's encoding does not touch them. A hex
    // escape swallows all hex digits after it; a backslash or the closing quote must end the last
    // one, as here, or the next letter could become part of the byte.
    return e2e::iniText({"X=" + x, "Y=" + y, "BACKCOLOR=8421376", "STRCOLOR=255", "MSGCOLOR=65280", "TOP=0",
                         "SIZE=3", "MODE=0", "SIGNAL=15", "SIGNALFILE=C:\\\x83\x54\x83\x45\x83\x93\x83\x68\\chime.wav",
                         "TRANSPARENT=0", "EZAFILE=C:\\snd\\quick.mid", "EZAMSG=\x8B\x78\x8C\x65", "GDIP=0",
                         "ALPHA=200"});
}

TEST_F(Startup, MovedWindowIsSavedAtCloseWithEverythingElseUnchanged) {
    std::string dir = e2e::freshFolder("moved");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", customIni("10", "20")));
    ASSERT_TRUE(start(dir));
    EXPECT_FALSE(exStyle() & WS_EX_TOPMOST) << "TOP=0";
    // Moves the window from outside without changing its size, stacking order or activation, so
    // the position is all that can differ.
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(closeAndWait(), 0);
    // The whole file is compared byte for byte, so a setting that is lost, reordered or re-encoded
    // on the way through the clock fails too.
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), customIni("200", "150"));
}

// Sound paths of the 259 bytes their dialogs accept (a Japanese folder name
// soon makes one: two bytes a character) are read whole at the start, so
// that its first save writes them back whole, the ".wav" and all.
TEST_F(Startup, SoundPathsOfTheirFullLengthAreReadAndWrittenWhole) {
    std::string folder;
    for (int i = 0; i < 123; ++i) folder += "\x83\x54";  // サ
    const std::string chime = "C:\\" + folder + "\\chime.wav", quick = "D:\\" + folder + "\\quick.wav";
    ASSERT_EQ(chime.size(), 259u);
    ASSERT_EQ(quick.size(), 259u);
    std::string dir = e2e::freshFolder("long_paths");
    const std::string ini = e2e::iniText({"SIGNALFILE=" + chime, "EZAFILE=" + quick});
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", ini));
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), ini);
}

TEST_F(Startup, DraggedWithTheMouse) {
    std::string dir = e2e::freshFolder("dragged");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=100", "Y=100", "TRANSPARENT=0"})));
    ASSERT_TRUE(start(dir));
    SetForegroundWindow(clock.window);
    // Press inside the face, move by (+150, +90) in steps, release.
    SetCursorPos(100 + 30, 100 + 24);
    Sleep(100);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    Sleep(100);
    for (int i = 1; i <= 10; ++i) {
        // The pointer goes from 130, 124 to 280, 214 in ten steps. The window must follow by the
        // same distance, from 100, 100 to 250, 190. The pauses give the clock time to handle each
        // step.
        SetCursorPos(130 + 15 * i, 124 + 9 * i);
        mouse_event(MOUSEEVENTF_MOVE, 0, 0, 0, 0);
        Sleep(30);
    }
    Sleep(100);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    Sleep(300);
    RECT r = rect();
    EXPECT_EQ(r.left, 250);
    EXPECT_EQ(r.top, 190);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "X"), std::to_string(r.left));
    EXPECT_EQ(e2e::iniValue(dir, "Y"), std::to_string(r.top));
}

// A clock killed in the middle of a save leaves the save's temporary file
// beside the one it was replacing; the next start removes both such files
// and reads the files themselves as they are.
TEST_F(Startup, TemporaryFilesOfACutOffSaveAreGoneAfterTheNextStart) {
    std::string dir = e2e::freshFolder("cut_off_save");
    const std::string ini = e2e::iniText({"X=123", "Y=45"});
    const std::string alarms(AlarmFileSize, '\0');
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", ini));
    ASSERT_TRUE(e2e::writeFile(dir + "alarm.dat", alarms));
    // Both leftovers are cut short and differ from the real files, so a start that took its data
    // from them would fail the checks on position and contents.
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini.tmp", "[GENERAL]\r\nX="));
    ASSERT_TRUE(e2e::writeFile(dir + "alarm.dat.tmp", std::string(1000, '\x01')));
    ASSERT_TRUE(start(dir));
    EXPECT_FALSE(e2e::fileExists(dir + "mirvane.ini.tmp"));
    EXPECT_FALSE(e2e::fileExists(dir + "alarm.dat.tmp"));
    EXPECT_EQ(rect().left, 123);
    // Checked before the close, whose own save could otherwise hide a change made by the start.
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), ini);
    EXPECT_EQ(e2e::readFile(dir + "alarm.dat"), alarms);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(Startup, EndOfSessionSavesThePositionAtOnce) {
    std::string dir = e2e::freshFolder("session_end");
    ASSERT_TRUE(start(dir));
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 64, 32, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    DWORD_PTR r;
    // TRUE says the session really is ending. The call returns after the clock has handled the
    // message, so the file can be read straight away, before any close could have saved it.
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &r));
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), e2e::iniText({"X=64", "Y=32"}));
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
