// The corrections the loaded settings get once at start-up, against the
// monitors and the platform's layered-window support.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/desktop_rect.h"
#include "store/settings.h"

// Which of `count` monitors (at least one) the clock's saved top-left point
// belongs to: the one that holds it, or else the nearest one (the first of
// equally near ones), since a monitor may have gone since the last run.
size_t monitorFor(int32_t x, int32_t y, const DesktopRect* monitors, size_t count);

// Whether a face of `width` x `height` pixels at x,y stands across monitors
// with every pixel of it on one of them: it lies wholly on none of them
// alone, and no part of it is in a gap between them or off them all.
bool faceSpansMonitors(int32_t x, int32_t y, int32_t width, int32_t height, const DesktopRect* monitors,
                       size_t count);

// In this order: x and y kept on the monitor of the saved point (its right
// and bottom edges less 80 and 40 pixels at 96 DPI, scaled to the monitor's
// DPI, as upper bounds, its left and top as lower ones), unless the face
// (at `size` and that monitor's DPI) spans monitors whole, where it stays as
// it was put; alpha at least 16, an Alpha face without layered windows
// turned Hatched (and gdip off), size 1..3, mode 0 or 1. No other field is
// touched. With one monitor at 0,0 the position rule is the primary
// desktop's.
void correctStartupSettings(ClockSettings& settings, const DesktopRect* monitors, size_t count,
                            bool layeredAvailable);
inline void correctStartupSettings(ClockSettings& settings, const DesktopRect& desktop, bool layeredAvailable) {
    correctStartupSettings(settings, &desktop, 1, layeredAvailable);
}
