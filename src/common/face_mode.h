// The looks of the clock window: the values of the `transparent` setting.
#pragma once
#include <cstdint>

enum FaceMode : uint16_t {
    Opaque = 0,       // the whole rounded box
    Hatched = 1,      // the box through a single-pixel hatch, digits solid
    Transparent = 2,  // the lit segments and colon alone
    Alpha = 3,        // the whole box, blended by layered-window alpha
};
