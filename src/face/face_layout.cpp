// Layout of the clock face: where the digits and colon go, the hatch stripes, and the window shape of each look.
#include "face/face_layout.h"

// Computes the clock face as integer geometry, without drawing anything or keeping state between
// calls. A time goes through timeElements to a list of digits and dots, and elementPolygons turns
// each entry into polygons. The text and the changed-digit mask take their digits from shownDigits
// instead, which repeats the hour and minute folding of timeElements, so the two have to change
// together. Digits and dots scale with the unit passed as size, while the hatch stripes keep a
// fixed step of 2.
RoundBox faceRoundBox(int size) {
    RoundBox box = {0, 0, faceWidth(size), faceHeight(size), 12 * size, 24 * size};
    return box;
}

int displayedHour(int hour, uint16_t mode) {
    hour %= 24;
    // The remainder takes the sign of the dividend, so an hour of -1 is still -1 here and becomes
    // 23.
    if (hour < 0) hour += 24;
    if (mode == 0 && hour >= 12) hour -= 12;
    return hour;
}

namespace {

// The left edge of each digit position's cell, in units.
const int DigitCellX[DigitSlots] = {5, 15, 29, 39};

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
    // The digit fields stay 0 for a dot; elementPolygons returns before it would read them.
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
    if (shown / 10 != 0) face.items[face.count++] = digitAt(DigitCellX[0] * s, 3 * s, s, shown / 10);
    face.items[face.count++] = digitAt(DigitCellX[1] * s, 3 * s, s, shown % 10);
    face.items[face.count++] = dotAt(25 * s, 7 * s, s);
    face.items[face.count++] = dotAt(25 * s, 15 * s, s);
    face.items[face.count++] = digitAt(DigitCellX[2] * s, 3 * s, s, minute / 10);
    face.items[face.count++] = digitAt(DigitCellX[3] * s, 3 * s, s, minute % 10);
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
        // Unlit segments leave no gap in the output, so an index into it is not a segment number.
        out[count++] = segmentPolygon(element.x, element.y, element.length, element.thickness,
                                      element.gap, segment);
    }
    return count;
}

namespace {

// The shown digit at each position, -1 for a blank hour tens.
void shownDigits(const ClockTime& t, uint16_t mode, int out[DigitSlots]) {
    const int hour = displayedHour(t.hour, mode);
    int minute = t.minute % 60;
    if (minute < 0) minute += 60;
    // -1 keeps a blank apart from every real digit: faceTimeText skips it, and faceChangedDigits
    // sees 9:59 to 10:00 as a change here.
    out[0] = hour / 10 != 0 ? hour / 10 : -1;
    out[1] = hour % 10;
    out[2] = minute / 10;
    out[3] = minute % 10;
}

}  // namespace

size_t faceTimeText(char* out, size_t outSize, const ClockTime& now, uint16_t mode) {
    if (!out || outSize == 0) return 0;
    // Written before the room is checked, so a buffer that is too small still ends up holding a
    // valid empty string.
    out[0] = '\0';
    if (outSize < FaceTimeTextRoom) return 0;
    int digits[DigitSlots];
    shownDigits(now, mode, digits);
    size_t n = 0;
    for (int slot = 0; slot < DigitSlots; ++slot) {
        if (slot == 2) out[n++] = ':';
        if (digits[slot] >= 0) out[n++] = static_cast<char>('0' + digits[slot]);
    }
    out[n] = '\0';
    return n;
}

uint8_t faceChangedDigits(const ClockTime& before, const ClockTime& now, uint16_t mode) {
    int a[DigitSlots], b[DigitSlots];
    shownDigits(before, mode, a);
    shownDigits(now, mode, b);
    // From 14:05 to 14:06 only bit 3 is set, giving 8; from 9:59 to 10:00 all four are, giving 15.
    uint8_t changed = 0;
    for (int slot = 0; slot < DigitSlots; ++slot)
        if (a[slot] != b[slot]) changed |= static_cast<uint8_t>(1u << slot);
    return changed;
}

FaceArea digitSlotArea(int slot, int size) {
    // An invalid slot falls back to the first one, which keeps the DigitCellX lookup in bounds.
    if (slot < 0 || slot >= DigitSlots) slot = 0;
    const FaceElement eight = digitAt(DigitCellX[slot] * size, 3 * size, size, 8);
    FacePolygon polygons[SegmentCount];
    const int count = elementPolygons(eight, polygons);
    // Starts as an empty box at the cell's origin and only grows, so the origin stays within the
    // bounds wherever the segments begin.
    FaceArea area = {eight.x, eight.y, eight.x, eight.y};
    for (int k = 0; k < count; ++k) {
        for (int p = 0; p < polygons[k].count; ++p) {
            const FacePoint& q = polygons[k].points[p];
            if (q.x - 1 < area.left) area.left = q.x - 1;
            if (q.y - 1 < area.top) area.top = q.y - 1;
            if (q.x + 1 > area.right) area.right = q.x + 1;
            if (q.y + 1 > area.bottom) area.bottom = q.y + 1;
        }
    }
    return area;
}

int32_t stripeCount(int width, int height) {
    // Stripes start at -height and step by 2 while the start is left of width.
    const int64_t span = static_cast<int64_t>(width) + height;
    if (span <= 0) return 0;
    // Rounds up so that an odd span keeps its last stripe: 159 by 72 gives 231, hence 116 stripes,
    // starting at -72 and ending with 158.
    const int64_t count = (span + 1) / 2;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

FacePolygon stripePolygon(int height, int32_t index) {
    const int H = height;
    // With height 72, index 0 starts at -72 and reaches x = 0 at the bottom edge, while index 36
    // starts at the top left corner.
    const int i = -H + 2 * index;
    FacePolygon p = {};
    p.points[0] = {i, 0};
    p.points[1] = {i + H, H};
    p.points[2] = {i + H + 1, H};
    p.points[3] = {i + 1, 0};
    // Repeats the first point to close the outline, and the count of 5 includes it.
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
    // Transparent has no case of its own and shares this branch with unknown values.
    default:
        return WindowOutline;
    }
}
