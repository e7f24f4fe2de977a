// The small icon of the clock's window class and of its tray icon: the image
// drawn for the small-icon size at the clock's scale.
#pragma once
#include <windows.h>

// The small icon the class and the tray hold; loaded at the system's scale
// at the first call (the class's registration).
HICON smallClockIcon(HINSTANCE instance);

// Hands the clock window's class, and the tray icon when it is shown, the
// image for the small-icon size at `dpi` when that size differs from the one
// they hold, and then frees the one they held.
void takeSmallIconAt(HWND window, int dpi, bool trayShown);
