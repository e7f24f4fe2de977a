// The face's unit at the display's scale: every measure of the face is a
// multiple of it, as it is of the `size` setting at 96 DPI.
#pragma once
#include <cstdint>

// The unit for `size` (1..3; anything else is taken as the nearer end) at
// `dpi`: size x dpi / 96 rounded half up, never below 1. At 96 DPI it is the
// size itself; at 144 DPI sizes 1, 2, 3 give 2, 3, 5.
int32_t faceUnitFor(int32_t size, int32_t dpi);

// The unit of the largest face at `dpi`: the surface is made for it, so that
// a change of size at the same scale needs no new surface.
inline int32_t largestFaceUnitFor(int32_t dpi) { return faceUnitFor(3, dpi); }
