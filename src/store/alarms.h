// The 42 weekly alarms and their binary file "alarm.dat".
#pragma once
#include <cstddef>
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
// the table is left as it was and nothing is written. Empty path: the table
// is cleared and nothing is read or written (NoPath).
LoadStatus loadAlarmTable(const PathChar* alarmPath, AlarmTable& table, int attempts = LoadAttempts);

// The same read, but a missing file leaves the table as it was and is only
// told (Missing), never made: a read again while the clock runs.
LoadStatus readAlarmFile(const PathChar* alarmPath, AlarmTable& table, int attempts = LoadAttempts);

// Writes exactly 14028 bytes, replacing the file in one step. False when the
// file could not be written or the path is empty; the old file is then left
// as it was.
bool saveAlarmTable(const PathChar* alarmPath, const AlarmTable& table);

// Every entry off, Sunday, 0:00, with empty texts.
void clearAlarmTable(AlarmTable& table);

// Takes the records that `size` bytes of an alarm file cover, field by field
// (little-endian numbers; a field the bytes end inside keeps its other bytes),
// and leaves the rest of the table as it was. Bytes past the 42 records are
// ignored. A text the bytes leave without a terminator is cut inside its
// field, never splitting a double-byte character.
void readAlarmBytes(const unsigned char* bytes, size_t size, AlarmTable& table);

// The 14028 bytes of the file for `table`; the bytes after a text's
// terminator are zeros.
void writeAlarmBytes(const AlarmTable& table, unsigned char (&bytes)[AlarmFileSize]);
