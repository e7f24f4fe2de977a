// Host tests of the face layout: the digits shown for a time, where they go, the hatch and each look's shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "face/face_layout.h"
#include "face/polygon_check.h"

namespace {

// The face as text, "_0:05" for a blank tens position; the position of every element is
// checked against the layout so that a digit drawn in the wrong cell shows up as '?'.
std::string shownText(const FaceElements& face, int size) {
    // The colon at index 2 is part of the starting text and is not written again, so the digit
    // slots are 0, 1, 3 and 4. A position for which the face has no digit keeps its underscore.
    std::string text = "__:__";
    const int s = size;
    for (int i = 0; i < face.count; ++i) {
        const FaceElement& e = face.items[i];
        if (e.kind == FaceBoxElement) continue;
        int slot = -1;
        // A digit counts only at the exact corner of one of four cells, all on the row 3 * s; at
        // size 2 those are x = 10, 30, 58 and 78 with y = 6. Anywhere else the slot stays -1.
        if (e.y == 3 * s) {
            if (e.x == 5 * s) slot = 0;
            if (e.x == 15 * s) slot = 1;
            if (e.x == 29 * s) slot = 3;
            if (e.x == 39 * s) slot = 4;
        }
        // This has to come before the write: a slot of -1 would index in front of the string, and
        // a digit above 9 would become some other character. One bad element turns the whole
        // result into "?", which matches no expected time.
        if (slot < 0 || e.digit > 9) return "?";
        text[slot] = static_cast<char>('0' + e.digit);
    }
    return text;
}

}  // namespace

TEST(FaceLayout, DisplayedTimes) {
    struct Case { int hour, minute; uint16_t mode; const char* shown; };
    const Case cases[] = {
        // 12-hour: noon and midnight both show as 0, no tens.
        {12, 5, 0, "_0:05"}, {0, 5, 0, "_0:05"}, {23, 59, 0, "11:59"}, {10, 0, 0, "10:00"},
        {13, 7, 0, "_1:07"}, {11, 59, 0, "11:59"},
        // 24-hour: any mode other than 0.
        {0, 5, 1, "_0:05"}, {9, 30, 1, "_9:30"}, {13, 7, 1, "13:07"}, {7, 0, 1, "_7:00"},
        {23, 59, 1, "23:59"}, {12, 5, 2, "12:05"}, {20, 45, 0xFFFF, "20:45"},
    };
    for (const Case& k : cases) {
        // The cells move with the size but the text must not, so each time is read back at all
        // three sizes.
        for (int size = 1; size <= 3; ++size) {
            EXPECT_EQ(shownText(timeElements(k.hour, k.minute, size, k.mode), size), k.shown)
                << k.hour << ":" << k.minute << " mode " << k.mode << " size " << size;
        }
    }
}

TEST(FaceLayout, OutOfRangeClockValuesStayDigits) {
    // Values out of range wrap round rather than stop at the nearest end: 25 becomes 1 and 61
    // becomes 1, while -1 becomes 23 for the hour and 59 for the minute. A bare C++ remainder
    // would leave -1 negative.
    EXPECT_EQ(shownText(timeElements(25, 61, 1, 1), 1), "_1:01");
    EXPECT_EQ(shownText(timeElements(-1, -1, 1, 1), 1), "23:59");
    // In 12-hour mode the wrap and the halving combine: -13 + 24 = 11, which stays 11 on the
    // 12-hour face.
    EXPECT_EQ(displayedHour(-13, 0), 11);
}

