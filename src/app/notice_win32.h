// The clock's own notice, a message box that several commands and a failed
// save show.
#pragma once
#include <windows.h>

// Caption "Mirvane", OK only, an exclamation icon, counted as one of the
// clock's open dialogs. `text` is code page 932, or UTF-16 for a notice that
// holds what code page 932 cannot (a path).
void tellUser(HWND window, const char* text);
void tellUser(HWND window, const wchar_t* text);
