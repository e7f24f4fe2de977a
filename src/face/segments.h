// Seven-segment digits as point lists: which segments a digit lights and the polygon of each.
#pragma once
#include <cstdint>

// Segment numbers; the order is also the drawing order.
enum SegmentNumber {
    SegmentTop = 0,
    SegmentUpperLeft = 1,
    SegmentUpperRight = 2,
    SegmentMiddle = 3,
    SegmentLowerLeft = 4,
    SegmentLowerRight = 5,
    SegmentBottom = 6,
    SegmentCount = 7,
};

// Row-major, 10 digits by 7 segments: the flags of digit d are entries 7d..7d+6, 1 = lit.
extern const uint8_t DigitSegments[70];

struct FacePoint {
    int32_t x;
    int32_t y;
};

// Enough for the middle hexagon, the longest list (its closing point included).
constexpr int MaxPolygonPoints = 7;

// A closed polygon: the last point repeats the first and is part of `count`.
struct FacePolygon {
    FacePoint points[MaxPolygonPoints];
    int32_t count;
};

// True when `digit` (0..9) lights `segment` (0..6). Anything outside those ranges lights nothing,
// so a stray value can never read past the table.
bool segmentLit(uint16_t digit, int segment);

// The polygon of `segment` for a digit whose cell has its top-left corner at (x, y), with
// horizontal segments `length` long, every segment `thickness` wide, and neighbours `gap` apart.
// A segment number outside 0..6 gives an empty polygon (count 0).
FacePolygon segmentPolygon(int x, int y, int length, int thickness, int gap, int segment);

// The polygon that fills a box at (x, y), w x h: grown by one unit on the left and top and by
// two on the right and bottom. Filled without a pen (which leaves out the right and bottom
// edges) it covers the box and one more pixel on the left and top, two on the right and bottom.
// 5 points, closed.
FacePolygon boxPolygon(int x, int y, int w, int h);
