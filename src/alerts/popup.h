// The alarm popup's shape and colours, worked out without the platform.
#pragma once
#include <cstdint>

// A rounded rectangle as CreateRoundRectRgn takes it.
struct RoundBox {
    int32_t left, top, right, bottom;
    int32_t ellipseWidth, ellipseHeight;
};

// The speech bubble over a client area of width x height: a body over the
// upper three quarters and a tail down the left third, the OK button's place.
struct BubbleShape {
    RoundBox body;
    RoundBox tail;
};
BubbleShape bubbleShape(int32_t width, int32_t height);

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
