// The face's unit at the display's scale.
#include "face/face_scale.h"

#include "common/display_scale.h"

int32_t faceUnitFor(int32_t size, int32_t dpi) {
    if (size < 1) size = 1;
    if (size > 3) size = 3;
    const int32_t unit = scaleForDpi(size, dpi);
    return unit < 1 ? 1 : unit;
}
