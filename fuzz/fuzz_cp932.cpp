// Fuzzes the code page 932 helpers with arbitrary bytes, each text held in a
// buffer of exactly its size and each destination exactly as large as the
// room given, so that the sanitizer sees any read or write past either.
// Checked against an independent walk of the characters (cp932_walk.h): a
// cut is the longest run of whole characters within its limit and never
// leaves a lone lead byte; a text is whole exactly when every lead byte has
// a trail byte; the verdict on what a field holds agrees with the walk; the
// path split's pieces are in order and only a character of its own counts
// as a separator or a dot (never the trail byte 5C, 2F or 2E of a
// double-byte character); the copies hold the bytes they were given.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/cp932.h"
#include "cp932_walk.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// A heap block of exactly `size` bytes (none for 0), holding `from` if given.
std::unique_ptr<char[]> exactly(size_t size, const char* from = nullptr) {
    std::unique_ptr<char[]> block(new char[size]);
    if (from && size) std::memcpy(block.get(), from, size);
    return block;
}

// A limit around the text's length, so that fits and cuts both come up;
// now and then one of the program's own field limits.
size_t limitNear(uint8_t pick, size_t length) {
    if (pick == 0xFF) return MessageByteLimit;
    if (pick == 0xFE) return PathByteLimit;
    return pick % (length + 3);
}

void checkScan(const char* text, size_t length, const std::vector<size_t>& at, size_t limit) {
    for (size_t k = 0; k + 1 < at.size(); ++k) check(cp932CharLength(text, length, at[k]) == at[k + 1] - at[k]);

    const size_t n = cp932WholeCharsWithin(text, length, limit);
    check(n == (length <= limit ? length : walk::longestWithin(at, limit)));
    // A cut ends at a character's end and keeps no lead byte without its
    // trail byte.
    if (n < length) check(walk::isStart(at, n));
    if (n < length && n > 0 && walk::isStart(at, n - 1)) check(!walk::lead(static_cast<unsigned char>(text[n - 1])));

    bool whole = true;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[at[k]]);
        if (!walk::lead(c)) continue;
        if (at[k + 1] - at[k] == 1 || !walk::trail(static_cast<unsigned char>(text[at[k] + 1]))) whole = false;
    }
    check(cp932IsWhole(text, length) == whole);
}

void checkVerdict(const char* text, size_t length, const std::vector<size_t>& at, size_t limit, uint8_t flags) {
    const bool usedDefault = flags & 1;
    const Cp932Cut cut = flags & 2 ? Cp932Cut::Never : Cp932Cut::WholeCharacters;
    const Cp932Verdict v = cp932Verdict(text, length, usedDefault, limit, cut);
    if (usedDefault || !cp932IsWhole(text, length)) {
        check(v.fit == Cp932Fit::NotHeld && v.keep == 0);
    } else if (length <= limit) {
        check(v.fit == Cp932Fit::Held && v.keep == length);
    } else if (cut == Cp932Cut::Never) {
        check(v.fit == Cp932Fit::TooLong && v.keep == 0);
    } else {
        check(v.fit == Cp932Fit::Cut && v.keep == walk::longestWithin(at, limit) && v.keep < length);
        // What is stored of a whole text is whole.
        check(cp932IsWhole(text, v.keep));
    }
}

