// Byte-order marks, UTF-16 text to UTF-8 and back for editing, and values
// between UTF-8 and code page 932.
#include "store/ini_encoding.h"

#include <cstdint>

#include "common/cp932_unicode.h"

namespace {

// Values are at most a few hundred characters; this holds them in UTF-16.
enum { ValueUnits = 1024 };

unsigned char byteAt(const char* text, size_t i) { return static_cast<unsigned char>(text[i]); }

// Room is reserved before the first byte is stored, so a failed call leaves the buffer's size and
// bytes as they were.
bool put(IniBuffer& b, const unsigned char* bytes, size_t n) {
    if (!iniReserve(b, b.size + n)) return false;
    for (size_t i = 0; i < n; ++i) b.data[b.size++] = static_cast<char>(bytes[i]);
    return true;
}

// One code point (a lone surrogate included) as UTF-8; returns the bytes.
size_t encodeUtf8(uint32_t cp, unsigned char* out) {
    // The ranges follow the payload bits: 7 in one byte, 11 in two, 16 in three, 21 in four. `out`
    // needs room for four bytes whatever the code point.
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // A lone surrogate lands here too: 0xD800 becomes ED A0 80, which decodeUtf8 accepts back only
    // with `surrogates` set.
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// The bytes a UTF-8 sequence that starts with `lead` takes, or 0 for a byte
// that starts none.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, and 0xF5 and above would pass
    // 0x10FFFF, so neither counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the sequence at text[i]; `surrogates` lets a lone surrogate's three
// bytes through (our own edit text), which a value never holds. Returns the
// bytes taken, 0 for a sequence that is not well-formed.
size_t decodeUtf8(const char* text, size_t length, size_t i, bool surrogates, uint32_t& cp) {
    const size_t n = sequenceLength(byteAt(text, i));
    // This check comes before any continuation byte is read, so a sequence cut off by the end of
    // the text is refused without reading past it.
    if (n == 0 || i + n > length) return 0;
    static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    cp = byteAt(text, i) & leadMask[n];
    for (size_t k = 1; k < n; ++k) {
        if ((byteAt(text, i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byteAt(text, i + k) & 0x3F);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses a value written in more bytes than it needs: E0 80 AF gives 0x2F, below the 0x800
    // that three bytes start at. F4 90 80 80 gives 0x110000 and fails the upper bound.
    if (cp < least[n] || cp > 0x10FFFF) return 0;
    if (!surrogates && cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

// Reads two bytes, so the caller must have checked that i + 1 is inside the file.
uint16_t unitAt(const char* file, size_t i, bool bigEndian) {
    const unsigned a = byteAt(file, i), b = byteAt(file, i + 1);
    return static_cast<uint16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
}

bool putUnit(IniBuffer& b, uint32_t unit, bool bigEndian) {
    const unsigned char lo = static_cast<unsigned char>(unit & 0xFF), hi = static_cast<unsigned char>(unit >> 8);
    const unsigned char pair[] = {bigEndian ? hi : lo, bigEndian ? lo : hi};
    return put(b, pair, 2);
}

}  // namespace

// Only the mark decides; the text itself is not examined, so UTF-8 without a mark is treated as
// code page 932.
IniEncoding detectIniEncoding(const char* text, size_t size) {
    if (size >= 3 && byteAt(text, 0) == 0xEF && byteAt(text, 1) == 0xBB && byteAt(text, 2) == 0xBF)
        return IniEncoding::Utf8;
    if (size >= 2 && byteAt(text, 0) == 0xFF && byteAt(text, 1) == 0xFE) return IniEncoding::Utf16Le;
    if (size >= 2 && byteAt(text, 0) == 0xFE && byteAt(text, 1) == 0xFF) return IniEncoding::Utf16Be;
    return IniEncoding::Cp932;
}

// The old contents of `edit` are overwritten without being freed, so it must not own a buffer on
// entry. The file is expected to start with a UTF-16 mark: two bytes are skipped unchecked, and
// anything but the big-endian mark is read as little-endian.
bool utf16ToEdit(const char* file, size_t size, Utf16Edit& edit) {
    edit = Utf16Edit{IniBuffer{nullptr, 0, 0}, detectIniEncoding(file, size) == IniEncoding::Utf16Be, false, 0};
    if (!iniAssign(edit.text, nullptr, 0)) return false;
    size_t i = 2;
    for (; i + 1 < size; i += 2) {
        uint32_t cp = unitAt(file, i, edit.bigEndian);
        // A high surrogate is joined only when a whole second unit follows and is a low one;
        // otherwise it goes through alone and keeps its value on the way back.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < size) {
            const uint32_t low = unitAt(file, i + 2, edit.bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives
                // 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        unsigned char bytes[4];
        if (!put(edit.text, bytes, encodeUtf8(cp, bytes))) {
            iniRelease(edit.text);
            return false;
        }
    }
    // The loop stops with one byte over when the size is odd: with 5 bytes it ends at i = 4. That
    // byte is kept so that editToUtf16 can put it back at the end.
    edit.hasOddByte = i < size;
    edit.oddByte = edit.hasOddByte ? file[i] : 0;
    return true;
}

bool editToUtf16(const Utf16Edit& edit, IniBuffer& file) {
    // The result is built apart, so `file` keeps its old contents if memory runs out or the edit
    // text is not well-formed.
    IniBuffer out{nullptr, 0, 0};
    bool ok = putUnit(out, 0xFEFF, edit.bigEndian);
    for (size_t i = 0; ok && i < edit.text.size;) {
        uint32_t cp = 0;
        const size_t n = decodeUtf8(edit.text.data, edit.text.size, i, true, cp);
        ok = n > 0;
        if (!ok) break;
        i += n;
        if (cp >= 0x10000) {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D and
            // lower ten bits DE00.
            ok = putUnit(out, 0xD800 + ((cp - 0x10000) >> 10), edit.bigEndian) &&
                 putUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF), edit.bigEndian);
        } else {
            ok = putUnit(out, cp, edit.bigEndian);
        }
    }
    if (ok && edit.hasOddByte) ok = put(out, reinterpret_cast<const unsigned char*>(&edit.oddByte), 1);
    if (!ok) {
        iniRelease(out);
        return false;
    }
    // `file` takes over the new allocation, so its old one has to be freed first.
    iniRelease(file);
    file = out;
    return true;
}

bool utf8ToCp932(const char* text, size_t length, char* out, size_t outSize) {
    char16_t units[ValueUnits];
    size_t count = 0;
    for (size_t i = 0; i < length;) {
        uint32_t cp = 0;
        const size_t n = decodeUtf8(text, length, i, false, cp);
        // Room for a pair is asked for before every character, so a single unit is refused once
        // 1023 are stored.
        if (n == 0 || count + 2 > ValueUnits) return false;
        i += n;
        if (cp >= 0x10000) {
            units[count++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units[count++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units[count++] = static_cast<char16_t>(cp);
        }
    }
    size_t written = 0;
    // The zero test must come first: outSize - 1 would wrap round to a huge size. The byte held
    // back is for the terminator.
    if (outSize == 0 || !utf16ToCp932(units, count, out, outSize - 1, written)) return false;
    out[written] = '\0';
    return true;
}

bool cp932ToUtf8(const char* text, size_t length, char* out, size_t outSize) {
    char16_t units[ValueUnits];
    size_t count = 0;
    if (!cp932ToUtf16(text, length, units, ValueUnits, count)) return false;
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        uint32_t cp = units[i];
        // The increment inside the sum steps over the low half. Unlike the edit text, a value with
        // a lone surrogate is refused.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        unsigned char bytes[4];
        const size_t len = encodeUtf8(cp, bytes);
        // The extra 1 keeps room for the terminator at every step; on failure `out` may already
        // hold part of the text, unterminated.
        if (n + len + 1 > outSize) return false;
        for (size_t k = 0; k < len; ++k) out[n++] = static_cast<char>(bytes[k]);
    }
    // Reached with no room only when the text is empty, since the loop's own check never ran.
    if (outSize == 0) return false;
    out[n] = '\0';
    return true;
}

// For example 'a' E3 81 with length 3: the lead at 1 needs three bytes, 1 + 3 exceeds 3, and the
// result is 1. With the third byte there, all 4 are kept.
size_t utf8WholeCharsWithin(const char* text, size_t length) {
    // Back over at most three continuation bytes to the start of the last
    // character; keep it only when all of its bytes are there.
    size_t start = length;
    for (size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        if ((byteAt(text, start) & 0xC0) != 0x80) {
            const size_t n = sequenceLength(byteAt(text, start));
            return n != 0 && start + n > length ? start : length;
        }
    }
    // Empty text, or four continuation bytes in a row, has no character start to cut at, so the
    // length stays.
    return length;
}
