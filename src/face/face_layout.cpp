// Layout of the clock face: where the digits and colon go, the hatch stripes, and the window shape of each look.
#include "face/face_layout.h"

RoundBox faceRoundBox(int size) {
    RoundBox box = {0, 0, faceWidth(size), faceHeight(size), 12 * size, 24 * size};
    return box;
}

int displayedHour(int hour, uint16_t mode) {
    hour %= 24;
    if (hour < 0) hour += 24;
    if (mode == 0 && hour >= 12) hour -= 12;
    return hour;
}

namespace {

FaceElement digitAt(int x, int y, int size, int digit) {
    FaceElement e = {};
    e.kind = FaceDigitElement;
    e.x = x;
    e.y = y;
    e.length = 7 * size;
    e.thickness = 2 * size;
    e.gap = size;
    e.digit = static_cast<uint16_t>(digit);
    return e;
}

FaceElement dotAt(int x, int y, int size) {
    FaceElement e = {};
    e.kind = FaceBoxElement;
    e.x = x;
    e.y = y;
    e.w = size;
    e.h = size;
    return e;
}

}  // namespace

FaceElements timeElements(int hour, int minute, int size, uint16_t mode) {
    const int s = size;
    const int shown = displayedHour(hour, mode);
    minute %= 60;
    if (minute < 0) minute += 60;

    FaceElements face = {};
    // The tens of the hour stay blank below 10 in both modes; the minute always has two digits.
    if (shown / 10 != 0) face.items[face.count++] = digitAt(5 * s, 3 * s, s, shown / 10);
    face.items[face.count++] = digitAt(15 * s, 3 * s, s, shown % 10);
    face.items[face.count++] = dotAt(25 * s, 7 * s, s);
    face.items[face.count++] = dotAt(25 * s, 15 * s, s);
    face.items[face.count++] = digitAt(29 * s, 3 * s, s, minute / 10);
    face.items[face.count++] = digitAt(39 * s, 3 * s, s, minute % 10);
    return face;
}

int elementPolygons(const FaceElement& element, FacePolygon out[SegmentCount]) {
    if (element.kind == FaceBoxElement) {
        out[0] = boxPolygon(element.x, element.y, element.w, element.h);
        return 1;
    }
    int count = 0;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        if (!segmentLit(element.digit, segment)) continue;
        out[count++] = segmentPolygon(element.x, element.y, element.length, element.thickness,
                                      element.gap, segment);
    }
    return count;
}

int32_t stripeCount(int width, int height) {
    // Stripes start at -height and step by 2 while the start is left of width.
    const int64_t span = static_cast<int64_t>(width) + height;
    if (span <= 0) return 0;
    const int64_t count = (span + 1) / 2;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

FacePolygon stripePolygon(int height, int32_t index) {
    const int H = height;
    const int i = -H + 2 * index;
    FacePolygon p = {};
    p.points[0] = {i, 0};
    p.points[1] = {i + H, H};
    p.points[2] = {i + H + 1, H};
    p.points[3] = {i + 1, 0};
    p.points[4] = {i, 0};
    p.count = 5;
    return p;
}

BaseShape baseShapeFor(uint16_t faceMode) {
    return faceMode == Hatched ? BaseHatchedBox : BaseRoundBox;
}

WindowShape windowShapeFor(uint16_t faceMode) {
    switch (faceMode) {
    case Opaque:
    case Alpha:
        return WindowCopyOfBase;
    case Hatched:
        return WindowOutlineAndBase;
    default:
        return WindowOutline;
    }
}
