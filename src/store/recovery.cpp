// The recovery text: written from kept changes, read back into them, and the
// recovery file's name.
#include "store/recovery.h"

#include <cstdio>
#include <cstring>

#include "common/cp932.h"
#include "store/decimal.h"
#include "store/settings.h"

namespace {

// Turns kept changes into lines of text and parses such text back into the same sets, and builds a
// file name from a path. Writing goes through an Out, which remembers the first piece that did not
// fit, so the callers check once, in finishText. Reading goes through readLines, which checks the
// frame of header, FILE line and END and hands each line between them to a lambda that knows the
// keys. Both directions find a field by the same SettingsFieldPlace, so what putField writes
// readField can store again. The strings below serve both sides and have to stay the same for
// both.
const char SettingsHeader[] = "MIRVANE RECOVERY SETTINGS";
const char AlarmsHeader[] = "MIRVANE RECOVERY ALARMS";
const char FileKey[] = "FILE=";
const char EndLine[] = "END";
const char HexDigits[] = "0123456789ABCDEF";

// The row fields' names, in the order of the bits of AlarmRowField.
const char* const RowFieldNames[RowFieldCount] = {"ENABLED", "WEEKDAY", "HOUR", "MINUTE", "SOUNDFILE", "MESSAGE"};

// --- writing ---------------------------------------------------------------

// Bytes put one after another; once one does not fit, nothing more is put.
struct Out {
    char* text;
    size_t size;
    size_t used;
    bool fits;
};

void put(Out& out, const char* bytes, size_t count) {
    // `used` never exceeds `size`, so the subtraction cannot wrap. The flag stays false after one
    // failure; otherwise a shorter later piece could still fit and leave a gap in the middle of
    // the text.
    if (!out.fits || out.size - out.used < count) {
        out.fits = false;
        return;
    }
    std::memcpy(out.text + out.used, bytes, count);
    out.used += count;
}

void put(Out& out, const char* text) { put(out, text, std::strlen(text)); }
void putByte(Out& out, char c) { put(out, &c, 1); }
void endLine(Out& out) { put(out, "\r\n", 2); }

void putHex(Out& out, unsigned value, int digits) {
    // The highest digit goes first: 0xE9 with 4 digits uses shifts 12, 8, 4 and 0 and gives 00E9.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) putByte(out, HexDigits[(value >> shift) & 0xF]);
}

void putPath(Out& out, const char16_t* path, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const char16_t unit = path[i];
        // '%' itself is escaped, as "%u0025", so that the reader can take each '%' as the start of
        // an escape. A surrogate pair simply becomes two escapes.
        if (unit >= 0x20 && unit <= 0x7E && unit != '%') {
            putByte(out, static_cast<char>(unit));
        } else {
            put(out, "%u", 2);
            putHex(out, unit, 4);
        }
    }
}

// A byte that stands for itself outside a double-byte character.
bool plainByte(unsigned char c) { return (c >= 0x20 && c <= 0x7E && c != '%') || isCp932HalfWidthKana(c); }

void putText(Out& out, const unsigned char* field, size_t size) {
    const void* end = std::memchr(field, '\0', size);
    const size_t length = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - field) : size;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = field[i];
        // The pair is tested before the single byte, because a trail byte may look like plain
        // ASCII. A lead byte that ends the text has no partner and is escaped: a lone 0x82 becomes
        // "%82".
        if (isCp932Lead(c) && i + 1 < length && isCp932Trail(field[i + 1])) {
            put(out, reinterpret_cast<const char*>(field + i), 2);
            ++i;
        } else if (plainByte(c)) {
            putByte(out, static_cast<char>(c));
        } else {
            putByte(out, '%');
            putHex(out, c, 2);
        }
    }
}

// 32-bit fields are written signed, as the INI file has them (colours
// included), narrow ones unsigned.
void putNumber(Out& out, const unsigned char* field, size_t size) {
    // The longest number, -2147483648, takes 11 characters and a terminator.
    char digits[16];
    if (size == sizeof(int32_t)) {
        int32_t v;
        // The field is reached as bytes at an offset, so memcpy reads it without relying on
        // alignment or on a cast to another type.
        std::memcpy(&v, field, sizeof v);
        formatSigned(v, digits, sizeof digits);
    } else if (size == sizeof(uint16_t)) {
        uint16_t v;
        std::memcpy(&v, field, sizeof v);
        formatUnsigned(v, digits, sizeof digits);
    } else {
        formatUnsigned(field[0], digits, sizeof digits);
    }
    put(out, digits);
}

