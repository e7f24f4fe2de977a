// The 42 weekly alarms and their binary file "alarm.dat".
#pragma once
#include <cstdint>

#include "store/settings.h"  // LoadStatus

struct AlarmEntry {
    int32_t enabled;   // nonzero = on
    uint16_t weekday;  // 0..6 = Sunday..Saturday, 7 = every day
    uint16_t hour;
    uint16_t minute;
    char soundFile[260];
    char message[64];
};

enum { AlarmCount = 42, AlarmRecordSize = 334, AlarmFileSize = AlarmCount * AlarmRecordSize };

struct AlarmTable {
    AlarmEntry entries[AlarmCount];
};

// The live table of the running program.
extern AlarmTable liveAlarms;

// Missing file: clears the table and writes it out (Created). Unreadable file:
// the table is left as it was and nothing is written.
LoadStatus loadAlarmTable(const char* alarmPath, AlarmTable& table);

// Writes exactly 14028 bytes, replacing the file in one step. False when the
// file could not be written; the old file is then left as it was.
bool saveAlarmTable(const char* alarmPath, const AlarmTable& table);
