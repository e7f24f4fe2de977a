// What the user confirmed, kept as changes field by field until it is in the
// file: while a file cannot be read or written, the record in memory is not
// the user's, and only the changes are put over the file once it can be read.
#pragma once
#include <cstdint>

#include "store/alarms.h"
#include "store/settings.h"

// A set of the settings' fields, one bit for each SettingsKey.
using SettingsFields = uint32_t;
constexpr SettingsFields fieldOf(SettingsKey key) { return SettingsFields{1} << key; }

// What a drag and a reset can change; each dialog declares its own set
// beside the rule that writes its fields.
constexpr SettingsFields PlaceFields = fieldOf(KeyX) | fieldOf(KeyY);
constexpr SettingsFields AllSettingsFields = (SettingsFields{1} << SettingsKeyCount) - 1;

struct SettingsChanges {
    SettingsFields fields;  // the fields changed
    ClockSettings values;   // their new values; the other fields mean nothing
};

// Keeps each field among `among` whose value in `after` differs from
// `before` (what a dialog showed and what it gave back; texts compared up to
// their terminator). A field kept earlier takes the later value; one left as
// it was shown stays as it was kept.
void keepSettingsChanges(SettingsChanges& kept, const ClockSettings& before, const ClockSettings& after,
                         SettingsFields among);

// Keeps every field among `fields` with its value in `values`, whether it
// changed or not (a reset changes everything).
void keepSettings(SettingsChanges& kept, const ClockSettings& values, SettingsFields fields);

// Puts the kept fields over `record` (what was read from the file).
void applySettingsChanges(ClockSettings& record, const SettingsChanges& kept);

inline bool hasChanges(const SettingsChanges& kept) { return kept.fields != 0; }
inline void forgetChanges(SettingsChanges& kept) { kept.fields = 0; }

// The six fields of an alarm row, as bits of a set.
enum AlarmRowField : uint8_t {
    RowEnabled = 1,
    RowWeekday = 2,
    RowHour = 4,
    RowMinute = 8,
    RowSoundFile = 16,
    RowMessage = 32,
    AllRowFields = 63,
};

// Where the row field of bit 1 << `index` lies in an AlarmEntry (index 0..5).
enum { RowFieldCount = 6 };
SettingsFieldPlace rowFieldPlace(int index);

struct AlarmChanges {
    uint8_t fields[AlarmCount];  // per row, its fields changed
    AlarmTable values;           // their new values; the other fields mean nothing
};

// Keeps each field of each row that differs between `before` and `after`,
// as keepSettingsChanges does.
void keepAlarmChanges(AlarmChanges& kept, const AlarmTable& before, const AlarmTable& after);

// Keeps every field of every row as `values` holds it (a reset).
void keepWholeTable(AlarmChanges& kept, const AlarmTable& values);

// Puts the kept fields over `table` (what was read from the file).
void applyAlarmChanges(AlarmTable& table, const AlarmChanges& kept);

bool hasChanges(const AlarmChanges& kept);
void forgetChanges(AlarmChanges& kept);

// The changes kept for the live records, one set for each file.
extern SettingsChanges keptSettings;
extern AlarmChanges keptAlarms;
