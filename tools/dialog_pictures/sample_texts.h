// The sample texts the pictures show.
#pragma once

// Declares the sample strings and a fixed-size alarm table, so picture code can use them apart
// from their definitions.
extern const char SampleChimeFile[];
extern const char SampleQuickFile[];
extern const char SampleQuickMessage[];

struct SampleAlarm {
    int enabled, weekday, hour, minute;
    const char* sound;
    const char* message;
};
enum { SampleAlarmCount = 3 };
extern const SampleAlarm SampleAlarms[SampleAlarmCount];
