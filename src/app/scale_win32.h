// The clock window at the display's scale: the face's unit for the window's
// DPI, the offscreen surface that holds it, and the two messages of a change
// of scale.
#pragma once
#include <windows.h>

#include "common/clock_time.h"

// The face's unit for the live `size` at the window's present DPI. Makes the
// offscreen surface first when there is none or the unit has outgrown it
// (what was drawn on it is then gone: callers draw anew). Call it before
// reading appState.faceSurface.
int faceUnit(HWND window);

// The live settings' face for `now` at the window's unit: rendered into the
// surface, and the window given its region (redrawFace).
void redrawClockFace(HWND window, const ClockTime& now);

// WM_GETDPISCALEDSIZE: the face's size at the new DPI. Returns TRUE.
LRESULT onGetDpiScaledSize(HWND window, WPARAM dpi, LPARAM size);

// WM_DPICHANGED: the face laid out anew at the new unit in the suggested
// rectangle, taken whole, and the small icon of the class and the tray drawn
// for the new scale. Returns 0.
LRESULT onDpiChanged(HWND window, WPARAM dpis, LPARAM suggested);
