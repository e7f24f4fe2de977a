// Fuzzes the recovery text's reader with arbitrary bytes, read as a settings
// text and as an alarm text: nothing may crash or read past the input; a text
// that is taken names a path that fits its room and has no terminator inside,
// every text it gives ends inside its field, and written out again it reads
// back to the same fields and values (texts up to their terminator).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "store/recovery.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void checkOwner(const RecoveryOwner& owner) {
    check(owner.length > 0 && owner.length < RecoveryPathRoom);
    for (size_t i = 0; i < owner.length; ++i) check(owner.path[i] != 0);
}

bool sameOwner(const RecoveryOwner& a, const RecoveryOwner& b) {
    return a.length == b.length && std::memcmp(a.path, b.path, a.length * sizeof a.path[0]) == 0;
}

// The field as a read leaves it: a text ends inside it.
bool sameField(const void* a, const void* b, const SettingsFieldPlace& f) {
    const char* x = static_cast<const char*>(a) + f.offset;
    const char* y = static_cast<const char*>(b) + f.offset;
    if (!f.text) return std::memcmp(x, y, f.size) == 0;
    check(std::memchr(x, 0, f.size) != nullptr && std::memchr(y, 0, f.size) != nullptr);
    return std::strcmp(x, y) == 0;
}

// A text the reader takes, written out again, reads back to the same owner
// and changes; `same` compares the changes.
template <typename Changes, typename Same>
void roundTrip(const char* data, size_t size, bool (*read)(const char*, size_t, RecoveryOwner&, Changes&),
               size_t (*write)(const char16_t*, size_t, const Changes&, char*, size_t), Same same) {
    static Changes kept, back;
    static char text[RecoveryTextRoom];
    RecoveryOwner owner, again;
    if (!read(data, size, owner, kept)) return;
    checkOwner(owner);
    const size_t n = write(owner.path, owner.length, kept, text, sizeof text);
    check(n != 0 && read(text, n, again, back));
    check(sameOwner(owner, again));
    same(kept, back);
}

void sameSettings(const SettingsChanges& kept, const SettingsChanges& back) {
    check(back.fields == kept.fields);
    for (int k = 0; k < SettingsKeyCount; ++k)
        if (kept.fields & fieldOf(static_cast<SettingsKey>(k)))
            check(sameField(&kept.values, &back.values, settingsFieldPlace(static_cast<SettingsKey>(k))));
}

void sameAlarms(const AlarmChanges& kept, const AlarmChanges& back) {
    for (int r = 0; r < AlarmCount; ++r) {
        check(back.fields[r] == kept.fields[r]);
        for (int f = 0; f < RowFieldCount; ++f)
            if (kept.fields[r] & (1u << f))
                check(sameField(&kept.values.entries[r], &back.values.entries[r], rowFieldPlace(f)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size: a read past it is seen.
    char* exact = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(exact, data, size);
    roundTrip(exact, size, readSettingsRecovery, writeSettingsRecovery, sameSettings);
    roundTrip(exact, size, readAlarmsRecovery, writeAlarmsRecovery, sameAlarms);
    std::free(exact);
    return 0;
}
