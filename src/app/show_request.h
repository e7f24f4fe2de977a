// What the running clock does when the program is started a second time and
// the new start asks it to show itself, decided without the platform.
#pragma once
#include <cstdint>

enum class ShowRequestAnswer {
    RaiseDialog,  // a dialog of the clock is open: it comes to the front, the clock stays as it is
    EndTempHide,  // hidden for now: shown again as "hide for now" does when it ends, and to the front
    Raise,        // shown: to the front
    StayHidden,   // hidden by the user's setting (the tray icon is the way back)
};

// `taskTray` and `hide` are the live settings, `tempHidden` the runtime flag,
// `iconShown` whether the shell has the tray icon now.
ShowRequestAnswer answerShowRequest(int32_t taskTray, int32_t hide, bool tempHidden, bool dialogOpen, bool iconShown);
