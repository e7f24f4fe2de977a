// The clock at a change of scale, and the surface its face needs.
#include "face/dpi_rules.h"

#include "face/face_layout.h"
#include "face/face_scale.h"

// Turns a size setting and a DPI into the face's unit, and derives from it the window's extent and
// whether a larger surface is due; the plan is only returned, not carried out.
FaceExtent faceExtentAt(int32_t size, int32_t dpi) {
    const int32_t unit = faceUnitFor(size, dpi);
    return FaceExtent{faceWidth(unit), faceHeight(unit)};
}

int32_t surfaceUnitToMake(int32_t unit, int32_t dpi, int32_t present) {
    if (unit <= present) return 0;
    // Unit 2 at 144 DPI with a present surface of 1 gives 5.
    const int32_t largest = largestFaceUnitFor(dpi);
    return largest > unit ? largest : unit;
}

DpiChangePlan planDpiChange(int32_t size, int32_t newDpi, const DesktopRect& suggested, int32_t surfaceUnit) {
    DpiChangePlan plan;
    plan.unit = faceUnitFor(size, newDpi);
    plan.window = suggested;
    plan.window.dpi = usableDpi(newDpi);
    plan.newSurface = surfaceUnitToMake(plan.unit, newDpi, surfaceUnit);
    return plan;
}
