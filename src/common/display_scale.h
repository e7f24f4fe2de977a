// Pixel measures at the display's scale: a measure made for 96 dots per inch
// (100 %) taken to another DPI, for the face, the popup and the start-up
// corrections alike.
#pragma once
#include <cstdint>

constexpr int32_t DefaultDpi = 96;
constexpr int32_t LargestDpi = 960;  // 1000 %, past anything the platform offers

// A DPI the program can work with: an unknown one (0 or less, a failed
// query) is taken as 96, and one past LargestDpi as LargestDpi, so that no
// measure grows without bound.
int32_t usableDpi(int32_t dpi);

// `pixels` (made for 96 DPI) at `dpi`: pixels x dpi / 96 rounded half up,
// for negative measures the mirror of the positive ones.
int32_t scaleForDpi(int32_t pixels, int32_t dpi);
