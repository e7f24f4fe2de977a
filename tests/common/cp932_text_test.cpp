// The program's own code page 932 scan: character boundaries, cuts at whole
// characters, and the rule for what a field can hold.
#include "common/cp932.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp932_cases.h"

namespace {

using cp932cases::TextCase;
using cp932cases::textCases;

// Where each character of `c` starts, by the table.
std::vector<size_t> boundaries(const TextCase& c) {
    // Running sums of the digits, from 0: "21" gives 0, 2, 3. The last entry is the end of the
    // text, not the start of a character, so a limit past the end still finds a boundary.
    std::vector<size_t> at{0};
    for (const char* n = c.charLengths; *n; ++n) at.push_back(at.back() + static_cast<size_t>(*n - '0'));
    return at;
}

// Walks each text by the scan's own steps and writes them down as digits to compare with the
// table. For x, 81, dot, w, a, v the steps are 12111, as 81 takes the dot with it. A lead byte in
// last place must count as 1, so that the walk ends on the length.
TEST(Cp932Scan, CharactersOfEachText) {
    for (const TextCase& c : textCases) {
        std::string lengths;
        for (size_t i = 0; i < c.length; i += cp932CharLength(c.bytes, c.length, i))
            lengths += static_cast<char>('0' + cp932CharLength(c.bytes, c.length, i));
        EXPECT_EQ(lengths, c.charLengths) << c.what;
        EXPECT_EQ(cp932IsWhole(c.bytes, c.length), c.whole) << c.what;
    }
}

// Tries every limit from 0 to one past the length. For 95 5C 5C the boundaries are 0, 2, 3, so
// limits 0 to 4 must keep 0, 0, 2, 3 and 3 bytes.
TEST(Cp932Scan, CutsAtTheLastWholeCharacterThatFits) {
    for (const TextCase& c : textCases) {
        const std::vector<size_t> at = boundaries(c);
        // Checks the table row itself: digits that do not add up to the byte count would make
        // every expected cut below meaningless.
        ASSERT_EQ(at.back(), c.length) << c.what;
        for (size_t limit = 0; limit <= c.length + 1; ++limit) {
            size_t expected = 0;
            // The boundaries rise, so the last one that passes the test is the largest that fits.
            for (size_t b : at)
                if (b <= limit) expected = b;
            EXPECT_EQ(cp932WholeCharsWithin(c.bytes, c.length, limit), expected) << c.what << " limit " << limit;

            // The field copy makes the same cut, from a field without a terminator.
            char out[16];
            std::memset(out, 'x', sizeof out);
            // The copy is told it has limit + 1 bytes, so a limit of 16 would let it write past
            // out. A table text of 15 bytes or more stops here; out must grow with it.
            ASSERT_LT(limit, sizeof out);
            // The extra byte is for the terminator, which the returned length leaves out.
            EXPECT_EQ(copyWholeChars(out, limit + 1, c.bytes, c.length), expected) << c.what;
            EXPECT_EQ(std::string(out), std::string(c.bytes, expected)) << c.what << " limit " << limit;
        }
    }
}

// Takes bytes on both sides of each range end: leads 81-9F and E0-FC, trails 40-7E and 80-FC,
// half-width katakana A1-DF. The classes overlap: 81 is lead and trail, A1 is trail and katakana.
// A byte alone therefore does not tell its role; only a scan from the start of the text does.
TEST(Cp932Scan, ByteClassesAtTheEndsOfTheirRanges) {
    struct Case {
        unsigned char byte;
        bool lead, trail, halfWidthKana;
    } cases[] = {
        {0x3F, false, false, false}, {0x40, false, true, false},  {0x5C, false, true, false},
        {0x7E, false, true, false},  {0x7F, false, false, false}, {0x80, false, true, false},
        {0x81, true, true, false},   {0x9F, true, true, false},   {0xA0, false, true, false},
        {0xA1, false, true, true},   {0xDF, false, true, true},   {0xE0, true, true, false},
        {0xFC, true, true, false},   {0xFD, false, false, false}, {0xFF, false, false, false},
        {0x00, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCp932Lead(c.byte), c.lead) << std::hex << int(c.byte);
        EXPECT_EQ(isCp932Trail(c.byte), c.trail) << std::hex << int(c.byte);
        EXPECT_EQ(isCp932HalfWidthKana(c.byte), c.halfWidthKana) << std::hex << int(c.byte);
    }
}

// Refusal comes before length: the 64-byte message is cut to 62 when its characters are held, but
// is NotHeld once a default was used. A cut depends on the field, as a message may lose its tail
// while a path one byte too long is refused whole.
TEST(Cp932Verdict, WhatAFieldHolds) {
    const std::string a62(62, 'a'), a63(63, 'a'), p259(259, 'p'), p260(260, 'p');
    const std::string a62kanji = a62 + "\x95\x5C";  // 64 bytes: 表 does not fit after 62
    struct Case {
        const char* what;
        std::string converted;
        // The only thing that tells a typed question mark from one put in for a character without
        // a code: both "a?b" rows have the same bytes and differ just here.
        bool usedDefault;
        size_t limit;
        Cp932Cut cut;
        Cp932Fit fit;
        // Bytes to store; 0 for a refused text, but also for an empty one that is held, so fit has
        // to be read first.
        size_t keep;
    } cases[] = {
        {"empty", "", false, MessageByteLimit, Cp932Cut::WholeCharacters, Cp932Fit::Held, 0},
        {"a question mark the user typed", "a?b", false, MessageByteLimit, Cp932Cut::WholeCharacters,
         Cp932Fit::Held, 3},
        {"a character put in as ?", "a?b", true, MessageByteLimit, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, 0},
        {"a path with a character put in as ?", "C:\\Jos?\\a.wav", true, PathByteLimit, Cp932Cut::Never,
         Cp932Fit::NotHeld, 0},
        {"a lone lead byte", "ab\x95", false, MessageByteLimit, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, 0},
        {"a lead byte before a space", "\x81 ", false, MessageByteLimit, Cp932Cut::WholeCharacters,
         Cp932Fit::NotHeld, 0},
        {"a message that fills its field", a63, false, MessageByteLimit, Cp932Cut::WholeCharacters, Cp932Fit::Held,
         63},
        {"a message cut before a character", a62kanji, false, MessageByteLimit, Cp932Cut::WholeCharacters,
         Cp932Fit::Cut, 62},
        {"a message too long and not held", a62kanji, true, MessageByteLimit, Cp932Cut::WholeCharacters,
         Cp932Fit::NotHeld, 0},
        {"a path that fills its field", p259, false, PathByteLimit, Cp932Cut::Never, Cp932Fit::Held, 259},
        {"a path one byte too long", p260, false, PathByteLimit, Cp932Cut::Never, Cp932Fit::TooLong, 0},
    };
    for (const Case& c : cases) {
        const Cp932Verdict v =
            cp932Verdict(c.converted.data(), c.converted.size(), c.usedDefault, c.limit, c.cut);
        EXPECT_EQ(v.fit, c.fit) << c.what;
        EXPECT_EQ(v.keep, c.keep) << c.what;
    }
}

}  // namespace
