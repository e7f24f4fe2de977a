// The tray icon's tip text.
#pragma once
#include <cstddef>

#include "common/clock_time.h"

// "5/21/日 午後 3:07": always the 12-hour form, whatever the face shows.
// Always terminates `out` and never leaves half a double-byte character at a
// cut; returns the length written.
size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now);
