// The clock's face window: where it stands against the monitors, the face's
// unit for the window's DPI and the offscreen surface that holds it, the
// re-layout of the face, and the two messages of a change of scale.
#pragma once
#include <windows.h>

#include <cstddef>

#include "common/clock_time.h"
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

// The face's unit for the live `size` at the window's present DPI. Makes the
// offscreen surface first when there is none or the unit has outgrown it
// (what was drawn on it is then gone: callers draw anew). Call it before
// reading appState.faceSurface.
int faceUnit(HWND window);

// The live settings' face for `now` at the window's unit: rendered into the
// surface, and the window given its region (redrawFace).
void redrawClockFace(HWND window, const ClockTime& now);

// The clock's name for a screen reader: the time as the face last drew it
// ("14:05", in the 12-hour mode as drawn), empty before the first drawing.
// An AccessibleNameSource (desktop/accessible_name_win32.h).
void clockFaceName(HWND window, wchar_t* out, size_t room);

// WM_GETDPISCALEDSIZE: the face's size at the new DPI. Returns TRUE.
LRESULT onGetDpiScaledSize(HWND window, WPARAM dpi, LPARAM size);

// WM_DPICHANGED: the face laid out anew at the new unit in the suggested
// rectangle, taken whole, and the small icon of the class and the tray drawn
// for the new scale. Returns 0.
LRESULT onDpiChanged(HWND window, WPARAM dpis, LPARAM suggested);
