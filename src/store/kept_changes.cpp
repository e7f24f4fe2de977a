// Changes the user confirmed, kept field by field and put over a file's record.
#include "store/kept_changes.h"

#include <cstddef>
#include <cstring>

// Compares two records of settings or alarms field by field, notes each differing field as a bit
// beside its new value, and later lays just those fields over another record. The settings' places
// come from settingsFieldPlace and the alarm rows' from a table here; both kinds then go through
// the same sameField and copyField, which work on raw bytes at an offset. A stored value counts
// only while its bit is set. Both sets below have static storage, so they start zeroed, with
// nothing kept.
SettingsChanges keptSettings;
AlarmChanges keptAlarms;

namespace {

struct FieldPlace {
    size_t offset;
    size_t size;
    bool text;
};

// A text is what lies before its terminator (or fills its field); the
// bytes after it carry no meaning.
size_t textLength(const unsigned char* field, size_t size) {
    const void* end = std::memchr(field, '\0', size);
    // A full field has no terminator, so its size is the length: in 4 bytes, "ab" gives 2 and
    // "abcd" gives 4.
    return end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - field) : size;
}

bool sameField(const void* a, const void* b, const FieldPlace& f) {
    const unsigned char* x = static_cast<const unsigned char*>(a) + f.offset;
    const unsigned char* y = static_cast<const unsigned char*>(b) + f.offset;
    if (!f.text) return std::memcmp(x, y, f.size) == 0;
    const size_t n = textLength(x, f.size);
    // The lengths must match first, so that "ab" differs from "abc" and memcmp stays inside both
    // texts.
    return n == textLength(y, f.size) && std::memcmp(x, y, n) == 0;
}

void copyField(void* to, const void* from, const FieldPlace& f) {
    // The whole field is copied, terminator and following bytes included, so nothing of a longer
    // old text stays behind in the target.
    std::memcpy(static_cast<unsigned char*>(to) + f.offset, static_cast<const unsigned char*>(from) + f.offset,
                f.size);
}

FieldPlace settingsField(int key) {
    const SettingsFieldPlace p = settingsFieldPlace(static_cast<SettingsKey>(key));
    return FieldPlace{p.offset, p.size, p.text};
}

#define ROW_FIELD(f, isText) {offsetof(AlarmEntry, f), sizeof(AlarmEntry::f), isText}
// In the order of the bits of AlarmRowField.
const FieldPlace RowFields[] = {
    ROW_FIELD(enabled, false),   ROW_FIELD(weekday, false), ROW_FIELD(hour, false),
    ROW_FIELD(minute, false),    ROW_FIELD(soundFile, true), ROW_FIELD(message, true),
};
#undef ROW_FIELD
// Six entries give (1 << 6) - 1 = 63. An entry added without its bit stops the build, but a wrong
// order of entries does not.
static_assert(AllRowFields == (1 << (sizeof RowFields / sizeof RowFields[0])) - 1, "one bit for each row field");
static_assert(RowFieldCount == sizeof RowFields / sizeof RowFields[0], "one place for each row field");

}  // namespace

SettingsFieldPlace rowFieldPlace(int index) {
    const FieldPlace& f = RowFields[index];
    return SettingsFieldPlace{f.offset, f.size, f.text};
}

void keepSettingsChanges(SettingsChanges& kept, const ClockSettings& before, const ClockSettings& after,
                         SettingsFields among) {
    for (int key = 0; key < SettingsKeyCount; ++key) {
        const SettingsFields bit = SettingsFields{1} << key;
        // The test is against `before`, not against what is kept: after 3 became 5, a later change
        // from 5 back to 3 is kept as 3.
        if (!(among & bit) || sameField(&before, &after, settingsField(key))) continue;
        copyField(&kept.values, &after, settingsField(key));
        kept.fields |= bit;
    }
}

void keepSettings(SettingsChanges& kept, const ClockSettings& values, SettingsFields fields) {
    for (int key = 0; key < SettingsKeyCount; ++key)
        if (fields & (SettingsFields{1} << key)) copyField(&kept.values, &values, settingsField(key));
    // Bits above the last key have no field to copy, so they are masked off here.
    kept.fields |= fields & AllSettingsFields;
}

void applySettingsChanges(ClockSettings& record, const SettingsChanges& kept) {
    for (int key = 0; key < SettingsKeyCount; ++key)
        if (kept.fields & (SettingsFields{1} << key)) copyField(&record, &kept.values, settingsField(key));
}

void keepAlarmChanges(AlarmChanges& kept, const AlarmTable& before, const AlarmTable& after) {
    for (int r = 0; r < AlarmCount; ++r) {
        for (size_t i = 0; i < sizeof RowFields / sizeof RowFields[0]; ++i) {
            if (sameField(&before.entries[r], &after.entries[r], RowFields[i])) continue;
            copyField(&kept.values.entries[r], &after.entries[r], RowFields[i]);
            // The table index is the bit number: the message, at index 5, sets 32.
            kept.fields[r] |= static_cast<uint8_t>(1u << i);
        }
    }
}

void keepWholeTable(AlarmChanges& kept, const AlarmTable& values) {
    kept.values = values;
    // memset writes single bytes, which works because each row's set is one uint8_t; each becomes
    // 63.
    std::memset(kept.fields, AllRowFields, sizeof kept.fields);
}

void applyAlarmChanges(AlarmTable& table, const AlarmChanges& kept) {
    for (int r = 0; r < AlarmCount; ++r)
        for (size_t i = 0; i < sizeof RowFields / sizeof RowFields[0]; ++i)
            if (kept.fields[r] & (1u << i)) copyField(&table.entries[r], &kept.values.entries[r], RowFields[i]);
}

bool hasChanges(const AlarmChanges& kept) {
    for (uint8_t f : kept.fields)
        if (f) return true;
    return false;
}

// The old values stay in memory, but with their bits clear applyAlarmChanges passes over them.
void forgetChanges(AlarmChanges& kept) { std::memset(kept.fields, 0, sizeof kept.fields); }