TEST(FaceLayout, ElementsInDrawingOrderWithTheirProportions) {
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const FaceElements face = timeElements(18, 47, s, 1);
        // Fatal on failure, since the loop below reads six items: two hour digits, the two dots,
        // two minute digits.
        ASSERT_EQ(face.count, 6);
        const int xs[] = {5 * s, 15 * s, 25 * s, 25 * s, 29 * s, 39 * s};
        const int ys[] = {3 * s, 3 * s, 7 * s, 15 * s, 3 * s, 3 * s};
        // The zeros at indexes 2 and 3 only hold the dots' places; the digit is compared for digit
        // elements alone.
        const uint16_t digits[] = {1, 8, 0, 0, 4, 7};
        for (int i = 0; i < 6; ++i) {
            const FaceElement& e = face.items[i];
            const bool dot = i == 2 || i == 3;
            EXPECT_EQ(e.kind, dot ? FaceBoxElement : FaceDigitElement) << i;
            EXPECT_EQ(e.x, xs[i]) << i;
            EXPECT_EQ(e.y, ys[i]) << i;
            if (dot) {
                EXPECT_EQ(e.w, s);
                EXPECT_EQ(e.h, s);
            } else {
                EXPECT_EQ(e.digit, digits[i]) << i;
                EXPECT_EQ(e.length, 7 * s);
                EXPECT_EQ(e.thickness, 2 * s);
                EXPECT_EQ(e.gap, s);
            }
        }
        // A blank tens position is left out, not drawn as 0.
        EXPECT_EQ(timeElements(8, 47, s, 1).count, 5);
    }
}

TEST(FaceLayout, ColonDotsAreSizePlusThreeSquare) {
    for (int s = 1; s <= 3; ++s) {
        const FaceElements face = timeElements(10, 10, s, 1);
        FacePolygon polygons[SegmentCount];
        // The polygon starts one pixel left of and above the element's own position, hence the - 1
        // here and in the x check.
        const int tops[] = {7 * s - 1, 15 * s - 1};
        for (int dot = 0; dot < 2; ++dot) {
            // The dots are items 2 and 3 only because 10:10 has a tens digit; with a blank tens
            // position they would move down to 1 and 2.
            ASSERT_EQ(elementPolygons(face.items[2 + dot], polygons), 1);
            const FacePolygon& p = polygons[0];
            ASSERT_EQ(p.count, 5);
            EXPECT_EQ(p.points[0].x, 25 * s - 1);
            EXPECT_EQ(p.points[0].y, tops[dot]);
            // Point 2 is the corner opposite point 0, so the differences are the width and height.
            // At size 3 the element says 3 x 3 and its polygon spans 6 x 6.
            EXPECT_EQ(p.points[2].x - p.points[0].x, s + 3);
            EXPECT_EQ(p.points[2].y - p.points[0].y, s + 3);
        }
    }
    // At size 1 the upper dot runs from (24, 6) to (28, 10).
    FacePolygon polygons[SegmentCount];
    elementPolygons(timeElements(10, 10, 1, 1).items[2], polygons);
    EXPECT_EQ(polygons[0].points[0].x, 24);
    EXPECT_EQ(polygons[0].points[0].y, 6);
    EXPECT_EQ(polygons[0].points[2].x, 28);
    EXPECT_EQ(polygons[0].points[2].y, 10);
}

TEST(FaceLayout, NoTwoPolygonsOfTheFaceTouchAndAllFitTheBox) {
    // 18:58 at 24 hours: every segment of both units positions lit, the colon, and digits on both sides.
    for (int s = 1; s <= 3; ++s) {
        const FaceElements face = timeElements(18, 58, s, 1);
        FacePolygon all[40];
        int n = 0;
        // Each call writes its polygons behind those already there and returns how many it added,
        // so `n` is both the total and the next free place.
        for (int i = 0; i < face.count; ++i) n += elementPolygons(face.items[i], all + n);
        // The terms follow the drawing order: 1 has two segments, 8 seven, the colon two dots, 5
        // five and 8 seven. That makes 23, well within the 40 places of the array.
        ASSERT_EQ(n, 2 + 7 + 2 + 5 + 7);
        for (int a = 0; a < n; ++a) {
            for (int k = 0; k < all[a].count; ++k) {
                // The comparisons are strict: a point on the edge of the box already fails.
                EXPECT_GT(all[a].points[k].x, 0);
                EXPECT_LT(all[a].points[k].x, faceWidth(s));
                EXPECT_GT(all[a].points[k].y, 0);
                EXPECT_LT(all[a].points[k].y, faceHeight(s));
            }
            // Starting at a + 1 tests each pair once and no polygon against itself, 253 pairs for
            // 23 polygons.
            for (int b = a + 1; b < n; ++b)
                EXPECT_TRUE(strictlyApart(all[a], all[b])) << "size " << s << ": " << a << ", " << b;
        }
    }
}

