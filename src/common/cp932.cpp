// Code page 932 aware path splitting, field copies, cut texts and the rule
// for what a field can hold.
#include "common/cp932.h"

#include <cstring>

// Walks code page 932 text from the front, a character at a time, to split paths and find where
// text may be cut. The walk must start at a character boundary, because a trail byte can have the
// value of a backslash or of a lead byte. cp932WholeCharsWithin finds the cut for copyWholeChars
// and cp932Verdict, while copyField goes through copyRange, which cuts at a plain byte count.
PathSplit splitPath(const char* path, size_t capacity) {
    PathSplit s{0, 0, 0, 0};
    size_t len = 0;
    while (len < capacity && path[len] != '\0') ++len;

    // A lead byte before the colon would pair with it in the scan below, so that is no drive.
    if (len >= 2 && path[1] == ':' && !isCp932Lead(static_cast<unsigned char>(path[0])))
        s.driveEnd = 2;

    size_t lastSep = s.driveEnd;   // one past the last separator
    size_t lastDot = len;          // the last dot after lastSep, or len
    for (size_t i = s.driveEnd; i < len; ++i) {
        if (cp932CharLength(path, len, i) == 2) {
            ++i;  // the trail byte is part of the character, never a separator
            continue;
        }
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c == '\\' || c == '/') {
            lastSep = i + 1;
            // A dot in a folder name starts no extension: "a.b\c" ends with dirEnd 4 and extStart
            // 5, its length.
            lastDot = len;
        } else if (c == '.') {
            lastDot = i;
        }
    }
    s.dirEnd = lastSep;
    s.extStart = lastDot;
    s.end = len;
    return s;
}

void copyField(char* dst, size_t dstSize, const char* field, size_t fieldSize) {
    size_t len = 0;
    while (len < fieldSize && field[len] != '\0') ++len;
    copyRange(dst, dstSize, field, 0, len);
}

size_t copyWholeChars(char* dst, size_t dstSize, const char* src, size_t srcCapacity) {
    if (dstSize == 0) return 0;
    size_t len = 0;
    while (len < srcCapacity && src[len] != '\0') ++len;
    const size_t n = cp932WholeCharsWithin(src, len, dstSize - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return n;
}

void copyRange(char* dst, size_t dstSize, const char* src, size_t begin, size_t end) {
    if (dstSize == 0) return;
    // A reversed range copies nothing instead of wrapping to a huge size.
    size_t n = end > begin ? end - begin : 0;
    if (n > dstSize - 1) n = dstSize - 1;
    std::memcpy(dst, src + begin, n);
    dst[n] = '\0';
}

size_t endFormattedText(char* out, size_t outSize, int written) {
    if (outSize == 0) return 0;
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    size_t len = static_cast<size_t>(written);
    if (len < outSize) return len;
    // The text was cut at outSize - 1 bytes: a lead byte at the end lost its
    // trail byte, so it goes too.
    len = outSize - 1;
    size_t i = 0;
    while (i < len) {
        const size_t charLen = cp932CharLength(out, len, i);
        // Only a lead byte in the last place has length 1. With outSize 4, "AB" and a lone 95 keep
        // 2 bytes.
        if (charLen == 1 && isCp932Lead(static_cast<unsigned char>(out[i]))) break;
        i += charLen;
    }
    out[i] = '\0';
    return i;
}

size_t cp932WholeCharsWithin(const char* text, size_t length, size_t limit) {
    if (length <= limit) return length;
    size_t n = 0;
    while (n < limit) {
        const size_t charLen = cp932CharLength(text, length, n);
        // With limit 3, two double-byte characters stop at 2, since the second would end at 4.
        if (n + charLen > limit) break;
        n += charLen;
    }
    return n;
}

bool cp932IsWhole(const char* text, size_t length) {
    for (size_t i = 0; i < length; i += cp932CharLength(text, length, i)) {
        if (!isCp932Lead(static_cast<unsigned char>(text[i]))) continue;
        if (i + 1 >= length || !isCp932Trail(static_cast<unsigned char>(text[i + 1]))) return false;
    }
    return true;
}

Cp932Verdict cp932Verdict(const char* converted, size_t length, bool usedDefault, size_t limit, Cp932Cut cut) {
    // This comes before the length checks, so an overlong text with an unmappable character is
    // refused, not cut.
    if (usedDefault || !cp932IsWhole(converted, length)) return {Cp932Fit::NotHeld, 0};
    if (length <= limit) return {Cp932Fit::Held, length};
    if (cut == Cp932Cut::Never) return {Cp932Fit::TooLong, 0};
    // 32 double-byte characters are 64 bytes; a limit of 63 keeps 62.
    return {Cp932Fit::Cut, cp932WholeCharsWithin(converted, length, limit)};
}
