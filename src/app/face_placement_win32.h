// Where the clock stands and how its face is laid out: the start-up
// corrections against the monitors, and the re-layout of the face.
#pragma once
#include <windows.h>

#include "store/settings.h"

// The start-up corrections of `settings` against the monitors there are now
// and the platform's layered-window support.
void correctAgainstMonitors(ClockSettings& settings, bool layeredAvailable);

// Whether a re-layout activates the clock: a command's does (the user has
// just turned to the clock); the take of a file read again at a minute change
// must not take the keyboard from the program the user works in.
enum class Relayout { Activating, Quiet };

// Rebuilds the face for the current settings and time and places the window
// at the settings' X/Y.
void relayoutFace(HWND window, Relayout how = Relayout::Activating);