TEST(FaceLayout, RoundBoxHasHalfEllipseEnds) {
    for (int s = 1; s <= 3; ++s) {
        const RoundBox box = faceRoundBox(s);
        EXPECT_EQ(box.left, 0);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, 53 * s);
        EXPECT_EQ(box.bottom, 24 * s);
        // The corner ellipse is as high as the box, so the upper and lower corners meet and each
        // end is one half ellipse, 6 * s wide.
        EXPECT_EQ(box.ellipseWidth, 12 * s);
        EXPECT_EQ(box.ellipseHeight, 24 * s);
    }
    // The surface constants are the face at size 3, 159 x 72.
    EXPECT_EQ(faceWidth(3), FaceSurfaceWidth);
    EXPECT_EQ(faceHeight(3), FaceSurfaceHeight);
}

TEST(FaceLayout, StripesStartTwoApartFromMinusHeight) {
    struct Case { int width, height, count; };
    // The count is half of width + height, rounded up, and 0 when that sum is not positive: 53 +
    // 24 = 77 gives 39, 5 + 2 = 7 gives 4, and -3 + 1 gives 0.
    const Case cases[] = {
        {53, 24, 39},  // starts -24, -22, ..., 52
        {4, 2, 3},     // -2, 0, 2
        {5, 2, 4},     // -2, 0, 2, 4
        {0, 0, 0},
        {-3, 1, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(stripeCount(k.width, k.height), k.count) << k.width << " x " << k.height;
    }
    const FacePolygon first = stripePolygon(24, 0);
    ASSERT_EQ(first.count, 5);
    // The stripe falls one pixel right for each pixel down, from (-24, 0) to (0, 24), is one pixel
    // wide, and repeats its first point to close. Starting at minus the height brings its foot to
    // the left edge.
    const int xs[] = {-24, 0, 1, -23, -24};
    const int ys[] = {0, 24, 24, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first.points[i].x, xs[i]) << i;
        EXPECT_EQ(first.points[i].y, ys[i]) << i;
    }
    // The last stripe starts left of the right edge and the next would not.
    const FacePolygon last = stripePolygon(24, stripeCount(53, 24) - 1);
    // Stripe 38 starts at -24 + 2 * 38 = 52; another would start at 54, past the width of 53.
    EXPECT_EQ(last.points[0].x, 52);
    EXPECT_EQ(last.points[1].x, 76);
}

TEST(FaceLayout, ShapesOfEachLook) {
    struct Case { uint16_t mode; BaseShape base; WindowShape window; };
    const Case cases[] = {
        {Opaque, BaseRoundBox, WindowCopyOfBase},
        {Hatched, BaseHatchedBox, WindowOutlineAndBase},
        {Transparent, BaseRoundBox, WindowOutline},
        {Alpha, BaseRoundBox, WindowCopyOfBase},
        // Unchecked setting values behave as Transparent.
        {4, BaseRoundBox, WindowOutline},
        {257, BaseRoundBox, WindowOutline},
        {0xFFFF, BaseRoundBox, WindowOutline},
    };
    // Both functions get the setting as stored. 257 is among the cases because it would turn into
    // 1 if it were cut to one byte.
    for (const Case& k : cases) {
        EXPECT_EQ(baseShapeFor(k.mode), k.base) << k.mode;
        EXPECT_EQ(windowShapeFor(k.mode), k.window) << k.mode;
    }
}

