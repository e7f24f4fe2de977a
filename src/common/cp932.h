// Code page 932 text scanning: the one place that knows which bytes start a
// double-byte character, where a text may be cut, what a field can hold, and
// the path split that every path reader shares. The program's texts and files
// are code page 932 whatever the system's code page; the mapping to UTF-16
// itself is the platform's (common/text_win32.h).
#pragma once
#include <cstddef>

// Lead bytes of a Shift_JIS (code page 932) double-byte character.
inline bool isCp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Bytes that may follow a lead byte in a well-formed character. 0x5C, the
// backslash, is one of them: the trail byte of 表 (95 5C) and ソ (83 5C).
inline bool isCp932Trail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Half-width katakana: single bytes, never lead bytes.
inline bool isCp932HalfWidthKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The bytes of the character that starts at text[i] in a text of `length`
// bytes: 2 for a lead byte with a byte after it (whatever that byte is, as
// the platform reads it), else 1; a lead byte at the end stands alone.
inline size_t cp932CharLength(const char* text, size_t length, size_t i) {
    return isCp932Lead(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
}

// The longest start of text[0, length) of at most `limit` bytes that ends
// at a whole character (a lone lead byte at the end counts as one).
size_t cp932WholeCharsWithin(const char* text, size_t length, size_t limit);

// Whether every lead byte of text[0, length) is followed by a trail byte: no
// lone lead byte at the end and no lead byte before a byte that cannot
// follow it. Such a text shows a stand-in ("・") in place of that character.
bool cp932IsWhole(const char* text, size_t length);

// What the program's fields hold, in code page 932 bytes: a message 63, a
// path 259 (the fields are 64 and 260 bytes with their terminator).
constexpr size_t MessageByteLimit = 63;
constexpr size_t PathByteLimit = 259;

// What a text handed over by the platform (typed, chosen in a dialog) comes
// to in one of those fields:
//   Held     every character kept, as it is
//   Cut      every character representable, but longer than the field: kept
//            up to the last whole character that fits (messages, as ever)
//   TooLong  longer than the field where a cut would change what it names
//            (a path)
//   NotHeld  a character code page 932 has no code for ("é", "简", an
//            emoji, a lone surrogate), which the platform turned into its
//            default character "?", or a lone lead byte: refused, so that no
//            "?" is ever stored in place of the user's character
enum class Cp932Fit { Held, Cut, TooLong, NotHeld };
enum class Cp932Cut { WholeCharacters, Never };

struct Cp932Verdict {
    Cp932Fit fit;
    size_t keep;  // bytes of `converted` to store (Held, Cut); 0 otherwise
};

// The rule for what a field can hold, over the platform's conversion to code
// page 932: `converted` (length bytes) and its used-default flag, which alone
// tells a question mark the user typed from one put in place of a character
// that has no code. `limit` is the field's size without its terminator.
Cp932Verdict cp932Verdict(const char* converted, size_t length, bool usedDefault, size_t limit, Cp932Cut cut);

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
