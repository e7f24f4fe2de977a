// The settings sheet "Mirvane 設定": the face, the chime and window, and About.
#pragma once
#include <windows.h>

// Runs the sheet modally over `owner`, opening on its first tab, and edits the
// live settings when OK is pressed: each page that was opened writes its own
// fields. Positive after OK, 0 after Cancel, Esc or the close box, -1 when
// the sheet cannot be made. The one thing done at once is the startup
// shortcut, which Cancel does not undo.
int runSettingsSheet(HWND owner, HINSTANCE instance);
