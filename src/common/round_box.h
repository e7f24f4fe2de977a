// A rounded rectangle as CreateRoundRectRgn takes it: the clock face's box and
// the parts of the alarm popup's bubble.
#pragma once
#include <cstdint>

struct RoundBox {
    int32_t left, top, right, bottom;
    int32_t ellipseWidth, ellipseHeight;
};
