// A window's name for screen readers other than its window text: the answer
// to WM_GETOBJECT is the platform's standard object for the window with the
// name given by the program.
#pragma once
#include <windows.h>

#include <cstddef>

// Writes the window's name, terminated, into `out` (`room` units).
using AccessibleNameSource = void (*)(HWND window, wchar_t* out, size_t room);

// WM_GETOBJECT: for the window's client object and its window object, the
// standard object (oleacc's CreateStdAccessibleObject) whose name is asked
// of `name` at each request for it; everything else is the standard
// object's. Other objects, and a platform without oleacc, get the default
// answer. Returns the message's result.
LRESULT answerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleNameSource name);

// The objects answered and not yet released by every client, for a test
// that the answers leak none.
long namedAccessiblesAlive();
