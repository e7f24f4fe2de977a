// What the full-screen tests and their helper program share: the helper's
// window class and the messages that drive it.
#pragma once
#include <windows.h>

const wchar_t FullScreenProgramClass[] = L"MirvaneFullScreenTest";
const char FullScreenProgramClassA[] = "MirvaneFullScreenTest";
// The window's title once the program has shown it and taken the foreground.
const char FullScreenProgramReady[] = "ready";
const UINT FullScreenProgramWindowed = WM_APP + 1;  // a caption, a sizing frame and a small rectangle
const UINT FullScreenProgramFront = WM_APP + 2;     // to the foreground again
