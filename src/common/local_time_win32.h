// The local time read from the platform, for the face, the tick and the popup.
#pragma once
#include <windows.h>

#include "common/clock_time.h"

ClockTime toClockTime(const SYSTEMTIME& st);
ClockTime readLocalTime();  // GetLocalTime, once