void putField(Out& out, const void* record, const SettingsFieldPlace& place) {
    const unsigned char* field = static_cast<const unsigned char*>(record) + place.offset;
    if (place.text) putText(out, field, place.size);
    else putNumber(out, field, place.size);
    endLine(out);
}

bool beginText(Out& out, const char* header, const char16_t* path, size_t length) {
    // At most 259 units are taken, the same limit readPath has, since its array also needs room
    // for the terminator.
    if (length == 0 || length >= RecoveryPathRoom) return false;
    put(out, header);
    endLine(out);
    put(out, FileKey);
    putPath(out, path, length);
    endLine(out);
    return true;
}

size_t finishText(Out& out) {
    put(out, EndLine);
    endLine(out);
    // The result is 0 if any piece since beginText failed to fit, whatever part of the text
    // already lies in the buffer. The text has no terminator; its size is all that marks its end.
    return out.fits ? out.used : 0;
}

// --- reading ---------------------------------------------------------------

struct Line {
    const char* text;
    size_t length;
};

// The lines of a text, each ending in CRLF (LF alone taken too).
struct Lines {
    const char* text;
    size_t size;
    size_t at;
};

// False at the end, and for a last line without its line end: a text cut short.
bool nextLine(Lines& lines, Line& line) {
    // With nothing left, memchr is not called. For "END\r\n" the LF is at 4, the line becomes 3
    // long once the CR is dropped, and `at` moves to 5, the size of the text.
    const void* lf = lines.at < lines.size ? std::memchr(lines.text + lines.at, '\n', lines.size - lines.at) : nullptr;
    if (!lf) return false;
    const size_t end = static_cast<size_t>(static_cast<const char*>(lf) - lines.text);
    line.text = lines.text + lines.at;
    line.length = end - lines.at;
    if (line.length > 0 && line.text[line.length - 1] == '\r') --line.length;
    lines.at = end + 1;
    return true;
}

bool lineIs(const Line& line, const char* text) {
    const size_t n = std::strlen(text);
    return line.length == n && std::memcmp(line.text, text, n) == 0;
}

