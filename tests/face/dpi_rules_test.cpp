// The clock at a change of scale: the size it asks for, the rectangle it
// takes, and when its face needs a new surface.
#include "face/dpi_rules.h"

#include <gtest/gtest.h>

#include <string>

TEST(DpiRules, ScaledSizeIsTheWholeFaceAtTheNewUnit) {
    struct Case {
        int32_t size, dpi, width, height;
    } cases[] = {
        {1, 96, 53, 24},   {2, 96, 106, 48},  {3, 96, 159, 72},
        {1, 144, 106, 48}, {2, 144, 159, 72}, {3, 144, 265, 120},
        {1, 120, 53, 24},  {2, 120, 159, 72}, {3, 120, 212, 96},
        {3, 192, 318, 144},
        {2, 0, 106, 48},  // an unknown DPI: as at 96
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " at " + std::to_string(c.dpi) + " DPI");
        const FaceExtent e = faceExtentAt(c.size, c.dpi);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
    }
}

TEST(DpiRules, SuggestedRectangleIsTakenWhole) {
    struct Case {
        const char* what;
        int32_t size, dpi;
        DesktopRect suggested;
        int32_t unit;
    } cases[] = {
        {"onto a 150 % monitor to the right", 2, 144, {1940, 100, 2099, 172}, 3},
        {"back onto 100 %", 2, 96, {300, 100, 406, 148}, 2},
        // A rectangle not of the face's size (the platform did not ask first)
        // is still taken as it is: the region shapes the face within it.
        {"larger than the face", 1, 144, {-500, -20, -300, 80}, 2},
        {"smaller than the face", 3, 192, {10, 10, 20, 20}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DpiChangePlan plan = planDpiChange(c.size, c.dpi, c.suggested, 3);
        EXPECT_EQ(plan.unit, c.unit);
        EXPECT_EQ(plan.window.left, c.suggested.left);
        EXPECT_EQ(plan.window.top, c.suggested.top);
        EXPECT_EQ(plan.window.right, c.suggested.right);
        EXPECT_EQ(plan.window.bottom, c.suggested.bottom);
        EXPECT_EQ(plan.window.dpi, c.dpi);
    }
}

TEST(DpiRules, NewSurfaceOnlyWhenTheUnitOutgrowsIt) {
    struct Case {
        const char* what;
        int32_t unit, dpi, present, toMake;
    } cases[] = {
        {"no surface yet at 96 DPI: the largest face", 1, 96, 0, 3},
        {"no surface yet at 144 DPI", 3, 144, 0, 5},
        {"a smaller face on the same surface", 2, 96, 3, 0},
        {"the same unit", 5, 144, 5, 0},
        {"size 2 onto 150 %: the face of size 3 at 100 % fits", 3, 144, 3, 0},
        {"size 3 onto 150 %: outgrown", 5, 144, 3, 5},
        {"size 1 onto 150 %: outgrown, made for the largest face there", 2, 144, 1, 5},
        {"onto 200 %", 6, 192, 5, 6},
        {"back to 100 %: the larger surface stays", 2, 96, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(surfaceUnitToMake(c.unit, c.dpi, c.present), c.toMake);
    }
    // The plan asks for the same surface as the rule.
    EXPECT_EQ(planDpiChange(2, 192, DesktopRect{0, 0, 212, 96}, 3).newSurface, 6);
    EXPECT_EQ(planDpiChange(2, 96, DesktopRect{0, 0, 106, 48}, 6).newSurface, 0);
}
