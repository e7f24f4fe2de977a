// Pixel measures at the display's scale.
#include "common/display_scale.h"

// Bounds the DPI, then scales by it in 64 bits so the product cannot overflow.
int32_t usableDpi(int32_t dpi) {
    if (dpi <= 0) return DefaultDpi;
    return dpi > LargestDpi ? LargestDpi : dpi;
}

int32_t scaleForDpi(int32_t pixels, int32_t dpi) {
    const int64_t d = usableDpi(dpi);
    const int64_t p = pixels < 0 ? -static_cast<int64_t>(pixels) : pixels;
    // 5 pixels at 144 DPI: (720 + 48) / 96 = 8.
    const int64_t scaled = (p * d + DefaultDpi / 2) / DefaultDpi;
    return static_cast<int32_t>(pixels < 0 ? -scaled : scaled);
}
