// A walk over code page 932 bytes for the fuzz targets, written from the
// code page's byte ranges rather than through the program's own helpers:
// where each character starts, and the longest run of whole characters
// within a limit.
#pragma once
#include <cstddef>
#include <vector>

namespace walk {

inline bool lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// The offsets where the characters of text[0, length) start, and `length`
// last. A lead byte takes the byte after it, whatever it is; a lead byte at
// the very end is a character of its own.
inline std::vector<size_t> starts(const char* text, size_t length) {
    std::vector<size_t> at;
    size_t i = 0;
    while (i < length) {
        at.push_back(i);
        i += lead(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
    }
    at.push_back(length);
    return at;
}

// The largest start at or below `limit`: the longest whole-character prefix.
inline size_t longestWithin(const std::vector<size_t>& at, size_t limit) {
    size_t best = 0;
    for (size_t s : at)
        if (s <= limit) best = s;
    return best;
}

inline bool isStart(const std::vector<size_t>& at, size_t offset) {
    for (size_t s : at)
        if (s == offset) return true;
    return false;
}

// The bytes before the first zero, at most `capacity`.
inline size_t lengthWithin(const char* text, size_t capacity) {
    size_t n = 0;
    while (n < capacity && text[n] != '\0') ++n;
    return n;
}

// What a fixed field of `width` bytes holds as a text once it is made
// terminated: up to its terminator, or else cut to the longest run of whole
// characters that leaves a byte for one.
inline size_t fieldTextLength(const char* field, size_t width) {
    const size_t n = lengthWithin(field, width);
    if (n < width) return n;
    return longestWithin(starts(field, width), width - 1);
}

}  // namespace walk
