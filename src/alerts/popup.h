// The alarm popup's shape, its hatch panes' rows, colours and date line, worked out without the platform.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/clock_time.h"
#include "common/round_box.h"

// The speech bubble over a client area of width x height: a body over the
// upper three quarters and a tail down the left third, the OK button's place.
struct BubbleShape {
    RoundBox body;
    RoundBox tail;
};
BubbleShape bubbleShape(int32_t width, int32_t height);

// The hatched popup paints its bubble through panes, child windows in rows across it, each
// with its share of the hatch: the platform builds a window's share of a region rectangle
// by rectangle at a cost that grows with the square of their number, so thousands of them
// in one window cost far more than the same in a few dozen panes, while each pane costs a
// window of its own. About this many rectangles to a pane balances the two under Wine.
enum { HatchPaneRectangles = 500, MaxHatchPanes = 64 };

// A rectangle of a region as the platform lists it, right and bottom excluded.
struct RegionRect {
    int32_t left, top, right, bottom;
};
// The rows [top, bottom) one pane covers.
struct PaneRows {
    int32_t top, bottom;
};

// Adds to rowCounts[y], for each row 0 <= y < height, the rectangles that cross it.
void countRowRectangles(const RegionRect* rects, size_t count, uint32_t* rowCounts, int32_t height);

// Cuts rows 0..height into at most `capacity` panes of whole rows, top to bottom without a gap,
// each crossed by no more than `perPane` rectangles unless a single row is (the last pane takes
// whatever is left once the capacity is reached). Returns the number of panes written.
size_t hatchPaneRows(const uint32_t* rowCounts, int32_t height, uint32_t perPane, PaneRows* panes, size_t capacity);

// Owner-draw action and state bits as the platform sends them.
enum : uint32_t {
    OwnerDrawEntire = 0x0001,   // ODA_DRAWENTIRE
    OwnerDrawSelect = 0x0002,   // ODA_SELECT
    OwnerDrawFocus = 0x0004,    // ODA_FOCUS
    OwnerStateSelected = 0x0001,  // ODS_SELECTED
    OwnerStateFocus = 0x0010,     // ODS_FOCUS
};

// 0x00BBGGRR colours of the popup.
enum : uint32_t {
    ButtonHeldColor = 0x000000FF,   // red while held down
    ButtonColor = 0x00800000,       // navy
    ButtonTextColor = 0x0000FFFF,   // yellow
    PopupTextColor = 0x00FFFFFF,    // white on the black text lines
};

// The OK button's fill for one owner-draw notification.
uint32_t okButtonColor(uint32_t action, uint32_t state);

// The popup's date line, "5 月 21 日 日曜日 午後 3 時 7 分": the hour in its
// half of the day, the minute without a leading zero. Always terminates `out`
// and never leaves half a double-byte character at a cut; returns the length.
size_t formatPopupDate(char* out, size_t outSize, const ClockTime& now);