void checkSplit(const char* bytes, size_t capacity) {
    const std::unique_ptr<char[]> path = exactly(capacity, bytes);
    const PathSplit s = splitPath(path.get(), capacity);
    const size_t length = walk::lengthWithin(path.get(), capacity);
    check(s.driveEnd <= s.dirEnd && s.dirEnd <= s.extStart && s.extStart <= s.end && s.end == length);

    const std::vector<size_t> at = walk::starts(path.get(), length);
    const bool drive = length >= 2 && path[1] == ':' && !walk::lead(static_cast<unsigned char>(path[0]));
    check(s.driveEnd == (drive ? 2u : 0u));
    size_t dirEnd = s.driveEnd, dot = length;
    for (size_t k = 0; k + 1 < at.size(); ++k) {
        if (at[k] < s.driveEnd || at[k + 1] - at[k] != 1) continue;
        const char c = path[at[k]];
        if (c == '\\' || c == '/') {
            dirEnd = at[k] + 1;
            dot = length;
        } else if (c == '.') {
            dot = at[k];
        }
    }
    check(s.dirEnd == dirEnd && s.extStart == dot);

    // The pieces copied out, each into exactly the room it needs, or cut.
    const size_t cuts[][2] = {{0, s.dirEnd}, {s.dirEnd, s.end}, {s.extStart, s.end}};
    for (const auto& piece : cuts) {
        for (size_t room : {piece[1] - piece[0] + 1, (piece[1] - piece[0]) / 2 + 1}) {
            const std::unique_ptr<char[]> out = exactly(room);
            copyRange(out.get(), room, path.get(), piece[0], piece[1]);
            const size_t n = std::min(piece[1] - piece[0], room - 1);
            check(std::memcmp(out.get(), path.get() + piece[0], n) == 0 && out[n] == '\0');
        }
    }
}

// copyField and copyWholeChars from a source of `capacity` bytes that may
// lack a terminator into a destination of exactly `room` bytes.
void checkCopies(const char* bytes, size_t capacity, size_t room) {
    const std::unique_ptr<char[]> src = exactly(capacity, bytes);
    const size_t length = walk::lengthWithin(src.get(), capacity);

    const std::unique_ptr<char[]> field = exactly(room);
    copyField(field.get(), room, src.get(), capacity);
    if (room > 0) {
        const size_t n = std::min(length, room - 1);
        check(std::memcmp(field.get(), src.get(), n) == 0 && field[n] == '\0');
    }

    const std::unique_ptr<char[]> whole = exactly(room);
    const size_t n = copyWholeChars(whole.get(), room, src.get(), capacity);
    if (room == 0) {
        check(n == 0);
        return;
    }
    const std::vector<size_t> at = walk::starts(src.get(), length);
    check(n == (length < room ? length : walk::longestWithin(at, room - 1)));
    check(std::memcmp(whole.get(), src.get(), n) == 0 && whole[n] == '\0');
}

// endFormattedText after snprintf meant to write `text` (no zero byte in
// it) into exactly `room` bytes, or failed with an encoding error.
void checkFormatted(const char* text, size_t length, size_t room, bool encodingError) {
    const std::unique_ptr<char[]> out = exactly(room);
    if (room > 0) {
        const size_t n = std::min(length, room - 1);
        std::memcpy(out.get(), text, n);
        out[n] = '\0';
    }
    const int written = encodingError ? -1 : static_cast<int>(length);
    const size_t kept = endFormattedText(out.get(), room, written);
    if (room == 0) {
        check(kept == 0);
        return;
    }
    if (encodingError) {
        check(kept == 0 && out[0] == '\0');
        return;
    }
    // The longest run of whole characters of what was meant that fits.
    const size_t expected = length < room ? length : walk::longestWithin(walk::starts(text, length), room - 1);
    check(kept == expected && out[kept] == '\0' && std::memcmp(out.get(), text, kept) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint8_t limitPick = data[0], roomPick = data[1], capacityPick = data[2], flags = data[3];
    const char* bytes = reinterpret_cast<const char*>(data + 4);
    const size_t length = size - 4;

    const std::unique_ptr<char[]> text = exactly(length, bytes);
    const std::vector<size_t> at = walk::starts(text.get(), length);
    const size_t limit = limitNear(limitPick, length);
    checkScan(text.get(), length, at, limit);
    checkVerdict(text.get(), length, at, limit, flags);

    const size_t capacity = capacityPick % (length + 1);
    checkSplit(bytes, capacity);
    checkCopies(bytes, capacity, roomPick % (capacity + 3));

    // What a format meant to write: the text up to its first zero byte.
    const size_t meant = walk::lengthWithin(bytes, length);
    checkFormatted(bytes, meant, limitNear(roomPick, meant), flags & 4);
    return 0;
}
