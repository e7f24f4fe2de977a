// Code page 932 aware path splitting, field copies and cut texts.
#include "common/cp932.h"

#include <cstring>

PathSplit splitPath(const char* path, size_t capacity) {
    PathSplit s{0, 0, 0, 0};
    size_t len = 0;
    while (len < capacity && path[len] != '\0') ++len;

    if (len >= 2 && path[1] == ':' && !isCp932Lead(static_cast<unsigned char>(path[0])))
        s.driveEnd = 2;

    size_t lastSep = s.driveEnd;   // one past the last separator
    size_t lastDot = len;          // the last dot after lastSep, or len
    for (size_t i = s.driveEnd; i < len; ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (isCp932Lead(c) && i + 1 < len) {
            ++i;  // the trail byte is part of the character, never a separator
            continue;
        }
        if (c == '\\' || c == '/') {
            lastSep = i + 1;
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
    size_t n = len;
    if (n > dstSize - 1) {
        n = 0;
        for (size_t i = 0; i < dstSize - 1;) {
            size_t charLen = isCp932Lead(static_cast<unsigned char>(src[i])) ? 2 : 1;
            if (i + charLen > dstSize - 1) break;
            i += charLen;
            n = i;
        }
    }
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return n;
}

void copyRange(char* dst, size_t dstSize, const char* src, size_t begin, size_t end) {
    if (dstSize == 0) return;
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
    len = outSize - 1;
    size_t i = 0;
    while (i < len) {
        if (isCp932Lead(static_cast<unsigned char>(out[i]))) {
            if (i + 1 >= len) break;
            i += 2;
        } else {
            ++i;
        }
    }
    out[i] = '\0';
    return i;
}
