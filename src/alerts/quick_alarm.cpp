// The quick alarm dialog's arithmetic and what its OK stores.
#include "alerts/quick_alarm.h"

#include "common/cp932.h"
#include "dialogs/dialog_helpers.h"

QuickAlarmShown quickAlarmShown(uint32_t remainingMs) {
    return QuickAlarmShown{remainingMs / 60000u, (remainingMs / 1000u) % 60u};
}

uint32_t quickAlarmArmMs(int32_t minutesPosition, int32_t secondsPosition) {
    // A negative result can only carry the error flag in its upper half.
    const uint32_t minutes = upDownValue(static_cast<uint32_t>(minutesPosition), QuickMinutesMax);
    const uint32_t seconds = upDownValue(static_cast<uint32_t>(secondsPosition), QuickSecondsMax);
    return (minutes * 60u + seconds) * 1000u;  // at most 86459000
}

void storeQuickAlarmTexts(ClockSettings& settings, const char* file, size_t fileSize, const char* message,
                          size_t messageSize) {
    copyWholeChars(settings.ezaFile, sizeof settings.ezaFile, file, fileSize);
    copyWholeChars(settings.ezaMsg, sizeof settings.ezaMsg, message, messageSize);
}
