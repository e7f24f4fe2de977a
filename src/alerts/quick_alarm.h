// The quick alarm dialog's rules: what it shows of a running countdown, the
// countdown that OK arms from the two number boxes, and what OK stores in
// the settings.
#pragma once
#include <cstddef>
#include <cstdint>

#include "store/kept_changes.h"
#include "store/settings.h"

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

// The fields OK stores, and so the ones whose changes it keeps while the
// file cannot take them.
constexpr SettingsFields QuickAlarmFields = fieldOf(KeyEzaFile) | fieldOf(KeyEzaMsg);

// OK's texts into ezaFile and ezaMsg: `file` and `message` are the boxes'
// texts as read, of `fileSize` and `messageSize` bytes with or without a
// terminator; a character the field cannot hold whole is left out.
void storeQuickAlarmTexts(ClockSettings& settings, const char* file, size_t fileSize, const char* message,
                          size_t messageSize);
