// Layout of the clock face: where the digits and colon go, the hatch stripes, and the window shape of each look.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/clock_time.h"
#include "common/round_box.h"
#include "common/face_mode.h"
#include "face/segments.h"

// The largest face at 96 DPI. The offscreen surface is made for the largest face at the
// display's scale (face/face_scale.h), so a change of size needs none.
constexpr int FaceSurfaceWidth = 159;
constexpr int FaceSurfaceHeight = 72;

inline int faceWidth(int size) { return 53 * size; }
inline int faceHeight(int size) { return 24 * size; }

// The face's rounded box: corner ellipses 12s wide and as high as the box, so each end is half
// an ellipse.
RoundBox faceRoundBox(int size);

// The hour as the face shows it: 12-hour mode (`mode` 0) folds 12..23 onto 0..11, so noon and
// midnight both show as 0; any other mode shows 0..23 as it is.
int displayedHour(int hour, uint16_t mode);

enum FaceElementKind : uint8_t {
    FaceDigitElement,  // a seven-segment digit: cell origin (x, y), length, thickness, gap, digit
    FaceBoxElement,    // a filled box (a colon dot): (x, y), w x h
};

struct FaceElement {
    FaceElementKind kind;
    int32_t x;
    int32_t y;
    int32_t length;     // digits
    int32_t thickness;  // digits
    int32_t gap;        // digits
    uint16_t digit;     // digits, 0..9
    int32_t w;          // boxes
    int32_t h;          // boxes
};

// At most four digits and two colon dots.
struct FaceElements {
    FaceElement items[6];
    int32_t count;
};

// What the face shows for a time, in drawing order: hour tens (left out when they are 0),
// hour units, upper and lower colon dot, minute tens (always, 0 included), minute units.
// An hour outside 0..23 or a minute outside 0..59 is taken modulo, so every digit stays 0..9.
FaceElements timeElements(int hour, int minute, int size, uint16_t mode);

// The polygon(s) of one element, in drawing order: the lit segments of a digit, or the single
// polygon of a box. Returns how many were written into `out` (room for 7).
int elementPolygons(const FaceElement& element, FacePolygon out[SegmentCount]);

// A box of pixels, left and top inside, right and bottom outside.
struct FaceArea {
    int32_t left, top, right, bottom;
};

// The four digit positions, left to right: hour tens, hour units, minute tens, minute units.
constexpr int DigitSlots = 4;

// The face's time as text for a screen reader, "14:05", "9:05" or in the 12-hour mode "0:05" at
// noon: the digits the face draws, a blank hour tens left out. Room for FaceTimeTextRoom bytes
// with the terminator; a smaller `outSize` gets an empty text (never a time cut short). Returns
// the length.
constexpr size_t FaceTimeTextRoom = 6;
size_t faceTimeText(char* out, size_t outSize, const ClockTime& now, uint16_t mode);

// Which digit positions show something else at `now` than at `before` (same size and mode): bit
// k for position k, a blank hour tens counting as a digit of its own. Between two such pictures
// nothing else differs, neither pixel nor shape.
uint8_t faceChangedDigits(const ClockTime& before, const ClockTime& now, uint16_t mode);

// Every pixel that any digit, or the blank, at position `slot` (0..3) can touch, with one pixel
// more all round: the bounds of an 8's polygons there.
FaceArea digitSlotArea(int slot, int size);

// The diagonal hatch over the box (0, 0)..(width, height): parallelograms one unit wide along a
// row, at 45 degrees from top left to bottom right, starting two units apart on the top edge at
// -height, -height + 2, ... while less than width. They cover the whole box and spill past it.
int32_t stripeCount(int width, int height);
FacePolygon stripePolygon(int height, int32_t index);

// What each look does with the regions.
enum BaseShape : uint8_t {
    BaseRoundBox,    // the plain rounded box
    BaseHatchedBox,  // the rounded box through the stripe hatch
};
enum WindowShape : uint8_t {
    WindowCopyOfBase,         // the window is the base region
    WindowOutline,            // the lit segments and colon alone
    WindowOutlineAndBase,     // those, solid, united with the base region
};
// Only Hatched hatches the base; a value outside 0..3 (the setting is read unchecked) is treated
// as Transparent.
BaseShape baseShapeFor(uint16_t faceMode);
WindowShape windowShapeFor(uint16_t faceMode);
