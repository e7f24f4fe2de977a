// The shared code page 932 path split.
#include "common/cp932.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

std::string piece(const char* p, size_t b, size_t e) { return std::string(p + b, p + e); }

TEST(SplitPath, PiecesOfPaths) {
    const SplitCase cases[] = {
        {"", "", "", "", ""},
        {"bell.wav", "", "", "bell", ".wav"},
        {"bell", "", "", "bell", ""},
        {"C:\\snd\\bell.wav", "C:", "\\snd\\", "bell", ".wav"},
        {"C:bell.mid", "C:", "", "bell", ".mid"},
        {"C:\\sounds.old\\bell", "C:", "\\sounds.old\\", "bell", ""},
        {"a/b.c/d.e.f", "", "a/b.c/", "d.e", ".f"},
        {"C:\\dir\\", "C:", "\\dir\\", "", ""},
        // "表" is 95 5C: its trail byte is a backslash and must not split.
        {"C:\\\x95\x5C\\bell.wav", "C:", "\\\x95\x5C\\", "bell", ".wav"},
        {"C:\\snd\\\x95\x5C", "C:", "\\snd\\", "\x95\x5C", ""},
        // A double-byte character whose trail byte is '.' (0x2E is no valid
        // trail byte, but a lead byte still swallows whatever follows it).
        {"x\x81.wav", "", "", "x\x81.wav", ""},
    };
    for (const SplitCase& c : cases) {
        PathSplit s = splitPath(c.path, 260);
        EXPECT_EQ(piece(c.path, 0, s.driveEnd), c.drive) << c.path;
        EXPECT_EQ(piece(c.path, s.driveEnd, s.dirEnd), c.dir) << c.path;
        EXPECT_EQ(piece(c.path, s.dirEnd, s.extStart), c.name) << c.path;
        EXPECT_EQ(piece(c.path, s.extStart, s.end), c.ext) << c.path;
    }
}

TEST(SplitPath, StopsAtCapacityWithoutTerminator) {
    char field[8] = {'a', '\\', 'b', '.', 'w', 'a', 'v', 'x'};  // no terminator
    PathSplit s = splitPath(field, sizeof field);
    EXPECT_EQ(s.end, 8u);
    EXPECT_EQ(piece(field, s.extStart, s.end), ".wavx");
}

TEST(SplitPath, LeadByteAtTheEndStandsAlone) {
    PathSplit s = splitPath("a\\\x95", 260);
    EXPECT_EQ(s.dirEnd, 2u);
    EXPECT_EQ(s.end, 3u);
}

TEST(CopyField, StopsAtTheFieldEnd) {
    char field[4] = {'a', 'b', 'c', 'd'};  // no terminator
    char out[8];
    memset(out, 'x', sizeof out);
    copyField(out, sizeof out, field, sizeof field);
    EXPECT_STREQ(out, "abcd");
    copyField(out, 3, field, sizeof field);
    EXPECT_STREQ(out, "ab");
    copyField(out, sizeof out, "z\0q", 3);
    EXPECT_STREQ(out, "z");
}

TEST(CopyRange, CutsToTheDestination) {
    char dst[4];
    copyRange(dst, sizeof dst, "abcdef", 1, 6);
    EXPECT_STREQ(dst, "bcd");
    copyRange(dst, sizeof dst, "abcdef", 2, 2);
    EXPECT_STREQ(dst, "");
}

}  // namespace

// The build turns the UTF-8 literals of *_ja files into code page 932 bytes.
TEST(Cp932Literals, CompileToShiftJis) {
    EXPECT_STREQ("午前", "\x8C\xDF\x91\x4F");
    EXPECT_STREQ("表", "\x95\x5C");
}

TEST(CopyWholeChars, CutsOnlyAtWholeCharacters) {
    struct Case {
        const char* src;
        size_t capacity, dstSize;
        const char* out;
    } cases[] = {
        {"abc", 260, 4, "abc"},                        // fits: as it is
        {"abcd", 260, 4, "abc"},                       // cut at a byte
        {"ab\x93\xFA", 260, 4, "ab"},                  // 日 would need two more bytes: it goes whole
        {"ab\x93\xFA", 260, 5, "ab\x93\xFA"},
        {"\x8C\xDF\x91\x4F", 260, 4, "\x8C\xDF"},      // 午前 cut to 午
        {"abcdef", 3, 10, "abc"},                      // the source field ends without a terminator
        {"", 260, 1, ""},
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(copyWholeChars(out, c.dstSize, c.src, c.capacity), std::strlen(c.out)) << c.src;
        EXPECT_STREQ(out, c.out) << c.src;
    }
}
