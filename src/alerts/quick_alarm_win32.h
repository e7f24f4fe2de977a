// The quick alarm dialog (resource 105): arms, re-arms or stops the one-shot
// countdown and keeps its sound file and message in the live settings.
#pragma once
#include <windows.h>

#include <cstdint>

// Runs the dialog modally over `owner`. `remainingMs` and `lastTick` are the
// countdown the clock's tick runs down: OK sets both (from the moment it is
// pressed) and stores ezaFile and ezaMsg; 停止 clears `remainingMs`.
// Returns IDOK after OK, IDCANCEL after 停止, キャンセル, Esc or the close
// box, -1 when the dialog cannot be made.
int runQuickAlarmDialog(HWND owner, HINSTANCE instance, uint32_t& remainingMs, uint32_t& lastTick);