bool startsWith(const Line& line, const char* text, size_t n) {
    return line.length >= n && std::memcmp(line.text, text, n) == 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of `digits` hex digits at text[at], or -1.
long readHex(const char* text, size_t length, size_t at, int digits) {
    // `at` must not lie beyond `length`, or the unsigned subtraction would wrap and the check
    // would pass. Both callers make sure of that by testing i + 1 < length first.
    if (length - at < static_cast<size_t>(digits)) return -1;
    long value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = hexValue(text[at + i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

bool readPath(const char* text, size_t length, RecoveryOwner& owner) {
    owner.length = 0;
    for (size_t i = 0; i < length;) {
        // The last unit of the array is held back for the terminator written after the loop.
        if (owner.length >= RecoveryPathRoom - 1) return false;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char16_t unit = c;
        if (c == '%') {
            const long v = i + 1 < length && text[i + 1] == 'u' ? readHex(text, length, i + 2, 4) : -1;
            if (v <= 0) return false;  // a bad escape, or a terminator inside the path
            unit = static_cast<char16_t>(v);
            // An escape is six characters, '%', 'u' and four digits, but one unit: "Jos%u00E9" is
            // 9 characters and gives 4 units.
            i += 6;
        } else if (c >= 0x20 && c <= 0x7E) {
            ++i;
        } else {
            return false;
        }
        owner.path[owner.length++] = unit;
    }
    if (owner.length == 0) return false;
    owner.path[owner.length] = u'\0';
    return true;
}

// A text value into its field of `size` bytes, terminated and zero filled;
// it holds at most size - 1 bytes.
bool readText(const char* text, size_t length, unsigned char* field, size_t size) {
    // Clearing the field first supplies the terminator and the zero filling, as the loop never
    // writes the last byte.
    std::memset(field, 0, size);
    size_t n = 0;
    for (size_t i = 0; i < length;) {
        // Tested only when another byte is waiting, so a value of exactly size - 1 bytes is still
        // accepted.
        if (n >= size - 1) return false;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            const long v = i + 1 < length ? readHex(text, length, i + 1, 2) : -1;
            if (v <= 0) return false;  // a bad escape, or a terminator inside the text
            field[n++] = static_cast<unsigned char>(v);
            i += 3;
        } else if (c < 0x20 || c == 0x7F) {
            // Bytes from 0x80 up are taken as they are, without checking pairs. Going byte by byte
            // is enough, since a code page 932 trail byte starts at 0x40 and so is never '%'
            // (0x25).
            return false;
        } else {
            field[n++] = c;
            ++i;
        }
    }
    return true;
}

// A decimal number for a field of `size` bytes: digits alone, a minus sign
// before them for a 32-bit field, within the field's range.
bool readNumber(const char* text, size_t length, unsigned char* field, size_t size) {
    const bool negative = length > 0 && text[0] == '-';
    if (negative && size != sizeof(int32_t)) return false;
    const size_t first = negative ? 1 : 0;
    // An empty value and a lone "-" are refused. Ten digits reach at most 9999999999, so the sum
    // below cannot overflow its 64 bits before the range is checked.
    if (length == first || length - first > 10) return false;
    unsigned long long value = 0;
    for (size_t i = first; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (size == sizeof(int32_t)) {
        if (value > (negative ? 2147483648ull : 2147483647ull)) return false;
        // The minus is applied in long long, because 2147483648 does not fit an int32_t while
        // -2147483648 does.
        const int32_t v = negative ? static_cast<int32_t>(-static_cast<long long>(value)) : static_cast<int32_t>(value);
        std::memcpy(field, &v, sizeof v);
    } else if (size == sizeof(uint16_t)) {
        if (value > 0xFFFF) return false;
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(field, &v, sizeof v);
    } else {
        if (value > 0xFF) return false;
        field[0] = static_cast<unsigned char>(value);
    }
    return true;
}

bool readField(const char* text, size_t length, void* record, const SettingsFieldPlace& place) {
    unsigned char* field = static_cast<unsigned char*>(record) + place.offset;
    return place.text ? readText(text, length, field, place.size) : readNumber(text, length, field, place.size);
}

// The header and the FILE line; then `field` for each line up to END, which
// must be the text's last.
template <typename ReadLine>
bool readLines(const char* text, size_t size, const char* header, RecoveryOwner& owner, ReadLine field) {
    // The order of the checks is the order of the lines. When the result is false, `owner` and
    // whatever the lambda fills may already hold part of the text, so callers must use them only
    // after true.
    if (!text) return false;
    Lines lines{text, size, 0};
    Line line;
    if (!nextLine(lines, line) || !lineIs(line, header)) return false;
    const size_t keyLength = sizeof FileKey - 1;
    if (!nextLine(lines, line) || !startsWith(line, FileKey, keyLength) ||
        !readPath(line.text + keyLength, line.length - keyLength, owner))
        return false;
    while (nextLine(lines, line)) {
        // END is looked for before '=', as it has none. `at` is already past its line end, so it
        // equals `size` only if no byte follows.
        if (lineIs(line, EndLine)) return lines.at == size;
        // The first '=' splits the line, so a text value may contain more of them: "A=b=c" gives
        // the key "A" and the value "b=c".
        const void* equals = std::memchr(line.text, '=', line.length);
        if (!equals) return false;
        const size_t keyEnd = static_cast<size_t>(static_cast<const char*>(equals) - line.text);
        if (!field(Line{line.text, keyEnd}, Line{line.text + keyEnd + 1, line.length - keyEnd - 1})) return false;
    }
    return false;  // no END: cut short
}

// "ROW<1..42>.<field>": the row's index and the field's, or false.
bool readRowKey(const Line& key, int& row, int& field) {
    const size_t prefix = 3;
    if (!startsWith(key, "ROW", prefix)) return false;
    size_t i = prefix;
    row = 0;
    // Two digits are read at most, so in "ROW421.HOUR" the next character is '1' and the test for
    // '.' refuses it.
    while (i < key.length && i < prefix + 2 && key.text[i] >= '0' && key.text[i] <= '9')
        row = row * 10 + (key.text[i++] - '0');
    // A leading zero is refused, so each row has one spelling: "ROW5" is taken, "ROW05" is not.
    // The test for no digits comes first and keeps key.text[prefix] inside the key.
    if (i == prefix || key.text[prefix] == '0' || row < 1 || row > AlarmCount) return false;
    if (i >= key.length || key.text[i] != '.') return false;
    const Line name{key.text + i + 1, key.length - i - 1};
    for (field = 0; field < RowFieldCount; ++field)
        if (lineIs(name, RowFieldNames[field])) break;
    // From the number in the text to an index: "ROW42.MESSAGE" gives row 41 and field 5. The step
    // is taken even for an unknown field name, so `row` and `field` count only when the result is
    // true.
    --row;
    return field < RowFieldCount;
}

}  // namespace

size_t writeSettingsRecovery(const char16_t* path, size_t length, const SettingsChanges& kept, char* out,
                             size_t outSize) {
    Out o{out, outSize, 0, true};
    if (!beginText(o, SettingsHeader, path, length)) return 0;
    for (int key = 0; key < SettingsKeyCount; ++key) {
        // Fields come out in key order. With no bit set, the text is still whole: header, FILE
        // line and END.
        if (!(kept.fields & fieldOf(static_cast<SettingsKey>(key)))) continue;
        put(o, settingsKeyName(static_cast<SettingsKey>(key)));
        putByte(o, '=');
        putField(o, &kept.values, settingsFieldPlace(static_cast<SettingsKey>(key)));
    }
    return finishText(o);
}

size_t writeAlarmsRecovery(const char16_t* path, size_t length, const AlarmChanges& kept, char* out,
                           size_t outSize) {
    Out o{out, outSize, 0, true};
    if (!beginText(o, AlarmsHeader, path, length)) return 0;
    for (int r = 0; r < AlarmCount; ++r) {
        for (int f = 0; f < RowFieldCount; ++f) {
            if (!(kept.fields[r] & (1u << f))) continue;
            // The longest key, "ROW42.SOUNDFILE=", has 16 characters and a terminator.
            char key[24];
            std::snprintf(key, sizeof key, "ROW%d.%s=", r + 1, RowFieldNames[f]);
            put(o, key);
            putField(o, &kept.values.entries[r], rowFieldPlace(f));
        }
    }
    return finishText(o);
}

bool readSettingsRecovery(const char* text, size_t size, RecoveryOwner& owner, SettingsChanges& kept) {
    // The bits double as the record of keys already seen, so they must start clear; one left from
    // before would make its first line look like a repeat.
    kept.fields = 0;
    return readLines(text, size, SettingsHeader, owner, [&](const Line& name, const Line& value) {
        for (int key = 0; key < SettingsKeyCount; ++key) {
            const SettingsKey k = static_cast<SettingsKey>(key);
            if (!lineIs(name, settingsKeyName(k))) continue;
            if (kept.fields & fieldOf(k)) return false;  // named twice
            // The bit is set before the value is read; if the value is bad, readField's false ends
            // the whole reading.
            kept.fields |= fieldOf(k);
            return readField(value.text, value.length, &kept.values, settingsFieldPlace(k));
        }
        return false;
    });
}

bool readAlarmsRecovery(const char* text, size_t size, RecoveryOwner& owner, AlarmChanges& kept) {
    forgetChanges(kept);
    return readLines(text, size, AlarmsHeader, owner, [&](const Line& name, const Line& value) {
        int row = 0, field = 0;
        if (!readRowKey(name, row, field)) return false;
        const uint8_t bit = static_cast<uint8_t>(1u << field);
        // The same key may come up once for each row: "ROW1.HOUR" and "ROW2.HOUR" are different
        // bits in different bytes.
        if (kept.fields[row] & bit) return false;  // named twice
        kept.fields[row] |= bit;
        return readField(value.text, value.length, &kept.values.entries[row], rowFieldPlace(field));
    });
}

void recoveryFileName(const char16_t* folded, size_t length, char16_t (&out)[RecoveryNameRoom]) {
    // FNV-1a over both bytes of each unit.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < length; ++i) {
        for (int b = 0; b < 2; ++b) {
            // The low byte goes first: 'C' (0x0043) feeds 0x43, then 0x00. The order is part of
            // the name, so changing it would make a start look for files under other names than
            // those already written. The product wraps modulo 2^64, as the hash expects.
            hash ^= (folded[i] >> (8 * b)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    const char prefix[] = "recovery-", suffix[] = ".txt";
    size_t n = 0;
    for (const char* p = prefix; *p; ++p) out[n++] = static_cast<char16_t>(*p);
    // Shifts 60 down to 0 in steps of 4 give 16 digits, leading zeros included, so the name always
    // has 9 + 16 + 4 = 29 units and the terminator fills the last place of the array.
    for (int shift = 60; shift >= 0; shift -= 4) out[n++] = static_cast<char16_t>(HexDigits[(hash >> shift) & 0xF]);
    for (const char* p = suffix; *p; ++p) out[n++] = static_cast<char16_t>(*p);
    out[n] = u'\0';
}
