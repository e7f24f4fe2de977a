// Code page 932 text scanning: the one place that knows which bytes start a
// double-byte character, and the path split that every path reader shares.
#pragma once
#include <cstddef>

// Lead bytes of a Shift_JIS (code page 932) double-byte character.
inline bool isCp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Offsets into a path, each piece ending where the next begins:
//   [0, driveEnd)         "C:" when the second byte is a colon, else empty
//   [driveEnd, dirEnd)    folders, up to and including the last '\' or '/'
//   [dirEnd, extStart)    file name without its extension
//   [extStart, end)       the extension from the file name's last dot, or empty
// A trail byte equal to '\\', '/' or '.' never counts as one.
struct PathSplit {
    size_t driveEnd;
    size_t dirEnd;
    size_t extStart;
    size_t end;
};

// Scans at most `capacity` bytes of `path` (stopping at its terminator), so a
// field without a terminator is never read past.
PathSplit splitPath(const char* path, size_t capacity);

// Copies [begin, end) of `src` into `dst` of `dstSize` bytes, always
// terminated, cutting the text when it does not fit.
void copyRange(char* dst, size_t dstSize, const char* src, size_t begin, size_t end);

// Copies a fixed-size text field that may lack its terminator into `dst`,
// always terminated; at most fieldSize bytes are read.
void copyField(char* dst, size_t dstSize, const char* field, size_t fieldSize);

// Copies the text in `src` (up to its terminator, at most srcCapacity bytes
// read) into `dst`, always terminated. A text that fits is copied byte for
// byte; one that does not is cut at the end of the last whole character that
// fits, so no lone lead byte is left to swallow the terminator. Returns the
// length copied.
size_t copyWholeChars(char* dst, size_t dstSize, const char* src, size_t srcCapacity);

// Ends a text that snprintf wrote into `out` (`written` is its result): a cut
// made at a byte must not leave a lone lead byte at the end, which would
// swallow the terminator when the text is shown, so that byte goes too. An
// encoding error leaves `out` empty. Returns the length kept.
size_t endFormattedText(char* out, size_t outSize, int written);
