// The quick alarm dialog's arithmetic: what it shows of a running countdown
// and the countdown that OK arms from the two number boxes.
#pragma once
#include <cstdint>

// The up-downs' ranges: at most a day of minutes, and the seconds of a minute.
enum : uint32_t { QuickMinutesMax = 1440, QuickSecondsMax = 59 };

// What is left of a countdown, in whole minutes and the seconds beyond them,
// both rounded down.
struct QuickAlarmShown {
    uint32_t minutes;
    uint32_t seconds;
};
QuickAlarmShown quickAlarmShown(uint32_t remainingMs);

// The countdown that OK arms, in milliseconds, from the two up-downs'
// results (UDM_GETPOS, taken as signed 32-bit); an error flag or a value
// above the range counts as 1440 or 59. 0 disarms.
uint32_t quickAlarmArmMs(int32_t minutesPosition, int32_t secondsPosition);
