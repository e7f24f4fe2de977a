// Fuzzes the alarm loader with arbitrary file bytes: nothing may crash or
// read past a buffer, every text ends inside its field, the records the
// bytes do not reach stay as they were, and the table written out loads
// back the same. A text left without a terminator, by the file's bytes or in
// a table being written, is cut to the longest run of whole characters that
// leaves room for one (by an independent walk, cp932_walk.h), and the
// written field is zero after its text.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cp932_walk.h"
#include "store/alarms.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool sameEntry(const AlarmEntry& a, const AlarmEntry& b) {
    return a.enabled == b.enabled && a.weekday == b.weekday && a.hour == b.hour && a.minute == b.minute &&
           std::strcmp(a.soundFile, b.soundFile) == 0 && std::strcmp(a.message, b.message) == 0;
}

struct TextField {
    size_t at, width;
    char* (*of)(AlarmEntry&);
};
const TextField TextFields[] = {
    {10, sizeof AlarmEntry::soundFile, [](AlarmEntry& e) { return e.soundFile; }},
    {270, sizeof AlarmEntry::message, [](AlarmEntry& e) { return e.message; }},
};

// A text field as a load leaves it: the bytes the file covers over the
// table's own, then terminated.
void checkLoadedText(const TextField& f, const uint8_t* record, size_t available, AlarmEntry& before,
                     AlarmEntry& loaded) {
    if (available <= f.at) return;
    const size_t covered = available - f.at < f.width ? available - f.at : f.width;
    char merged[260];
    std::memcpy(merged, f.of(before), f.width);
    std::memcpy(merged, record + f.at, covered);
    const size_t n = walk::fieldTextLength(merged, f.width);
    check(std::strlen(f.of(loaded)) == n && std::memcmp(f.of(loaded), merged, n) == 0);
}

uint32_t littleEndian(const uint8_t* p, size_t width) {
    uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lead bytes everywhere, each text ending only in its field's last byte:
    // the worst table a load can merge into.
    static AlarmTable before, table, back;
    std::memset(&before, 0x81, sizeof before);
    for (AlarmEntry& e : before.entries) {
        e.soundFile[sizeof e.soundFile - 1] = '\0';
        e.message[sizeof e.message - 1] = '\0';
    }
    table = before;
    readAlarmBytes(data, size, table);

    for (size_t i = 0; i < AlarmCount; ++i) {
        const AlarmEntry& e = table.entries[i];
        check(std::memchr(e.soundFile, 0, sizeof e.soundFile) != nullptr);
        check(std::memchr(e.message, 0, sizeof e.message) != nullptr);
        size_t start = i * AlarmRecordSize;
        if (size <= start) {
            check(std::memcmp(&e, &before.entries[i], sizeof e) == 0);
        } else if (size >= start + AlarmRecordSize) {
            const uint8_t* r = data + start;
            check(static_cast<uint32_t>(e.enabled) == littleEndian(r, 4));
            check(e.weekday == littleEndian(r + 4, 2));
            check(e.hour == littleEndian(r + 6, 2));
            check(e.minute == littleEndian(r + 8, 2));
        }
        if (size > start)
            for (const TextField& f : TextFields)
                checkLoadedText(f, data + start, size - start, before.entries[i], table.entries[i]);
    }

    static unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    clearAlarmTable(back);
    readAlarmBytes(bytes, sizeof bytes, back);
    for (size_t i = 0; i < AlarmCount; ++i) check(sameEntry(back.entries[i], table.entries[i]));

    // The input's bytes as a table in memory, texts without terminators
    // and bytes after them included, written out.
    static AlarmTable raw;
    raw = before;
    std::memcpy(&raw, data, size < sizeof raw ? size : sizeof raw);
    writeAlarmBytes(raw, bytes);
    static const unsigned char zeros[260] = {};
    for (size_t i = 0; i < AlarmCount && i * sizeof(AlarmEntry) < size; ++i) {
        for (const TextField& f : TextFields) {
            const char* text = f.of(raw.entries[i]);
            const unsigned char* out = bytes + i * AlarmRecordSize + f.at;
            const size_t n = walk::fieldTextLength(text, f.width);
            check(std::memcmp(out, text, n) == 0 && std::memcmp(out + n, zeros, f.width - n) == 0);
        }
    }
    return 0;
}
