// What counts as a program in full screen on the clock's monitor, and the
// z-order band the clock takes for TOP and that state.
#include <gtest/gtest.h>

#include <cwchar>

#include "desktop/full_screen.h"

namespace {

const ScreenRect Primary = {0, 0, 1024, 768};
const ScreenRect Second = {1024, 0, 2048, 768};
const uint32_t Popup = 0x80000000;
const uint32_t Border = 0x00800000, DialogFrame = 0x00400000;
const uint32_t OverlappedWindow = 0x00CF0000;  // caption, system menu, sizing frame, boxes

ForegroundFacts window(uint32_t style, ScreenRect rect, const wchar_t* cls = L"VideoPlayer") {
    ForegroundFacts f = {};
    f.exists = true;
    f.visible = true;
    f.style = style;
    f.rect = rect;
    wcsncpy(f.className, cls, sizeof f.className / sizeof f.className[0] - 1);
    return f;
}

TEST(FillsMonitor, ABorderlessWindowCoveringTheWholeMonitor) {
    struct {
        const char* what;
        ForegroundFacts w;
        ScreenRect monitor;
        bool full;
    } cases[] = {
        {"exactly the monitor", window(Popup, Primary), Primary, true},
        {"past every edge", window(Popup, {-8, -8, 1032, 776}), Primary, true},
        {"a thin border is no caption", window(Popup | Border, Primary), Primary, true},
        {"a dialog frame is no caption", window(Popup | DialogFrame, Primary), Primary, true},
        {"only the work area", window(Popup, {0, 0, 1024, 728}), Primary, false},
        {"one pixel short at the left", window(Popup, {1, 0, 1024, 768}), Primary, false},
        {"one pixel short at the right", window(Popup, {0, 0, 1023, 768}), Primary, false},
        {"one pixel short at the bottom", window(Popup, {0, 0, 1024, 767}), Primary, false},
        {"maximized with a caption", window(OverlappedWindow, {-8, -8, 1032, 736}), Primary, false},
        {"a caption covering everything", window(Popup | Border | DialogFrame, Primary), Primary, false},
        {"a sizing frame", window(Popup | SizingFrameStyle, Primary), Primary, false},
        {"on the other monitor", window(Popup, Primary), Second, false},
        {"across both monitors", window(Popup, {0, 0, 2048, 768}), Second, true},
        {"minimized", window(Popup, {-32000, -32000, -31840, -31972}), Primary, false},
        {"a monitor of no size", window(Popup, Primary), {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fillsMonitor(c.w, c.monitor), c.full) << c.what;
}

// The look at every window, in front or not: a window that never takes the
// foreground over the whole screen (a graphics driver's overlay, there all
// the time) is no program in full screen; a program's own window is, behind
// others too.
TEST(FillsMonitor, InFrontOrNotAnOverlayThatNeverTakesTheForegroundDoesNotCount) {
    ForegroundFacts overlay = window(Popup, Primary);
    overlay.exStyle = NoActivateExStyle | 0x00080000 | 0x00000080;  // layered, a tool window
    ForegroundFacts slides = window(Popup, Second);
    slides.exStyle = 0x00000008;  // topmost
    ForegroundFacts windowed = window(OverlappedWindow, Second);
    EXPECT_FALSE(programFillsMonitor(overlay, Primary));
    EXPECT_TRUE(programFillsMonitor(slides, Second));
    EXPECT_FALSE(programFillsMonitor(windowed, Second)) << "as fillsMonitor has it";
}

TEST(FillsMonitor, NotTheClocksOwnNorHiddenNorTheShellsWindows) {
    ForegroundFacts own = window(Popup, Primary);
    own.ownProcess = true;
    EXPECT_FALSE(fillsMonitor(own, Primary));
    ForegroundFacts hidden = window(Popup, Primary);
    hidden.visible = false;
    EXPECT_FALSE(fillsMonitor(hidden, Primary));
    ForegroundFacts none = window(Popup, Primary);
    none.exists = false;
    EXPECT_FALSE(fillsMonitor(none, Primary));

    // The desktop and taskbar; the task switcher and snap layouts; the Start
    // menu, search, the touch keyboard, the emoji and clipboard panels and the
    // input method's candidates.
    for (const wchar_t* shell : {L"Progman", L"WorkerW", L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"#32769",
                                 L"progman", L"SHELL_TRAYWND", L"XamlExplorerHostIslandWindow",
                                 L"Windows.UI.Core.CoreWindow", L"windows.ui.core.corewindow"})
        EXPECT_FALSE(fillsMonitor(window(Popup, Primary, shell), Primary)) << shell;
    // Only the whole name is the shell's.
    for (const wchar_t* other : {L"Progma", L"ProgmanX", L"WorkerW2", L"", L"Shell_Tray", L"Windows.UI.Core",
                                 L"XamlExplorerHostIslandWindow_"})
        EXPECT_TRUE(fillsMonitor(window(Popup, Primary, other), Primary)) << other;
}

TEST(FullScreenAfterNotice, TheForegroundDecidesUnlessItIsTheClocksOwn) {
    ForegroundFacts full = window(Popup, Primary), windowed = window(OverlappedWindow, {100, 100, 600, 400});
    ForegroundFacts own = window(Popup, Primary), none = {};
    own.ownProcess = true;
    // Another program's window in front, whatever the clock stood aside for.
    for (const ForegroundFacts& aheadOf : {none, full, windowed}) {
        EXPECT_TRUE(fullScreenAfterNotice(full, aheadOf, Primary));
        EXPECT_FALSE(fullScreenAfterNotice(windowed, aheadOf, Primary));
        EXPECT_FALSE(fullScreenAfterNotice(none, aheadOf, Primary)) << "closed, nothing in front";
    }
    // The clock's own window in front: the window it stood aside for, while
    // it is still in full screen; gone or windowed, the clock comes back.
    EXPECT_TRUE(fullScreenAfterNotice(own, full, Primary));
    EXPECT_FALSE(fullScreenAfterNotice(own, windowed, Primary));
    EXPECT_FALSE(fullScreenAfterNotice(own, none, Primary));
    EXPECT_FALSE(fullScreenAfterNotice(own, full, Second)) << "the clock moved to the other monitor";
}

TEST(ClockBand, AtLayoutTheSettingUnlessAFullScreenWindowIsAhead) {
    struct {
        int32_t top;
        bool ahead, topmostNow;
        BandStep step;
    } cases[] = {
        {1, false, false, BandStep::Topmost},   {1, false, true, BandStep::Topmost},
        {7, false, false, BandStep::Topmost},   {1, true, true, BandStep::StepAside},
        {1, true, false, BandStep::None},       {0, false, true, BandStep::NotTopmost},
        {0, true, true, BandStep::NotTopmost},  {0, true, false, BandStep::NotTopmost},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandAtLayout(c.top, c.ahead, c.topmostNow), c.step) << c.top << c.ahead << c.topmostNow;
}

TEST(ClockBand, ANoticeChangesTheBandOnlyWithTopOnAndOnlyWhenItMust) {
    struct {
        int32_t top;
        bool ahead, topmostNow;
        BandStep step;
    } cases[] = {
        {1, true, true, BandStep::StepAside}, {1, true, false, BandStep::None},
        {1, false, false, BandStep::ComeBack}, {1, false, true, BandStep::None},
        {-1, true, true, BandStep::StepAside}, {0, true, true, BandStep::None},
        {0, true, false, BandStep::None},     {0, false, false, BandStep::None},
        {0, false, true, BandStep::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bandAtNotice(c.top, c.ahead, c.topmostNow), c.step) << c.top << c.ahead << c.topmostNow;
    EXPECT_TRUE(steppedAside(1, true));
    EXPECT_FALSE(steppedAside(0, true));
    EXPECT_FALSE(steppedAside(1, false));
}

}  // namespace
