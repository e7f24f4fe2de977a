// Start-up corrections of the loaded settings.
#include "app/startup_rules.h"

#include "common/face_mode.h"

namespace {

// The window's corner stays where at least a part of the face can be seen;
// the margin is counted in 64 bits so that no monitor edge overflows it.
int32_t keepOnMonitor(int32_t value, int32_t nearEdge, int32_t farEdge, int32_t margin) {
    int64_t limit = static_cast<int64_t>(farEdge) - margin;
    int64_t smaller = value < limit ? value : limit;
    if (smaller < nearEdge) return nearEdge;
    if (value >= limit) return static_cast<int32_t>(limit);
    return value;
}

// How far a coordinate lies outside [start, end), 0 inside.
int64_t outside(int32_t value, int32_t start, int32_t end) {
    if (value < start) return int64_t(start) - value;
    if (value >= end) return int64_t(value) - end + 1;
    return 0;
}

}  // namespace

size_t monitorFor(int32_t x, int32_t y, const DesktopRect* monitors, size_t count) {
    size_t best = 0;
    int64_t bestDistance = -1;
    for (size_t i = 0; i < count; ++i) {
        const DesktopRect& m = monitors[i];
        int64_t dx = outside(x, m.left, m.right), dy = outside(y, m.top, m.bottom);
        int64_t distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void correctStartupSettings(ClockSettings& settings, const DesktopRect* monitors, size_t count,
                            bool layeredAvailable) {
    if (count > 0) {
        const DesktopRect& m = monitors[monitorFor(settings.x, settings.y, monitors, count)];
        // A part of the face as large on a scaled monitor as at 100 %.
        settings.x = keepOnMonitor(settings.x, m.left, m.right, scaleForDpi(80, m.dpi));
        settings.y = keepOnMonitor(settings.y, m.top, m.bottom, scaleForDpi(40, m.dpi));
    }
    if (settings.alpha < 16) settings.alpha = 16;
    if (settings.transparent == Alpha && !layeredAvailable) {
        settings.gdip = 0;
        settings.transparent = Hatched;
    }
    if (settings.size >= 3) settings.size = 3;
    else if (settings.size < 1) settings.size = 1;
    if (settings.mode != 0) settings.mode = 1;
}
