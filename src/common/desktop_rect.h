// A monitor's rectangle with its scale, as the start-up corrections and a
// change of scale read it.
#pragma once
#include <cstdint>

#include "common/display_scale.h"

// A monitor's rectangle in screen pixels (right and bottom exclusive), with
// its scale in dots per inch.
struct DesktopRect {
    int32_t left, top, right, bottom;
    int32_t dpi = DefaultDpi;
};
