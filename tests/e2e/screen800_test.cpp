// The right and bottom edge corrections on a screen 800 x 600 pixels large.
// Run by its own test entry, on a display and in a Wine prefix of that size.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace {

class Screen800 : public e2e::ClockTest {};

TEST_F(Screen800, FarRightAndBottomArePulledBack) {
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 800) << "this test needs an 800 x 600 screen";
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    struct {
        const char *x, *y, *size;
        int left, top, width;
    } cases[] = {
        {"900", "700", "2", 720, 560, 106},
        // The same limits at every size: the large face may stand 79 pixels past the edge.
        {"900", "700", "3", 720, 560, 159},
        {"719", "559", "1", 719, 559, 53},
        {"720", "560", "1", 720, 560, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("X=") + c.x + " Y=" + c.y + " SIZE=" + c.size);
        std::string dir = e2e::freshFolder("screen800");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({std::string("X=") + c.x, std::string("Y=") + c.y,
                                                                       std::string("SIZE=") + c.size})));
        ASSERT_TRUE(start(dir));
        RECT r;
        GetWindowRect(clock.window, &r);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(closeAndWait(), 0);
        EXPECT_EQ(e2e::iniValue(dir, "X"), std::to_string(c.left));
        EXPECT_EQ(e2e::iniValue(dir, "Y"), std::to_string(c.top));
    }
}

}  // namespace
