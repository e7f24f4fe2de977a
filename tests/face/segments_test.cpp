// Host tests of the seven-segment geometry: the lit segments and the point lists of every segment.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "face/polygon_check.h"
#include "face/segments.h"

bool operator==(const FacePoint& a, const FacePoint& b) { return a.x == b.x && a.y == b.y; }
void PrintTo(const FacePoint& p, std::ostream* out) { *out << "(" << p.x << "," << p.y << ")"; }

namespace {

std::vector<FacePoint> pointsOf(const FacePolygon& p) {
    return std::vector<FacePoint>(p.points, p.points + p.count);
}

std::vector<int> litSegments(uint16_t digit) {
    std::vector<int> lit;
    for (int s = 0; s < SegmentCount; ++s)
        if (segmentLit(digit, s)) lit.push_back(s);
    return lit;
}

}  // namespace

TEST(Segments, LitSegmentsOfOneSevenAndEight) {
    EXPECT_EQ(litSegments(1), (std::vector<int>{SegmentUpperRight, SegmentLowerRight}));
    EXPECT_EQ(litSegments(7), (std::vector<int>{SegmentTop, SegmentUpperRight, SegmentLowerRight}));
    EXPECT_EQ(litSegments(8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // 6 keeps its top bar and 9 its bottom bar.
    EXPECT_TRUE(segmentLit(6, SegmentTop));
    EXPECT_TRUE(segmentLit(9, SegmentBottom));
}

TEST(Segments, ValuesOutsideTheTableLightNothing) {
    EXPECT_TRUE(litSegments(10).empty());
    EXPECT_TRUE(litSegments(0xFFFF).empty());
    EXPECT_FALSE(segmentLit(8, -1));
    EXPECT_FALSE(segmentLit(8, 7));
    EXPECT_EQ(segmentPolygon(0, 0, 7, 2, 1, 7).count, 0);
    EXPECT_EQ(segmentPolygon(0, 0, 7, 2, 1, -1).count, 0);
}

TEST(Segments, WorkedExampleAtSizeOne) {
    const std::vector<std::vector<FacePoint>> expected = {
        {{0, 0}, {7, 0}, {5, 2}, {2, 2}, {0, 0}},
        {{0, 1}, {0, 8}, {2, 6}, {2, 3}, {0, 1}},
        {{7, 1}, {7, 8}, {5, 6}, {5, 3}, {7, 1}},
        {{2, 8}, {5, 8}, {7, 9}, {5, 10}, {2, 10}, {0, 9}, {2, 8}},
        {{0, 10}, {0, 17}, {2, 15}, {2, 12}, {0, 10}},
        {{7, 10}, {7, 17}, {5, 15}, {5, 12}, {7, 10}},
        {{0, 18}, {7, 18}, {5, 16}, {2, 16}, {0, 18}},
    };
    for (int s = 0; s < SegmentCount; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(pointsOf(segmentPolygon(0, 0, 7, 2, 1, s)), expected[s]);
        // The cell's origin moves every point, the closing one included.
        std::vector<FacePoint> moved = expected[s];
        for (FacePoint& p : moved) p = {p.x + 39, p.y + 3};
        EXPECT_EQ(pointsOf(segmentPolygon(39, 3, 7, 2, 1, s)), moved);
    }
}

TEST(Segments, NoTwoSegmentsOfADigitTouchAtAnySize) {
    for (int size = 1; size <= 3; ++size) {
        for (int a = 0; a < SegmentCount; ++a) {
            for (int b = a + 1; b < SegmentCount; ++b) {
                const FacePolygon pa = segmentPolygon(5 * size, 3 * size, 7 * size, 2 * size, size, a);
                const FacePolygon pb = segmentPolygon(5 * size, 3 * size, 7 * size, 2 * size, size, b);
                EXPECT_TRUE(strictlyApart(pa, pb)) << "size " << size << ": " << a << " and " << b;
            }
        }
    }
}

TEST(Segments, TheSeparationCheckSeesTouchingPolygons) {
    // Without the gap the vertical bars would meet the top bar at its corner.
    EXPECT_FALSE(strictlyApart(segmentPolygon(0, 0, 7, 2, 0, SegmentTop),
                               segmentPolygon(0, 0, 7, 2, 0, SegmentUpperLeft)));
}

TEST(Segments, MiddleBarAboutTheCellMiddle) {
    struct Case { int length, thickness, gap, upper, lower; };
    // c = L + 2g; the upper edge lies at c - T/2, the lower one at c - T/2 + T.
    const Case cases[] = {
        {7, 2, 1, 8, 10},    // T even: symmetric, c = 9 +- 1
        {14, 4, 2, 16, 20},  // T even: c = 18 +- 2
        {9, 3, 1, 10, 13},   // T odd: c = 11, one unit further below
        {7, 1, 1, 9, 10},    // T odd: c = 9
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.thickness);
        const FacePolygon m = segmentPolygon(0, 0, k.length, k.thickness, k.gap, SegmentMiddle);
        ASSERT_EQ(m.count, 7);
        const int c = k.length + 2 * k.gap;
        EXPECT_EQ(m.points[0].y, k.upper);
        EXPECT_EQ(m.points[1].y, k.upper);
        EXPECT_EQ(m.points[3].y, k.lower);
        EXPECT_EQ(m.points[4].y, k.lower);
        EXPECT_EQ(m.points[2].y, c);  // both tips on the middle line
        EXPECT_EQ(m.points[5].y, c);
        EXPECT_EQ(m.points[2].x, k.length);
        EXPECT_EQ(m.points[5].x, 0);
    }
}

TEST(Segments, BoxPolygonGrowsOneLeftAndTopTwoRightAndBottom) {
    EXPECT_EQ(pointsOf(boxPolygon(25, 7, 1, 1)),
              (std::vector<FacePoint>{{24, 6}, {28, 6}, {28, 10}, {24, 10}, {24, 6}}));
    EXPECT_EQ(pointsOf(boxPolygon(0, 0, 106, 48)),
              (std::vector<FacePoint>{{-1, -1}, {108, -1}, {108, 50}, {-1, 50}, {-1, -1}}));
}
