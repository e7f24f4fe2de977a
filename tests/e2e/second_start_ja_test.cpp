// The real Mirvane.exe started a second time while it runs: the new start
// ends at once with 0 and shows nothing, and the running clock comes back
// from "hide for now" and to the front, or brings its open dialog to the
// front, or stays hidden when its settings hide it.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "support/window_win32.h"

namespace {

const UINT TrayCallback = 0x8001;

BOOL CALLBACK noteVisibleWindowOf(HWND w, LPARAM p) {
    auto* seen = reinterpret_cast<std::pair<DWORD, bool>*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == seen->first && IsWindowVisible(w)) seen->second = true;
    return TRUE;
}

// The pixels of a rectangle of the screen, row by row.
std::vector<uint32_t> screenPixels(const RECT& r) {
    const int width = r.right - r.left, height = r.bottom - r.top;
    std::vector<uint32_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const uint32_t* p = static_cast<const uint32_t*>(bits);
        pixels.assign(p, p + width * height);
        SelectObject(dc, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

class SecondStart : public e2e::ClockTest {
protected:
    HWND other = nullptr;  // a window of this process, where the user was working

    void SetUp() override {
        other = testsupport::makePlainWindow(0, WS_POPUP | WS_VISIBLE, 700, 500, 120, 80);
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override {
        e2e::ClockTest::TearDown();
        DestroyWindow(other);
    }
    // The user goes back to another program.
    void workElsewhere() { ASSERT_TRUE(e2e::takeForeground(other)); }
    // Starts the program again from the clock's folder and waits for it to
    // end; its exit code, and whether a visible window of it was seen.
    void startAgain(const std::string& dir) {
        e2e::Instance second;
        ASSERT_TRUE(e2e::launch(dir, second));
        std::pair<DWORD, bool> seen{second.process.dwProcessId, false};
        const DWORD began = GetTickCount();
        while (WaitForSingleObject(second.process.hProcess, 5) == WAIT_TIMEOUT && GetTickCount() - began < 15000)
            EnumWindows(noteVisibleWindowOf, reinterpret_cast<LPARAM>(&seen));
        EXPECT_EQ(e2e::waitExit(second, 0), 0) << "the second start ends at once with 0";
        EXPECT_FALSE(seen.second) << "the second start showed a window";
        e2e::release(second);
        settle();
    }
    // The clock's context menu as drawn, opened from the tray icon at one
    // place and closed again.
    std::vector<uint32_t> menuPicture() {
        SetCursorPos(300, 200);
        PostMessageW(clock.window, TrayCallback, 1, WM_RBUTTONDOWN);
        HWND menu = waitFor("#32768", nullptr);
        EXPECT_TRUE(menu) << "no menu";
        if (!menu) return {};
        // Taken once two looks a moment apart agree: the menu has been drawn.
        std::vector<uint32_t> last, now;
        RECT r;
        for (int look = 0; look < 30 && (now.empty() || now != last); ++look) {
            Sleep(100);
            last = now;
            GetWindowRect(menu, &r);
            now = screenPixels(r);
        }
        PostMessageW(clock.window, WM_CANCELMODE, 0, 0);
        EXPECT_TRUE(gone(menu));
        return now;
    }
};

TEST_F(SecondStart, ShownClockComesToTheFront) {
    std::string dir = e2e::freshFolder("second_start_shown");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=300", "Y=300", "TOP=0"})));
    ASSERT_TRUE(start(dir));
    RECT before = rect();
    workElsewhere();
    startAgain(dir);
    EXPECT_TRUE(e2e::waitForeground(clock.window));
    EXPECT_TRUE(IsWindowVisible(clock.window));
    RECT after = rect();
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(SecondStart, HiddenForNowComesBackWithTheItemUnchecked) {
    std::string dir = e2e::freshFolder("second_start_hidden_for_now");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"X=200", "Y=120", "SIZE=3"})));
    ASSERT_TRUE(start(dir));
    RECT before = rect();
    const std::vector<uint32_t> unchecked = menuPicture();
    ASSERT_FALSE(unchecked.empty());
    command(IDC_CMD_TEMP_HIDE);
    ASSERT_TRUE(gone(clock.window));
    // The picture tells the check mark: hidden for now, the menu differs.
    EXPECT_FALSE(menuPicture() == unchecked);

    workElsewhere();
    startAgain(dir);
    EXPECT_TRUE(shown(clock.window));
    EXPECT_TRUE(e2e::waitForeground(clock.window));
    RECT after = rect();
    EXPECT_TRUE(EqualRect(&before, &after)) << "at its place and size";
    EXPECT_TRUE(menuPicture() == unchecked) << "\"hide for now\" is unchecked again";
    // And ended for real: the command hides the clock again.
    command(IDC_CMD_TEMP_HIDE);
    EXPECT_TRUE(gone(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(SecondStart, OpenDialogComesToTheFrontAndTheClockStaysAsItWas) {
    std::string dir = e2e::freshFolder("second_start_dialog");
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_TEMP_HIDE);
    ASSERT_TRUE(gone(clock.window));
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitFor("#32770", "Mirvane 設定");
    ASSERT_TRUE(sheet);
    workElsewhere();

    startAgain(dir);
    EXPECT_TRUE(e2e::waitForeground(sheet));
    EXPECT_FALSE(IsWindowVisible(clock.window)) << "still hidden for now";
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_FALSE(IsWindowVisible(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(SecondStart, HiddenBySettingStaysHidden) {
    std::string dir = e2e::freshFolder("second_start_hidden_by_setting");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"HIDE=1"})));
    ASSERT_TRUE(start(dir));
    ASSERT_FALSE(IsWindowVisible(clock.window));
    workElsewhere();
    startAgain(dir);
    Sleep(500);
    EXPECT_FALSE(IsWindowVisible(clock.window));
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "HIDE"), "1");
}

}  // namespace
