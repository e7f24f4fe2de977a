// Seven-segment digits as point lists: which segments a digit lights and the polygon of each.
#include "face/segments.h"

// clang-format off
const uint8_t DigitSegments[70] = {
//  top  upL  upR  mid  loL  loR  bottom
    1,   1,   1,   0,   1,   1,   1,   // 0
    0,   0,   1,   0,   0,   1,   0,   // 1
    1,   0,   1,   1,   1,   0,   1,   // 2
    1,   0,   1,   1,   0,   1,   1,   // 3
    0,   1,   1,   1,   0,   1,   0,   // 4
    1,   1,   0,   1,   0,   1,   1,   // 5
    1,   1,   0,   1,   1,   1,   1,   // 6
    1,   0,   1,   0,   0,   1,   0,   // 7
    1,   1,   1,   1,   1,   1,   1,   // 8
    1,   1,   1,   1,   0,   1,   1,   // 9
};
// clang-format on

bool segmentLit(uint16_t digit, int segment) {
    if (digit > 9 || segment < 0 || segment >= SegmentCount) return false;
    return DigitSegments[digit * SegmentCount + segment] != 0;
}

namespace {

FacePolygon closed(const FacePoint* points, int count, int x, int y) {
    FacePolygon polygon = {};
    for (int i = 0; i < count; ++i) {
        polygon.points[i].x = points[i].x + x;
        polygon.points[i].y = points[i].y + y;
    }
    polygon.points[count] = polygon.points[0];
    polygon.count = count + 1;
    return polygon;
}

}  // namespace

FacePolygon segmentPolygon(int x, int y, int length, int thickness, int gap, int segment) {
    const int L = length, T = thickness, g = gap;
    const int h = T / 2;
    // The cell's vertical middle: the middle bar's tips lie on it, and the lower half of the
    // digit is the upper half mirrored about it.
    const int c = L + 2 * g;
    // Each end of a bar is a 45-degree bevel, so a bar's short edge is its long edge less T at
    // either end; the vertical bars start g below the top bar and g above the bottom one.
    switch (segment) {
    case SegmentTop: {
        const FacePoint p[] = {{0, 0}, {L, 0}, {L - T, T}, {T, T}};
        return closed(p, 4, x, y);
    }
    case SegmentUpperLeft: {
        const FacePoint p[] = {{0, g}, {0, L + g}, {T, L - T + g}, {T, T + g}};
        return closed(p, 4, x, y);
    }
    case SegmentUpperRight: {
        const FacePoint p[] = {{L, g}, {L, L + g}, {L - T, L - T + g}, {L - T, T + g}};
        return closed(p, 4, x, y);
    }
    case SegmentMiddle: {
        // With T odd the lower edge lies one unit further from c than the upper one.
        const FacePoint p[] = {{T, c - h},     {L - T, c - h}, {L, c},
                               {L - T, c - h + T}, {T, c - h + T}, {0, c}};
        return closed(p, 6, x, y);
    }
    case SegmentLowerLeft: {
        const FacePoint p[] = {{0, L + 3 * g}, {0, 2 * L + 3 * g}, {T, 2 * L - T + 3 * g},
                               {T, L + T + 3 * g}};
        return closed(p, 4, x, y);
    }
    case SegmentLowerRight: {
        const FacePoint p[] = {{L, L + 3 * g}, {L, 2 * L + 3 * g}, {L - T, 2 * L - T + 3 * g},
                               {L - T, L + T + 3 * g}};
        return closed(p, 4, x, y);
    }
    case SegmentBottom: {
        const int b = 2 * c;  // the top bar mirrored about Y = c
        const FacePoint p[] = {{0, b}, {L, b}, {L - T, b - T}, {T, b - T}};
        return closed(p, 4, x, y);
    }
    default: {
        FacePolygon none = {};
        return none;
    }
    }
}

FacePolygon boxPolygon(int x, int y, int w, int h) {
    const FacePoint p[] = {{x - 1, y - 1}, {x + w + 2, y - 1}, {x + w + 2, y + h + 2},
                           {x - 1, y + h + 2}};
    return closed(p, 4, 0, 0);
}