TEST(FaceLayout, ChangedDigitsOfAMinuteChange) {
    // Positions count from the left: bit 0 is the hour's tens, bit 3 the minute's units. From
    // 10:29 to 10:30 both minute digits change, 0x4 | 0x8 = 0xC. A blank differs from every digit,
    // so 9:59 to 10:00 sets bit 0 too, and what counts is the time shown: 0:05 and 12:05 look
    // alike in 12-hour mode.
    struct Case { int h0, m0, h1, m1; uint16_t mode; unsigned changed; };  // bit k: position k
    const Case cases[] = {
        {10, 28, 10, 29, 1, 0x8},  {10, 29, 10, 30, 1, 0xC},  {10, 59, 11, 0, 1, 0xE},
        {9, 59, 10, 0, 1, 0xF},    {19, 59, 20, 0, 1, 0xF},   {23, 59, 0, 0, 1, 0xF},  // tens go blank
        {11, 59, 12, 0, 0, 0xF},   {0, 5, 12, 5, 0, 0x0},     {7, 3, 7, 3, 1, 0x0},
        {12, 5, 13, 5, 1, 0x2},    {8, 0, 18, 0, 1, 0x1},     {8, 40, 20, 40, 0, 0x0},  // 20:40 shows 8:40
    };
    for (const Case& k : cases) {
        ClockTime a = {}, b = {};
        a.hour = k.h0;
        a.minute = k.m0;
        b.hour = k.h1;
        b.minute = k.m1;
        EXPECT_EQ(faceChangedDigits(a, b, k.mode), k.changed)
            << k.h0 << ":" << k.m0 << " -> " << k.h1 << ":" << k.m1 << " mode " << k.mode;
    }
}

// What a screen reader is told is what the face draws, for every minute of the day in
// both modes.
TEST(FaceLayout, TimeTextIsTheDrawnDigits) {
    for (uint16_t mode : {uint16_t{0}, uint16_t{1}}) {
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                ClockTime t = {};
                t.hour = hour;
                t.minute = minute;
                std::string drawn = shownText(timeElements(hour, minute, 1, mode), 1);
                // The face leaves a blank tens cell where the text has nothing at all, so "_9:05"
                // must become "9:05" before the two are compared.
                drawn.erase(std::remove(drawn.begin(), drawn.end(), '_'), drawn.end());
                char text[FaceTimeTextRoom];
                const size_t n = faceTimeText(text, sizeof text, t, mode);
                ASSERT_EQ(std::string(text), drawn) << hour << ":" << minute << " mode " << mode;
                // The returned length leaves out the terminating zero.
                ASSERT_EQ(n, drawn.size());
            }
        }
    }
    // The loop above compares two results of the program with each other and would miss a mistake
    // they share; these fixed strings pin the text itself.
    struct Case { int hour, minute; uint16_t mode; const char* text; };
    const Case cases[] = {
        {14, 5, 1, "14:05"}, {9, 5, 1, "9:05"}, {0, 0, 1, "0:00"}, {12, 0, 1, "12:00"},
        {14, 5, 0, "2:05"},  {12, 0, 0, "0:00"}, {0, 30, 0, "0:30"}, {23, 59, 0, "11:59"},
    };
    for (const Case& k : cases) {
        ClockTime t = {};
        t.hour = k.hour;
        t.minute = k.minute;
        char text[FaceTimeTextRoom];
        faceTimeText(text, sizeof text, t, k.mode);
        EXPECT_STREQ(text, k.text) << k.hour << ":" << k.minute << " mode " << k.mode;
    }
}

