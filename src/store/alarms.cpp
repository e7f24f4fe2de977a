// The alarm table and its file "alarm.dat": 42 packed 334-byte records.
#include "store/alarms.h"

#include <cstring>

#include "common/cp932.h"
#include "store/file_io.h"

// Turns the alarm table into fixed-layout bytes and back, and loads and saves those bytes through
// the raw file operations. Loading lays the bytes it got over the table field by field, so a short
// file changes only what it covers; a missing file becomes a cleared table that is saved at once.
// Saving builds the whole image in memory before the file is replaced. Texts are cut between whole
// code page 932 characters so that each field keeps a terminator.
AlarmTable liveAlarms;

namespace {

// Offsets of the fields within a record; the record has no padding.
enum {
    EnabledAt = 0,
    WeekdayAt = 4,
    HourAt = 6,
    MinuteAt = 8,
    SoundFileAt = 10,
    MessageAt = 270,
};
// 270 + 64 = 334: changing the size of message stops the build here instead of shifting every
// later record in the file.
static_assert(MessageAt + sizeof(AlarmEntry::message) == AlarmRecordSize, "the record is 334 bytes");

// Replaces the low `count` bytes of a little-endian number.
uint32_t mergeLittleEndian(uint32_t old, const unsigned char* bytes, size_t count) {
    // Bytes beyond `count` survive: old 0x1234 with the one byte 0x56 becomes 0x1256. `count` must
    // not exceed 4, or the shift leaves the 32-bit range.
    for (size_t i = 0; i < count; ++i) {
        old &= ~(0xFFu << (8 * i));
        old |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return old;
}

// How many of a field's `width` bytes at record offset `at` the data covers.
size_t covered(size_t available, size_t at, size_t width) {
    // Tested first because the unsigned subtraction below would wrap. With 9 bytes available, the
    // hour at 6 gets 2 bytes, the minute at 8 gets 1 and the sound file at 10 gets none.
    if (available <= at) return 0;
    return available - at < width ? available - at : width;
}

// A text with no terminator inside its field is cut to the longest run of
// whole characters that leaves room for one.
void terminate(char* field, size_t width) {
    if (std::memchr(field, '\0', width)) return;
    size_t end = 0;
    for (size_t i = 0; i < width - 1;) {
        size_t charLen = isCp932Lead(static_cast<unsigned char>(field[i])) ? 2 : 1;
        // In a 64-byte field a double-byte character starting at 62 would take byte 63, which the
        // terminator needs, so the text ends at 62.
        if (i + charLen > width - 1) break;
        i += charLen;
        end = i;
    }
    field[end] = '\0';
}

void readEntry(const unsigned char* record, size_t available, AlarmEntry& e) {
    size_t n;
    if ((n = covered(available, EnabledAt, 4)))
        e.enabled = static_cast<int32_t>(mergeLittleEndian(static_cast<uint32_t>(e.enabled), record + EnabledAt, n));
    if ((n = covered(available, WeekdayAt, 2)))
        e.weekday = static_cast<uint16_t>(mergeLittleEndian(e.weekday, record + WeekdayAt, n));
    if ((n = covered(available, HourAt, 2)))
        e.hour = static_cast<uint16_t>(mergeLittleEndian(e.hour, record + HourAt, n));
    if ((n = covered(available, MinuteAt, 2)))
        e.minute = static_cast<uint16_t>(mergeLittleEndian(e.minute, record + MinuteAt, n));
    if ((n = covered(available, SoundFileAt, sizeof e.soundFile))) {
        std::memcpy(e.soundFile, record + SoundFileAt, n);
        // Checks the whole field, since after a partial copy the bytes behind the new ones are
        // still the old text.
        terminate(e.soundFile, sizeof e.soundFile);
    }
    if ((n = covered(available, MessageAt, sizeof e.message))) {
        std::memcpy(e.message, record + MessageAt, n);
        terminate(e.message, sizeof e.message);
    }
}

void putLittleEndian(unsigned char* out, uint32_t value, size_t width) {
    // The low byte goes first whatever the host's byte order: 300 in two bytes is 2C 01.
    for (size_t i = 0; i < width; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Copies the text up to its terminator (at most width - 1 bytes, so the
// written field always holds one); the rest of the field stays zero.
void putText(unsigned char* out, const char* text, size_t width) {
    size_t n = 0;
    while (n < width && text[n] != '\0') ++n;
    // No terminator within the field: the table is const, so the cut is made on a copy, whose 260
    // bytes fit the widest field, soundFile.
    if (n == width) {
        char copy[260];
        std::memcpy(copy, text, width);
        terminate(copy, width);
        n = std::strlen(copy);
        std::memcpy(out, copy, n);
        return;
    }
    std::memcpy(out, text, n);
}

}  // namespace

void clearAlarmTable(AlarmTable& table) {
    for (AlarmEntry& e : table.entries) {
        e.enabled = 0;
        e.weekday = 0;
        e.hour = 0;
        e.minute = 0;
        std::memset(e.soundFile, 0, sizeof e.soundFile);
        std::memset(e.message, 0, sizeof e.message);
    }
}

void readAlarmBytes(const unsigned char* bytes, size_t size, AlarmTable& table) {
    if (size > AlarmFileSize) size = AlarmFileSize;
    for (size_t i = 0; i < AlarmCount; ++i) {
        size_t start = i * AlarmRecordSize;
        // 400 bytes fill record 0 and leave 66 for record 1, its numbers and 56 bytes of its sound
        // file; records 2 to 41 are not touched.
        if (size <= start) break;
        readEntry(bytes + start, size - start, table.entries[i]);
    }
}

void writeAlarmBytes(const AlarmTable& table, unsigned char (&bytes)[AlarmFileSize]) {
    // putText writes no terminator or padding of its own and relies on this zeroing for both.
    std::memset(bytes, 0, sizeof bytes);
    for (size_t i = 0; i < AlarmCount; ++i) {
        const AlarmEntry& e = table.entries[i];
        unsigned char* record = bytes + i * AlarmRecordSize;
        putLittleEndian(record + EnabledAt, static_cast<uint32_t>(e.enabled), 4);
        putLittleEndian(record + WeekdayAt, e.weekday, 2);
        putLittleEndian(record + HourAt, e.hour, 2);
        putLittleEndian(record + MinuteAt, e.minute, 2);
        putText(record + SoundFileAt, e.soundFile, sizeof e.soundFile);
        putText(record + MessageAt, e.message, sizeof e.message);
    }
}

LoadStatus readAlarmFile(const PathChar* alarmPath, AlarmTable& table, int attempts) {
    if (!hasPath(alarmPath)) {
        clearAlarmTable(table);
        return LoadStatus::NoPath;
    }
    removeLeftoverTemporary(alarmPath);
    FileBytes file;
    FileStatus status = readFileWithRetry(alarmPath, AlarmFileSize, file, attempts);
    if (status == FileStatus::Missing) return LoadStatus::Missing;
    if (status == FileStatus::Unreadable) return LoadStatus::Unreadable;
    // An empty file gives size 0, so the loop stops before its null data is used, and the table
    // stays as it was.
    readAlarmBytes(reinterpret_cast<const unsigned char*>(file.data), file.size, table);
    releaseFileBytes(file);
    return LoadStatus::Loaded;
}

LoadStatus loadAlarmTable(const PathChar* alarmPath, AlarmTable& table, int attempts) {
    const LoadStatus status = readAlarmFile(alarmPath, table, attempts);
    // Only a missing file goes on to be written: an unreadable one may still hold the user's
    // alarms.
    if (status != LoadStatus::Missing) return status;
    clearAlarmTable(table);
    saveAlarmTable(alarmPath, table);
    return LoadStatus::Created;
}

bool saveAlarmTable(const PathChar* alarmPath, const AlarmTable& table) {
    if (!hasPath(alarmPath)) return false;
    unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    return replaceFileBytes(alarmPath, reinterpret_cast<const char*>(bytes), sizeof bytes);
}
