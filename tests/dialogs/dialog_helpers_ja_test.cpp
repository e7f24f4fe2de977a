// Where a centred window goes and where the sound-file chooser opens.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/dialog_helpers.h"

namespace {

// The window's old position counts only through its size. In the first case it is 246 by 88,
// giving (1024 - 246) / 2 = 389 and (768 - 88) / 2 = 340. In the last, the desktop starts at
// -1280, so x is -1280 + (1280 - 200) / 2 = -740.
TEST(CentredPosition, SignedAndTruncatedTowardZero) {
    struct Case {
        int32_t desk[4], win[4];
        int32_t x, y;
    } cases[] = {
        {{0, 0, 1024, 768}, {10, 20, 256, 108}, 389, 340},
        {{0, 0, 1024, 768}, {0, 0, 1027, 771}, -1, -1},    // -3 / 2 is -1, not -2
        {{0, 0, 1024, 768}, {0, 0, 1025, 769}, 0, 0},      // -1 / 2 is 0
        {{0, 0, 1024, 768}, {500, 500, 3524, 1768}, -1000, -250},
        {{0, 0, 1024, 768}, {0, 0, 3, 3}, 510, 382},       // +1021 / 2 is 510
        {{-1280, -100, 0, 924}, {0, 0, 200, 100}, -740, 362},
    };
    for (const Case& c : cases) {
        Point32 p = centredPosition(c.desk[0], c.desk[1], c.desk[2], c.desk[3], c.win[0], c.win[1],
                                    c.win[2], c.win[3]);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

// The digits have the space from textLeft to the nearer of textRight and spinLeft; growth is what
// textWidth exceeds it by, never below 0. With the arrows over the text area, 186 - 172 leaves 14
// for 16, so 2.
TEST(NumberBox, GrowsByWhatTheDigitsLackLeftOfTheArrows) {
    struct Case {
        const char* what;
        int32_t textLeft, textRight, spinLeft, textWidth, growth;
    } cases[] = {
        {"room to spare", 172, 185, 187, 10, 0},
        {"exactly as wide", 172, 188, 190, 16, 0},
        {"the text area too narrow", 172, 185, 187, 16, 3},
        {"the arrows over the text area", 172, 190, 186, 16, 2},
        {"four digits in a box for two", 39, 68, 70, 32, 3},
        {"no text area at all", 172, 172, 187, 16, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberBoxGrowth(c.textLeft, c.textRight, c.spinLeft, c.textWidth), c.growth) << c.what;
    }
}

// Zero still takes one digit, and the last case is the largest 32-bit value, where a power of ten
// counted up in 32 bits would overflow.
TEST(NumberBox, DigitsOfTheLargestValue) {
    const struct {
        uint32_t value;
        int32_t digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {23, 2}, {59, 2}, {99, 2}, {100, 3}, {1440, 4}, {4294967295u, 10}};
    for (const auto& c : cases) EXPECT_EQ(decimalDigits(c.value), c.digits) << c.value;
}

// The folder keeps its closing separator or drive colon, so folder and name joined give the path
// again. A dot plays no part in the split: "b.c" stays in the folder.
TEST(SoundFileStart, SplitsIntoFolderAndName) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    } cases[] = {
        {"", "", ""},
        {"chime.wav", "chime.wav", ""},
        {"chime", "chime", ""},
        {"C:\\Sounds\\chime.wav", "chime.wav", "C:\\Sounds\\"},
        {"C:chime.mid", "chime.mid", "C:"},
        {"D:/a/b.c/tune", "tune", "D:/a/b.c/"},
        {"C:\\a\\archive.tar.gz", "archive.tar.gz", "C:\\a\\"},
        {"\\\\server\\share\\x.wav", "x.wav", "\\\\server\\share\\"},
        // 表 (95 5C) and ソ (83 5C) end in the byte of a backslash.
        {"C:\\表示\\ソフト.wav", "ソフト.wav", "C:\\表示\\"},
        {"C:\\音声\\表", "表", "C:\\音声\\"},
    };
    for (const Case& c : cases) {
        char name[SoundPathSize], folder[SoundPathSize];
        // Filled beforehand, so an output left unwritten or without its terminator cannot pass for
        // an empty string.
        memset(name, 'x', sizeof name);
        memset(folder, 'x', sizeof folder);
        soundFileStart(c.path, name, folder);
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
    }
}

// The field is full to its last byte with no terminator, so the length must come from
// SoundPathSize, not from a search for the end.
TEST(SoundFileStart, UnterminatedFieldIsReadNoFurther) {
    char path[SoundPathSize];
    memset(path, 'a', sizeof path);
    // Five bytes without the literal's terminator, which would otherwise end the path right after
    // the folder.
    memcpy(path, "C:\\d\\", 5);
    char name[SoundPathSize], folder[SoundPathSize];
    soundFileStart(path, name, folder);
    EXPECT_STREQ(folder, "C:\\d\\");
    EXPECT_EQ(strlen(name), size_t(SoundPathSize - 5));
}

// The filter is a run of strings, each with its own terminator, and an empty string ends the list.
TEST(SoundFileFilter, ThreePairsInADoubleNul) {
    const char* want[] = {"WAVE Files(*.wav)", "*.wav", "MIDI Files(*.mid)", "*.mid", "All Files(*.*)", "*.*"};
    const char* p = SoundFileFilter;
    for (const char* w : want) {
        EXPECT_STREQ(p, w);
        // Steps over the text and its terminator to the next string.
        p += strlen(p) + 1;
    }
    EXPECT_EQ(*p, '\0');
    // p stands on the closing NUL, and the 1 added counts it in the size.
    EXPECT_EQ(size_t(p - SoundFileFilter + 1), SoundFileFilterSize);
}

}  // namespace
