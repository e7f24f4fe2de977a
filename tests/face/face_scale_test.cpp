// The face's unit at the display's scale: size x DPI / 96, rounded half up, never below 1.
#include "face/face_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "common/display_scale.h"

TEST(FaceScale, UnitForEachSizeAndScale) {
    struct Case {
        int32_t dpi;
        int32_t units[3];  // sizes 1, 2, 3
    } cases[] = {
        {96, {1, 2, 3}},    // 100 %: the size itself
        {120, {1, 3, 4}},   // 125 %: 1.25 down, 2.5 up, 3.75 up
        {144, {2, 3, 5}},   // 150 %: 1.5 up, 3, 4.5 up
        {168, {2, 4, 5}},   // 175 %: 1.75, 3.5 up, 5.25 down
        {192, {2, 4, 6}},   // 200 %
        {72, {1, 2, 2}},    // below 100 %: 0.75 up to 1, 1.5 up, 2.25 down
        {24, {1, 1, 1}},    // never below 1
    };
    for (const Case& c : cases) {
        for (int32_t size = 1; size <= 3; ++size) {
            SCOPED_TRACE("size " + std::to_string(size) + " at " + std::to_string(c.dpi) + " DPI");
            EXPECT_EQ(faceUnitFor(size, c.dpi), c.units[size - 1]);
        }
    }
}

TEST(FaceScale, OddInputsStayInBounds) {
    // An unknown DPI (a failed query) is 96; a size outside 1..3 is the nearer end.
    EXPECT_EQ(faceUnitFor(2, 0), 2);
    EXPECT_EQ(faceUnitFor(2, -144), 2);
    EXPECT_EQ(faceUnitFor(0, 144), 2);
    EXPECT_EQ(faceUnitFor(-5, 96), 1);
    EXPECT_EQ(faceUnitFor(7, 144), 5);
    // A DPI past any display stops at the largest the program takes.
    EXPECT_EQ(faceUnitFor(3, INT32_MAX), faceUnitFor(3, LargestDpi));
    EXPECT_EQ(faceUnitFor(3, LargestDpi), 30);
    EXPECT_EQ(largestFaceUnitFor(144), 5);
    EXPECT_EQ(largestFaceUnitFor(96), 3);
}

TEST(DisplayScale, PixelsAtEachScale) {
    struct Case {
        int32_t pixels, dpi, scaled;
    } cases[] = {
        {14, 96, 14}, {14, 120, 18},  {14, 144, 21}, {14, 192, 28},  // 17.5 up to 18
        {80, 144, 120}, {40, 144, 60}, {80, 120, 100}, {40, 120, 50}, {80, 168, 140},
        {1, 144, 2},  {1, 120, 1},     {0, 144, 0},
        {-3, 144, -5}, {-1, 144, -2},  // the mirror of the positive ones
        {14, 0, 14},                   // unknown DPI: as at 96
        {INT32_MAX / 10, LargestDpi, INT32_MAX / 10 * 10},  // no overflow on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px at " + std::to_string(c.dpi) + " DPI");
        EXPECT_EQ(scaleForDpi(c.pixels, c.dpi), c.scaled);
    }
}
