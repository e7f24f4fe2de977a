// What the clock does when its scale changes (dragged onto a monitor with
// another scale, or the scale changed), and when its face outgrows the
// offscreen surface.
#pragma once
#include <cstdint>

#include "common/desktop_rect.h"

// The face's size in pixels: 53 x 24 units.
struct FaceExtent {
    int32_t width, height;
};

// The window's size at a new DPI, as the platform asks for it before the
// change: the whole face at the unit for `size` at `dpi`.
FaceExtent faceExtentAt(int32_t size, int32_t dpi);

// The unit a new surface must be made for, when the face needs `unit` at
// `dpi` and the present surface holds faces up to `present` (0: there is
// none): 0 when the present one will do, else the larger of `unit` and the
// largest face's unit at `dpi`.
int32_t surfaceUnitToMake(int32_t unit, int32_t dpi, int32_t present);

struct DpiChangePlan {
    int32_t unit;         // the face's unit at the new DPI
    DesktopRect window;   // where the window goes: the suggested rectangle
    int32_t newSurface;   // the unit a new surface is made for; 0: none needed
};

// The clock at `newDpi`. The platform's suggested rectangle is taken whole:
// it already has the face's size (the answer of faceExtentAt), and a size of
// our own at its top-left could leave most of the clock on the old monitor
// and start the change over again.
DpiChangePlan planDpiChange(int32_t size, int32_t newDpi, const DesktopRect& suggested, int32_t surfaceUnit);
