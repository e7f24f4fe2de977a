// The INI reader and writer: lookups as the profile functions answer them,
// and edits that keep every byte they do not have to change.
#include "store/ini.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One lookup and its answer. The text is a std::string so that a row can carry NUL bytes with an
// explicit length: [GENERAL] and its line break take 11 bytes, X=12 takes 4, the NUL 1 and the 3
// with its break 3, which gives the 19 of the rows at the end.
struct ReadCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
};

// Two kinds of empty answer are kept apart: EZAFILE= with nothing after it is found with the value
// "", while a missing key is not found at all. Of X=1 and X=2 in one section the first decides; a
// second section of the same name is not searched even if the first lacks the key.
TEST(IniRead, AnswersAsTheProfileFunctions) {
    const ReadCase cases[] = {
        {"plain", "[GENERAL]\r\nX=5\r\n", "GENERAL", "X", "5"},
        {"names without regard to case", "[general]\r\nsignalFile=a.wav\r\n", "GENERAL", "SIGNALFILE", "a.wav"},
        {"space around key and value", "[GENERAL]\r\n  X \t=  -20 \t\r\n", "GENERAL", "X", "-20"},
        {"space around the section line", "  [GENERAL]  \r\nX=1\r\n", "GENERAL", "X", "1"},
        {"double quotes", "[GENERAL]\r\nEZAMSG=\" hi \"\r\n", "GENERAL", "EZAMSG", " hi "},
        {"single quotes", "[GENERAL]\r\nEZAMSG='x'\r\n", "GENERAL", "EZAMSG", "x"},
        {"unmatched quotes stay", "[GENERAL]\r\nEZAMSG=\"x'\r\n", "GENERAL", "EZAMSG", "\"x'"},
        {"a lone quote stays", "[GENERAL]\r\nEZAMSG=\"\r\n", "GENERAL", "EZAMSG", "\""},
        {"empty quotes", "[GENERAL]\r\nEZAMSG=\"\"\r\n", "GENERAL", "EZAMSG", ""},
        {"empty value", "[GENERAL]\r\nEZAFILE=\r\n", "GENERAL", "EZAFILE", ""},
        {"'=' inside the value", "[GENERAL]\r\nEZAMSG=a=b\r\n", "GENERAL", "EZAMSG", "a=b"},
        {"first occurrence wins", "[GENERAL]\r\nX=1\r\nX=2\r\n", "GENERAL", "X", "1"},
        {"only the first section of a name", "[GENERAL]\r\nY=1\r\n[GENERAL]\r\nX=2\r\n", "GENERAL", "X", nullptr},
        {"another section's key", "[OTHER]\r\nX=1\r\n[GENERAL]\r\nY=2\r\n", "GENERAL", "X", nullptr},
        {"keys before any section", "X=1\r\n[GENERAL]\r\n", "GENERAL", "X", nullptr},
        {"missing section", "[OTHER]\r\nX=1\r\n", "GENERAL", "X", nullptr},
        {"a line without '=' hides later ones", "[GENERAL]\r\nX\r\nX=2\r\n", "GENERAL", "X", nullptr},
        {"comments", "[GENERAL]\r\n;X=1\r\nX=2\r\n", "GENERAL", "X", "2"},
        {"bare LF", "[GENERAL]\nA=1\nX=3\n", "GENERAL", "X", "3"},
        {"bare CR", "[GENERAL]\rA=1\rX=3\r", "GENERAL", "X", "3"},
        {"no final line break", "[GENERAL]\r\nX=4", "GENERAL", "X", "4"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[GENERAL]\r\nX=6\r\n", "GENERAL", "X", "6"},
        {"text after the bracket", "[GENERAL] ; note\r\nX=7\r\n", "GENERAL", "X", "7"},
        {"no closing bracket", "[GENERAL\r\nX=1\r\n", "GENERAL", "X", nullptr},
        {"space inside the brackets", "[ GENERAL ]\r\nX=1\r\n", "GENERAL", "X", "1"},
        {"space around the asked-for names", "[GENERAL]\r\nX=1\r\n", " GENERAL\t", " X ", "1"},
        {"^Z counts as space", "[GENERAL]\r\nX=8\x1A\r\n", "GENERAL", "X", "8"},
        // "ｱ" stays a byte; "表" (95 5C) keeps its trail byte 0x5C.
        {"code page 932 bytes", "[GENERAL]\r\nSIGNALFILE=C:\\\x95\x5C\\\xB1.wav\r\n", "GENERAL", "SIGNALFILE",
         "C:\\\x95\x5C\\\xB1.wav"},
        // 83 61 and 83 41 are different characters although 0x61 and 0x41
        // are 'a' and 'A' when they stand alone.
        {"trail bytes are not case-folded", "[GENERAL]\r\n\x83\x61=1\r\n", "GENERAL", "\x83\x41", nullptr},
        {"double-byte names match themselves", "[\x95\x5C]\r\n\x83\x61=1\r\n", "\x95\x5C", "\x83\x61", "1"},
        // 81 5D is one character whose trail byte is ']'; it does not close.
        {"a trail byte ']' closes no section", "[A\x81]\r\nX=1\r\n", "A\x81", "X", nullptr},
        {"a NUL ends the value", std::string("[GENERAL]\r\nX=12\0" "3\r\n", 19), "GENERAL", "X", "12"},
        {"a NUL after a lead byte ends it too", std::string("[GENERAL]\r\nX=1\x81\0" "3\r\n", 19), "GENERAL", "X",
         "1\x81"},
    };
    for (const ReadCase& c : cases) {
        // The rest of the array is zero. Each row starts from this pattern, so the buffer shows
        // afterwards which bytes iniRead wrote.
        const char initial[64] = "untouched";
        char out[64];
        std::memcpy(out, initial, sizeof out);
        bool found = iniRead(c.text.data(), c.text.size(), c.section, c.key, out, sizeof out);
        if (c.expected) {
            EXPECT_TRUE(found) << c.what;
            EXPECT_STREQ(out, c.expected) << c.what;
            // Nothing is written past the terminator.
            size_t end = std::strlen(out) + 1;
            // For the value 5 the reader may write out[0] and out[1] only; from out[2] on the
            // buffer has to read "touched", the tail of the pattern.
            EXPECT_EQ(std::memcmp(out + end, initial + end, sizeof out - end), 0) << c.what;
        } else {
            EXPECT_FALSE(found) << c.what;
            // A lookup that fails leaves the buffer alone, so what stood there before the call is
            // still there; the return value tells that nothing was found.
            EXPECT_STREQ(out, "untouched") << c.what;
        }
    }
}

// A value too long for the buffer still counts as found. It is shortened to what fits with a
// terminator: of the eight letters of A, six bytes hold five. A double-byte character goes in
// whole or not at all, since a lead byte without its trail byte is no character.
TEST(IniRead, CutsLongValuesAtWholeCharacters) {
    std::string text = "[GENERAL]\r\nA=abcdefgh\r\nJ=ab\x82\xA0\x82\xA2\r\n";
    char out[6];
    ASSERT_TRUE(iniRead(text.data(), text.size(), "GENERAL", "A", out, sizeof out));
    EXPECT_STREQ(out, "abcde");
    // "ab" and "あ" fill four bytes; "い" would need the last byte too.
    ASSERT_TRUE(iniRead(text.data(), text.size(), "GENERAL", "J", out, 5));
    EXPECT_STREQ(out, "ab\x82\xA0");
}

// One edit and the whole file it must give. Comparing all of it, not just the changed line, is
// what shows that comments, other sections, blank lines and line ends were left as they were.
struct WriteCase {
    const char* what;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

// A replaced line is rebuilt as the file's own spelling of the key, '=' and the value, so "  x = 1
// " with the value 3 becomes x=3 and loses its spaces, while its LF stays. A value is cut at its
// first line break: of "a\r\n[EVIL]" only the a goes in, because the rest would be read as a
// section line at the next load.
TEST(IniWrite, EditsInPlace) {
    const WriteCase cases[] = {
        {"a new file", "", "X", "0", "[GENERAL]\r\nX=0\r\n"},
        {"a value replaced, everything else kept",
         "; mine\r\n[OTHER]\r\nX=9\r\n[GENERAL]\r\nX=1\r\nY=2\r\n",
         "X", "-5",
         "; mine\r\n[OTHER]\r\nX=9\r\n[GENERAL]\r\nX=-5\r\nY=2\r\n"},
        {"the file's spelling and line ends kept", "[general]\n  x = 1  \nY=2\n", "X", "3",
         "[general]\nx=3\nY=2\n"},
        {"a missing key after the section's last line, before its blank lines",
         "[GENERAL]\r\nX=1\r\n; end\r\n\r\n[NEXT]\r\nA=1\r\n", "Y", "2",
         "[GENERAL]\r\nX=1\r\n; end\r\nY=2\r\n\r\n[NEXT]\r\nA=1\r\n"},
        {"a missing key in an empty section", "[GENERAL]\r\n[NEXT]\r\n", "Y", "2",
         "[GENERAL]\r\nY=2\r\n[NEXT]\r\n"},
        {"a last line without a break", "[GENERAL]\r\nX=1", "Y", "2", "[GENERAL]\r\nX=1\r\nY=2\r\n"},
        {"a missing section appended", "[OTHER]\r\nA=1", "X", "0", "[OTHER]\r\nA=1\r\n[GENERAL]\r\nX=0\r\n"},
        {"a value line without '=' gets one", "[GENERAL]\r\nX\r\n", "X", "4", "[GENERAL]\r\nX=4\r\n"},
        {"only the first of two sections", "[GENERAL]\r\nA=1\r\n[GENERAL]\r\nX=2\r\n", "X", "3",
         "[GENERAL]\r\nA=1\r\nX=3\r\n[GENERAL]\r\nX=2\r\n"},
        {"a line break in a value cannot add lines", "[GENERAL]\r\nX=1\r\n", "EZAMSG", "a\r\n[EVIL]",
         "[GENERAL]\r\nX=1\r\nEZAMSG=a\r\n"},
        {"code page 932 bytes pass through", "[GENERAL]\r\nSIGNALFILE=\r\n", "SIGNALFILE", "\x95\x5C\\\x83\x5C.wav",
         "[GENERAL]\r\nSIGNALFILE=\x95\x5C\\\x83\x5C.wav\r\n"},
        {"byte order mark kept", "\xEF\xBB\xBF[GENERAL]\r\nX=1\r\n", "X", "2", "\xEF\xBB\xBF[GENERAL]\r\nX=2\r\n"},
    };
    for (const WriteCase& c : cases) {
        IniBuffer b;
        // The first row hands in zero bytes: an empty file is valid input, and the write then has
        // to make the section line as well as the key.
        ASSERT_TRUE(iniAssign(b, c.before.data(), c.before.size()));
        ASSERT_TRUE(iniWrite(b, "GENERAL", c.key, c.value)) << c.what;
        // The result is taken by the buffer's size, so a size that is off by one shows as a
        // difference.
        EXPECT_EQ(std::string(b.data, b.size), c.after) << c.what;
        iniRelease(b);
    }
}

}  // namespace