TEST(FaceLayout, TimeTextTooSmallARoomIsEmpty) {
    ClockTime t = {};
    t.hour = 23;
    t.minute = 59;
    // The extra bytes keep the look at text[1] inside the array for every room tried.
    char text[FaceTimeTextRoom + 2];
    for (size_t room = 1; room < FaceTimeTextRoom; ++room) {
        // Filled afresh each round, as the zero left by the previous call would otherwise satisfy
        // the check of text[0].
        std::fill(text, text + sizeof text, 'x');
        EXPECT_EQ(faceTimeText(text, room, t, 1), 0u) << room;
        EXPECT_EQ(text[0], '\0') << room;
        EXPECT_EQ(text[1], 'x') << "written past the first byte at room " << room;
    }
    // With no room there is not even a place for the terminating zero, so only the returned length
    // is checked; the same goes for a null buffer.
    EXPECT_EQ(faceTimeText(text, 0, t, 1), 0u);
    EXPECT_EQ(faceTimeText(nullptr, 8, t, 1), 0u);
}

TEST(FaceLayout, EachDigitPositionsAreaHoldsEveryDigitThereAndNothingElse) {
    // Goes past the three sizes to 6, the unit of a size 3 face at 200 %.
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        FaceArea areas[DigitSlots];
        for (int slot = 0; slot < DigitSlots; ++slot) areas[slot] = digitSlotArea(slot, s);
        // Every digit at each position, from the times that show it there.
        for (int hour = 0; hour < 24; ++hour) {
            for (int minute = 0; minute < 60; ++minute) {
                const FaceElements face = timeElements(hour, minute, s, 1);
                for (int i = 0; i < face.count; ++i) {
                    const FaceElement& e = face.items[i];
                    FacePolygon polygons[SegmentCount];
                    const int count = elementPolygons(e, polygons);
                    // The pixels a polygon fills lie in [min, max) of its points, both ways.
                    int inside = 0;
                    for (int slot = 0; slot < DigitSlots; ++slot) {
                        const FaceArea& a = areas[slot];
                        bool all = true, any = false;
                        for (int k = 0; k < count; ++k) {
                            // The limits start at the opposite extremes so that the first point
                            // replaces all four.
                            int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
                            for (int p = 0; p < polygons[k].count; ++p) {
                                x0 = std::min(x0, polygons[k].points[p].x);
                                y0 = std::min(y0, polygons[k].points[p].y);
                                x1 = std::max(x1, polygons[k].points[p].x);
                                y1 = std::max(y1, polygons[k].points[p].y);
                            }
                            // Both ranges exclude their far end, so a polygon whose largest x
                            // equals the area's right edge is still inside.
                            all = all && x0 >= a.left && x1 <= a.right && y0 >= a.top && y1 <= a.bottom;
                            // Ranges that merely meet at an edge share no pixel and do not count
                            // as overlapping.
                            any = any || (x0 < a.right && x1 > a.left && y0 < a.bottom && y1 > a.top);
                        }
                        // A digit lies wholly in its own position's area; a colon dot in none.
                        if (all) ++inside;
                        else ASSERT_FALSE(any) << hour << ":" << minute << " element " << i << " slot " << slot;
                    }
                    // Exactly one for a digit: two would mean overlapping areas, and an element
                    // without polygons would count in all four. A dot reaches 0 only after passing
                    // the overlap check against every area.
                    EXPECT_EQ(inside, e.kind == FaceDigitElement ? 1 : 0) << hour << ":" << minute << " element " << i;
                }
            }
        }
        // Neighbouring areas may meet but not overlap, and they run from left to right, so the
        // first and last are enough to check the face's left and right edges.
        for (int slot = 0; slot + 1 < DigitSlots; ++slot) EXPECT_LE(areas[slot].right, areas[slot + 1].left);
        EXPECT_GE(areas[0].left, 0);
        EXPECT_GE(areas[0].top, 0);
        EXPECT_LE(areas[3].right, faceWidth(s));
        EXPECT_LE(areas[3].bottom, faceHeight(s));
    }
}
