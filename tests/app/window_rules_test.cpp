// The start-up rules of the clock window: its alpha per face and what the visibility flags lead to.
#include <gtest/gtest.h>

#include "app/window_rules.h"
#include "common/face_mode.h"

namespace {

TEST(WindowAlphaFor, OnlyTheAlphaFaceIsSeeThrough) {
    EXPECT_EQ(windowAlphaFor(Alpha, 160), 160);
    EXPECT_EQ(windowAlphaFor(Alpha, 16), 16);
    for (uint16_t face : {uint16_t(Opaque), uint16_t(Hatched), uint16_t(Transparent), uint16_t(4), uint16_t(65535)})
        EXPECT_EQ(windowAlphaFor(face, 160), 255) << face;
}

TEST(StartupVisibility, ClockAndIconAreNeverBothAbsent) {
    struct {
        int32_t taskTray, hide;
        bool grey, clearHide, tray;
    } cases[] = {
        {1, 0, false, false, true},
        {1, 1, true, false, true},
        {0, 1, true, true, false},
        {0, 0, true, false, false},
        // Any nonzero value counts as set.
        {7, -1, true, false, true},
        {0, 2, true, true, false},
    };
    for (const auto& c : cases) {
        StartupVisibility v = startupVisibility(c.taskTray, c.hide);
        EXPECT_EQ(v.greyTempHide, c.grey) << c.taskTray << "," << c.hide;
        EXPECT_EQ(v.clearHide, c.clearHide) << c.taskTray << "," << c.hide;
        EXPECT_EQ(v.addTrayIcon, c.tray) << c.taskTray << "," << c.hide;
    }
}

TEST(ClockOutOfSight, OnlyWhileTheIconIsThereToBringItBack) {
    struct {
        int32_t taskTray, hide;
        bool tempHidden, iconShown, outOfSight;
    } cases[] = {
        {1, 1, false, true, true},   // hidden by setting
        {1, 0, true, true, true},    // hidden for now
        {1, 1, true, true, true},
        {1, 0, false, true, false},  // shown
        // The shell refused the icon or forgot it.
        {1, 1, false, false, false},
        {1, 0, true, false, false},
        // Without the icon setting there is nothing to come back by either.
        {0, 1, false, true, false},
        {0, 0, true, true, false},
        {-2, 5, false, true, true},  // any nonzero value counts as set
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockOutOfSight(c.taskTray, c.hide, c.tempHidden, c.iconShown), c.outOfSight)
            << c.taskTray << "," << c.hide << "," << c.tempHidden << "," << c.iconShown;
}

}  // namespace
