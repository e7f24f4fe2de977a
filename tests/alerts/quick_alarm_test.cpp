// The quick alarm dialog's arithmetic: the opening split of a running
// countdown, the up-downs' results bounded with their error flag, and the
// countdown OK arms.
#include <gtest/gtest.h>

#include <cstring>

#include "alerts/quick_alarm.h"
#include "dialogs/dialog_helpers.h"

namespace {

TEST(QuickAlarm, OpensWithWholeMinutesAndSecondsLeft) {
    struct Case {
        uint32_t remainingMs, minutes, seconds;
    } cases[] = {
        {0, 0, 0},         {999, 0, 0},       {90500, 1, 30},      {59999, 0, 59},
        {60000, 1, 0},     {3599999, 59, 59}, {86459000, 1440, 59}, {86459999, 1440, 59},
    };
    for (const Case& c : cases) {
        const QuickAlarmShown shown = quickAlarmShown(c.remainingMs);
        EXPECT_EQ(shown.minutes, c.minutes) << c.remainingMs;
        EXPECT_EQ(shown.seconds, c.seconds) << c.remainingMs;
    }
}

// An up-down's result with the error flag that the platform sets in the upper
// half when its box holds no number in the range.
int32_t withError(int32_t position) { return position | 0x10000; }

TEST(QuickAlarm, SpinResultsAreBoundedWithTheirErrorFlag) {
    struct Case {
        int32_t result;
        uint32_t max, bounded;
    } cases[] = {
        {0, 1440, 0},          {1440, 1440, 1440}, {1441, 1440, 1440}, {withError(0), 1440, 1440},
        {withError(7), 1440, 1440}, {-1, 1440, 1440}, {INT32_MIN, 1440, 1440},
        {59, 59, 59},          {60, 59, 59},       {75, 59, 59},       {withError(3), 59, 59},
    };
    for (const Case& c : cases) EXPECT_EQ(upDownValue(static_cast<uint32_t>(c.result), c.max), c.bounded) << c.result;
}

TEST(QuickAlarm, OkArmsMinutesAndSecondsInMilliseconds) {
    struct Case {
        int32_t minutes, seconds;
        uint32_t ms;
    } cases[] = {
        {0, 0, 0},  // disarms
        {1, 30, 90000},
        {1440, 59, 86459000},
        {2000, 0, 86400000},
        {withError(12), 75, 86459000},
        {3, withError(10), 239000},
    };
    for (const Case& c : cases) EXPECT_EQ(quickAlarmArmMs(c.minutes, c.seconds), c.ms) << c.minutes << ":" << c.seconds;
}

// A field OK stores but the dialog's set leaves out would be dropped while
// the file is held: over a record whose every byte differs from what OK
// stores, the fields it changes are exactly the set.
TEST(QuickAlarm, ItsFieldSetIsWhatOkStores) {
    ClockSettings s;
    memset(&s, 0xA5, sizeof s);
    const ClockSettings before = s;
    const char file[] = "C:\\quick.wav", message[] = "tea";
    storeQuickAlarmTexts(s, file, sizeof file, message, sizeof message);
    EXPECT_STREQ(s.ezaFile, file);
    EXPECT_STREQ(s.ezaMsg, message);

    SettingsChanges written{};
    keepSettingsChanges(written, before, s, AllSettingsFields);
    EXPECT_EQ(written.fields, QuickAlarmFields);
}

}  // namespace
