// Settings files saved in Unicode (UTF-16 LE or BE, UTF-8, each with its
// mark): read in their own encoding and edited in it, line for line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/ini_encoding.h"
#include "store/settings.h"

namespace {

// UTF-8 (as written in this file) to UTF-16 units; enough for the fixtures.
std::u16string utf16(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

enum class Form { Utf16Le, Utf16Be, Utf8 };

// The file's bytes as an editor saves `utf8` text in the given form, mark first.
std::string saved(Form form, const std::string& utf8) {
    if (form == Form::Utf8) return "\xEF\xBB\xBF" + utf8;
    std::string out = form == Form::Utf16Le ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : utf16(utf8)) {
        char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += form == Form::Utf16Le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

const Form Forms[] = {Form::Utf16Le, Form::Utf16Be, Form::Utf8};
const char* name(Form f) { return f == Form::Utf16Le ? "UTF-16 LE" : f == Form::Utf16Be ? "UTF-16 BE" : "UTF-8"; }

const char Tail[] =
    "Y=0\r\nBACKCOLOR=0\r\nSTRCOLOR=65535\r\nMSGCOLOR=255\r\nTOP=1\r\nSIZE=2\r\nMODE=1\r\nSIGNAL=0\r\n"
    "SIGNALFILE=C:\\音\\時報.wav\r\nTRANSPARENT=3\r\nTASKTRAY=1\r\nHIDE=0\r\nEZAFILE=\r\n";
const char Foreign[] = "\r\n[メモ]\r\nX=999\r\n言葉=ソ表\r\n";

std::string userFile(const std::string& x, const std::string& message) {
    return "; 私の時計\r\n[GENERAL]\r\nX=" + x + "\r\n" + Tail + "EZAMSG=" + message + "\r\nGDIP=1\r\nALPHA=200\r\n" +
           Foreign;
}

ClockSettings readText(const std::string& text) {
    ClockSettings s;
    std::memset(&s, 0x5A, sizeof s);
    readSettingsText(text.data(), text.size(), s);
    return s;
}

std::string written(const std::string& text, const ClockSettings& s) {
    IniBuffer buffer;
    EXPECT_TRUE(iniAssign(buffer, text.data(), text.size()));
    EXPECT_TRUE(writeSettingsText(buffer, s));
    std::string out(buffer.data, buffer.size);
    iniRelease(buffer);
    return out;
}

TEST(UnicodeSettings, AMarkedFileIsReadInItsOwnEncoding) {
    for (Form f : Forms) {
        ClockSettings s = readText(saved(f, userFile("-20", "起きて")));
        EXPECT_EQ(s.x, -20) << name(f);
        EXPECT_EQ(s.backColor, 0u) << name(f);
        EXPECT_EQ(s.strColor, 65535u) << name(f);
        EXPECT_EQ(s.alpha, 200) << name(f);
        EXPECT_STREQ(s.ezaMsg, "\x8B\x4E\x82\xAB\x82\xC4") << name(f);
        EXPECT_STREQ(s.signalFile, "C:\\\x89\xB9\\\x8E\x9E\x95\xF1.wav") << name(f);
    }
}

TEST(UnicodeSettings, AMarkedFileIsWrittenBackInItsOwnEncodingInPlace) {
    for (Form f : Forms) {
        std::string file = saved(f, userFile("-20", "起きて"));
        ClockSettings s = readText(file);
        s.x = 7;
        std::strcpy(s.ezaMsg, "\x8E\x9E\x8A\xD4");  // 時間
        std::string once = written(file, s);
        EXPECT_EQ(once, saved(f, userFile("7", "時間"))) << name(f);
        EXPECT_EQ(written(once, s), once) << name(f);
    }
}

TEST(UnicodeSettings, AKeyMissingFromAMarkedFileIsAddedInItsEncoding) {
    for (Form f : Forms) {
        ClockSettings s = readText(saved(f, "[GENERAL]\r\nX=1\r\n"));
        std::strcpy(s.ezaMsg, "\x8E\x9E");  // 時
        std::string out = written(saved(f, "[GENERAL]\r\nX=1\r\n"), s);
        EXPECT_EQ(readText(out).x, 1) << name(f);
        EXPECT_STREQ(readText(out).ezaMsg, "\x8E\x9E") << name(f);
        EXPECT_EQ(out.compare(0, f == Form::Utf8 ? 3 : 2, saved(f, "")), 0) << name(f);
    }
}

// A value code page 932 has no code for takes the key's read default; its
// line stays as the user wrote it until the field is changed.
TEST(UnicodeSettings, AValueCodePage932CannotHoldKeepsItsLine) {
    struct Case {
        const char* what;
        const char* x;
        const char* message;
    };
    const Case cases[] = {
        {"an emoji in the message", "5", "起きて😀"},
        {"a character without a code", "5", "José"},
        {"a number with an emoji", "5😀", "ok"},
    };
    for (Form f : Forms) {
        for (const Case& c : cases) {
            std::string file = saved(f, userFile(c.x, c.message));
            ClockSettings s = readText(file);
            bool badX = std::strcmp(c.x, "5") != 0;
            EXPECT_EQ(s.x, badX ? 0 : 5) << name(f) << ", " << c.what;
            EXPECT_STREQ(s.ezaMsg, badX ? "ok" : "") << name(f) << ", " << c.what;
            EXPECT_EQ(written(file, s), file) << name(f) << ", " << c.what;
            // Once the user sets the field, the line holds the new value.
            s.x = 3;
            std::strcpy(s.ezaMsg, "new");
            EXPECT_EQ(written(file, s), saved(f, userFile("3", "new"))) << name(f) << ", " << c.what;
        }
    }
}

// Damaged marked files: a lone surrogate, an odd last byte, bytes that are
// no UTF-8. What is not ours stays byte for byte, and a second save changes
// nothing.
TEST(UnicodeSettings, DamagedMarkedTextOutsideOurKeysIsKept) {
    struct Case {
        const char* what;
        std::string file;
        std::string kept;
    };
    const std::string lone(";\0\x00\xD8\r\0\n\0", 8);
    const Case cases[] = {
        {"UTF-16 with a lone surrogate and an odd byte",
         saved(Form::Utf16Le, "[GENERAL]\r\nX=1\r\n[OTHER]\r\n") + lone + "A", lone + "A"},
        {"UTF-8 with bytes that are no UTF-8",
         "\xEF\xBB\xBF[GENERAL]\r\nX=1\r\n[\xE6\x97]\r\n;\xFF\xC3(\xE3\x81\r\nY=2\r\n",
         "[\xE6\x97]\r\n;\xFF\xC3(\xE3\x81\r\nY=2\r\n"},
    };
    for (const Case& c : cases) {
        ClockSettings s = readText(c.file);
        EXPECT_EQ(s.x, 1) << c.what;
        // A section name with a broken character still opens a section of
        // its own: its Y is not GENERAL's.
        EXPECT_EQ(s.y, 0) << c.what;
        std::string out = written(c.file, s);
        EXPECT_EQ(out.substr(out.size() - c.kept.size()), c.kept) << c.what;
        ClockSettings back = readText(out);
        EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0) << c.what;
        EXPECT_EQ(written(out, s), out) << c.what;
    }
}

TEST(UnicodeSettings, AFileWithoutAMarkIsCodePage932) {
    // UTF-8 without a mark is taken as code page 932 bytes, as ever.
    ClockSettings s = readText("[GENERAL]\r\nEZAMSG=\xE6\x99\x82\r\n");
    EXPECT_STREQ(s.ezaMsg, "\xE6\x99\x82");
}

TEST(IniEncoding, TellsTheEncodingByItsMark) {
    struct Case {
        std::string bytes;
        IniEncoding expected;
    };
    const Case cases[] = {
        {"\xFF\xFE[", IniEncoding::Utf16Le},
        {"\xFE\xFF", IniEncoding::Utf16Be},
        {"\xEF\xBB\xBF", IniEncoding::Utf8},
        {"\xEF\xBB", IniEncoding::Cp932},
        {"\xFF", IniEncoding::Cp932},
        {"[GENERAL]", IniEncoding::Cp932},
        {"", IniEncoding::Cp932},
        {"\x81\x40\xFF\xFE", IniEncoding::Cp932},
    };
    for (const Case& c : cases) EXPECT_EQ(detectIniEncoding(c.bytes.data(), c.bytes.size()), c.expected) << c.bytes;
}

TEST(IniEncoding, ConvertsValuesOnlyWhenCodePage932HoldsThemExactly) {
    struct Case {
        const char* utf8;
        const char* cp932;  // nullptr: not held
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"時間ｱ", "\x8E\x9E\x8A\xD4\xB1"},
        {"表ソ\\", "\x95\x5C\x83\x5C\\"},
        {"①", "\x87\x40"},
        {"😀", nullptr},
        {"é", nullptr},
        {"简", nullptr},
        {"\xC3", nullptr},          // cut short
        {"\xED\xA0\x80", nullptr},  // a lone surrogate
        {"\xC0\xAF", nullptr},      // an overlong form
    };
    for (const Case& c : cases) {
        char out[16];
        std::memset(out, 'Z', sizeof out);
        bool held = utf8ToCp932(c.utf8, std::strlen(c.utf8), out, sizeof out);
        EXPECT_EQ(held, c.cp932 != nullptr) << c.utf8;
        if (c.cp932) {
            EXPECT_STREQ(out, c.cp932) << c.utf8;
            char back[32];
            ASSERT_TRUE(cp932ToUtf8(c.cp932, std::strlen(c.cp932), back, sizeof back)) << c.utf8;
            EXPECT_STREQ(back, c.utf8);
        }
    }
    // A byte code page 932 gives no character is not turned into one.
    char back[8];
    EXPECT_FALSE(cp932ToUtf8("a\x81", 2, back, sizeof back));
    EXPECT_FALSE(cp932ToUtf8("\xA0", 1, back, sizeof back));
}

}  // namespace
