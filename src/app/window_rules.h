// The clock window's start-up rules that follow from the settings alone.
#pragma once
#include <cstdint>

// The layered alpha the clock window gets: the `alpha` setting in the Alpha
// face, fully opaque in every other.
uint8_t windowAlphaFor(uint16_t transparent, uint8_t alpha);

// What the start-up does with the visibility flags. Without the tray icon the
// clock can never be hidden (so `hide` is dropped and "hide for now" is
// greyed); hidden by setting, "hide for now" is greyed as well.
struct StartupVisibility {
    bool greyTempHide;  // grey command 40034
    bool clearHide;     // clear `hide` in the live settings
    bool addTrayIcon;
};
StartupVisibility startupVisibility(int32_t taskTray, int32_t hide);

// Whether the clock window is out of sight: hidden by its setting or for now,
// and only while its tray icon, the way back to it, is in the tray. An icon
// the shell has refused (at logon it may not be ready yet) or forgotten
// leaves the clock on the screen.
bool clockOutOfSight(int32_t taskTray, int32_t hide, bool tempHidden, bool iconShown);
