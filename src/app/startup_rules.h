// The corrections the loaded settings get once at start-up, against the
// desktop and the platform's layered-window support.
#pragma once
#include <cstdint>

#include "store/settings.h"

struct DesktopRect {
    int32_t left, top, right, bottom;
};

// In this order: x and y kept on the desktop, alpha at least 16, an Alpha
// face without layered windows turned Hatched (and gdip off), size 1..3,
// mode 0 or 1. No other field is touched.
void correctStartupSettings(ClockSettings& settings, const DesktopRect& desktop, bool layeredAvailable);
