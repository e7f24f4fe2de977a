// Fuzzes the alarm loader with arbitrary file bytes: nothing may crash or
// read past a buffer, every text ends inside its field, the records the
// bytes do not reach stay as they were, and the table written out loads
// back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "store/alarms.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool sameEntry(const AlarmEntry& a, const AlarmEntry& b) {
    return a.enabled == b.enabled && a.weekday == b.weekday && a.hour == b.hour && a.minute == b.minute &&
           std::strcmp(a.soundFile, b.soundFile) == 0 && std::strcmp(a.message, b.message) == 0;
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
            check(std::memcmp(e.soundFile, r + 10, std::strlen(e.soundFile)) == 0);
            check(std::memcmp(e.message, r + 270, std::strlen(e.message)) == 0);
        }
    }

    static unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    clearAlarmTable(back);
    readAlarmBytes(bytes, sizeof bytes, back);
    for (size_t i = 0; i < AlarmCount; ++i) check(sameEntry(back.entries[i], table.entries[i]));
    return 0;
}
