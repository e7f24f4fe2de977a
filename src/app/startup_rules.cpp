// Start-up corrections of the loaded settings.
#include "app/startup_rules.h"

#include "face/face_mode.h"

namespace {

// The window's corner stays where at least a part of the face can be seen;
// the margin is counted in 64 bits so that no desktop edge overflows it.
int32_t keepOnDesktop(int32_t value, int32_t farEdge, int32_t margin) {
    int64_t limit = static_cast<int64_t>(farEdge) - margin;
    int64_t smaller = value < limit ? value : limit;
    if (smaller < 0) return 0;
    if (value >= limit) return static_cast<int32_t>(limit);
    return value;
}

}  // namespace

void correctStartupSettings(ClockSettings& settings, const DesktopRect& desktop, bool layeredAvailable) {
    settings.x = keepOnDesktop(settings.x, desktop.right, 80);
    settings.y = keepOnDesktop(settings.y, desktop.bottom, 40);
    if (settings.alpha < 16) settings.alpha = 16;
    if (settings.transparent == Alpha && !layeredAvailable) {
        settings.gdip = 0;
        settings.transparent = Hatched;
    }
    if (settings.size >= 3) settings.size = 3;
    else if (settings.size < 1) settings.size = 1;
    if (settings.mode != 0) settings.mode = 1;
}
