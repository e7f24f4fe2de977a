// Code page 932 at the platform's UTF-16 boundary, through the platform's own
// tables: the same results whatever the system's code page (this suite also
// runs in prefixes at code page 1252 and 65001).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/cp932_cases.h"
#include "common/text_win32.h"

namespace {

using cp932cases::TextCase;
using cp932cases::textCases;

// wchar_t is 16 bits on Windows, so the cast changes the type and not the units. The copy runs to
// the terminator, so the buffer must have one.
std::u16string u16(const wchar_t* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }
// Returns the same memory under another type: the pointer is good only as long as the text passed
// in.
const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// The shown text and exactness are checked apart, because the text alone does not tell. 85 40
// shows as U+30FB, a real character, yet is not exact, and 80 A0 FD is not exact although its
// bytes come back unchanged.
TEST(Cp932Text, ShownAsTheSystemShowedItAtCodePage932) {
    for (const TextCase& c : textCases) {
        wchar_t out[32];
        const size_t units = cp932ToWide(c.bytes, c.length, out, 32);
        EXPECT_EQ(u16(out), std::u16string(c.shown)) << c.what;
        EXPECT_EQ(units, std::char_traits<char16_t>::length(c.shown)) << c.what;
        EXPECT_EQ(cp932MapsExactly(c.bytes, c.length), c.exact) << c.what;
    }
}

TEST(Cp932Text, StoredBackAsWindowsWritesIt) {
    for (const TextCase& c : textCases) {
        char field[64];
        std::memset(field, 'x', sizeof field);
        EXPECT_EQ(wideToCp932(wide(c.shown), field, sizeof field, Cp932Cut::WholeCharacters), Cp932Fit::Held)
            << c.what;
        EXPECT_EQ(std::string(field), std::string(c.storedBack, c.storedBackLength)) << c.what;
    }
}

// The program's scan and the platform agree on every pair of bytes: a pair
// the scan takes for one character is one UTF-16 unit, any other two.
TEST(Cp932Text, ThePlatformReadsEveryPairAsTheScanDoes) {
    int wrong = 0;
    // Starts at 1, as does the second byte, so no pair holds a terminator.
    for (int first = 1; first < 256; ++first) {
        for (int second = 1; second < 256; ++second) {
            const char pair[2] = {static_cast<char>(first), static_cast<char>(second)};
            wchar_t out[4];
            const int units = MultiByteToWideChar(932, 0, pair, 2, out, 4);
            // 81 20 is one character to the scan and must give one unit; B1 5C is katakana and a
            // backslash and must give two.
            const int expected = cp932CharLength(pair, 2, 0) == 2 ? 1 : 2;
            // Counts every mismatch but describes only the first five, so a wrong table does not
            // flood the log with thousands of lines.
            if (units != expected && ++wrong <= 5)
                ADD_FAILURE() << std::hex << first << " " << second << ": " << units << " units";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Cp932Text, CutToTheWideRoomAtWholeCharacters) {
    const char tea[] = "\x82\xA8\x92\x83\x82\xCC\x8E\x9E\x8A\xD4";  // お茶の時間
    wchar_t out[3];
    // Room for three units is two characters and the terminator. sizeof tea counts the literal's
    // terminator too, and the conversion must stop there.
    EXPECT_EQ(cp932ToWide(tea, sizeof tea, out, 3), 2u);
    EXPECT_EQ(u16(out), u"\u304A\u8336");

    // A field without a terminator is read to its end and no further.
    const char field[4] = {'a', '\x95', '\x5C', 'b'};
    wchar_t all[8];
    // Four bytes, three units: 95 5C is one character, and the b after it is the last byte that
    // may be read.
    EXPECT_EQ(cp932ToWide(field, sizeof field, all, 8), 3u);
    EXPECT_EQ(u16(all), u"a\u8868b");
    EXPECT_EQ(cp932ToWide(field, 2, all, 8), 2u);  // its lone lead byte at the end
    EXPECT_EQ(u16(all), u"a\u30FB");

    // The same cut through the holder: four units of room keep three characters and a terminator.
    WideText<4> copy(tea, sizeof tea);
    EXPECT_EQ(copy.length, 3u);
    EXPECT_EQ(u16(copy.text), u"\u304A\u8336\u306E");
}

// A character without a code refuses the whole text, and a refusal leaves the field as it was.
// Look-alikes must not slip in: a yen sign stored as a backslash would change where a path splits.
// A text that is merely too long is cut or refused by its Cp932Cut.
TEST(Cp932Text, WhatTypedTextComesTo) {
    const std::u16string a62(62, u'a');
    const std::u16string p260(260, u'p');
    struct Case {
        const char* what;
        std::u16string typed;
        // Counts the terminator: 259 bytes fill a field of 260, and 260 are too long. In a field
        // of 64, 62 letters leave one byte free, so the two-byte 表 is dropped whole.
        size_t fieldSize;
        Cp932Cut cut;
        Cp932Fit fit;
        std::string stored;  // the field afterwards; "untouched" when refused
    } cases[] = {
        {"Japanese", u"\u304A\u8336\u306E\u6642\u9593", 64, Cp932Cut::WholeCharacters, Cp932Fit::Held,
         "\x82\xA8\x92\x83\x82\xCC\x8E\x9E\x8A\xD4"},
        {"a question mark", u"\u4F55?", 64, Cp932Cut::WholeCharacters, Cp932Fit::Held, "\x89\xBD?"},
        {"fullwidth tilde", u"\uFF5E", 64, Cp932Cut::WholeCharacters, Cp932Fit::Held, "\x81\x60"},
        {"user-defined", u"\uE000", 64, Cp932Cut::WholeCharacters, Cp932Fit::Held, "\xF0\x40"},
        {"é, not its look-alike e", u"Caf\u00E9", 64, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, "untouched"},
        {"¥, not its look-alike backslash", u"C:\\\u00A5\\a.wav", 260, Cp932Cut::Never, Cp932Fit::NotHeld,
         "untouched"},
        {"wave dash, which has no code", u"\u301C", 64, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, "untouched"},
        {"简体", u"\u7B80\u4F53", 64, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, "untouched"},
        {"an emoji", u"a\U0001F600", 64, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, "untouched"},
        {"a lone surrogate", u"a\xD83D", 64, Cp932Cut::WholeCharacters, Cp932Fit::NotHeld, "untouched"},
        {"a message cut before a character", a62 + u"\u8868", 64, Cp932Cut::WholeCharacters, Cp932Fit::Cut,
         std::string(62, 'a')},
        {"a path too long", p260, 260, Cp932Cut::Never, Cp932Fit::TooLong, "untouched"},
        {"a path that fills its field", p260.substr(1), 260, Cp932Cut::Never, Cp932Fit::Held, std::string(259, 'p')},
        {"nothing", u"", 64, Cp932Cut::WholeCharacters, Cp932Fit::Held, ""},
    };
    for (const Case& c : cases) {
        // As large as the largest fieldSize in the table; a row with a larger one would let the
        // conversion write past it.
        char field[260];
        std::strcpy(field, "untouched");
        EXPECT_EQ(wideToCp932(wide(c.typed.c_str()), field, c.fieldSize, c.cut), c.fit) << c.what;
        EXPECT_EQ(std::string(field), c.stored) << c.what;
    }
}

// A text longer than the room is looked at up to the room; a surrogate pair
// cut there is no character of the text's.
TEST(Cp932Text, APairCutAtTheRoomIsNotRefused) {
    // The high half of the pair is unit number WideTextRoom and the low half the one after, so a
    // look at that many units never sees the pair whole. A lone surrogate within the room is
    // refused, as the table above shows; this one must end as a plain cut, to 63 letters in a
    // field of 64.
    std::u16string typed(WideTextRoom - 1, u'a');
    typed += u"\U0001F600";
    char field[64];
    EXPECT_EQ(wideToCp932(wide(typed.c_str()), field, sizeof field, Cp932Cut::WholeCharacters), Cp932Fit::Cut);
    EXPECT_EQ(std::string(field), std::string(63, 'a'));
}

// The round trip through a real control made with the wide calls, so its text does not pass
// through the system's code page. Without WS_VISIBLE the window never appears on the screen.
TEST(Cp932Text, AnEditBoxKeepsWhatWasTyped) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const char tea[64] = "\x82\xA8\x92\x83\x82\xCC\x8E\x9E\x8A\xD4";  // お茶の時間, as in a message field
    EXPECT_TRUE(setWindowTextCp932(edit, tea, sizeof tea));
    wchar_t shown[32];
    GetWindowTextW(edit, shown, 32);
    EXPECT_EQ(u16(shown), u"\u304A\u8336\u306E\u6642\u9593");

    char field[64];
    EXPECT_EQ(readWindowTextCp932(edit, field, sizeof field, Cp932Cut::WholeCharacters), Cp932Fit::Held);
    EXPECT_STREQ(field, tea);

    // Set past the helper, since é has no code in 932 and could not come from a stored field. The
    // read must refuse it and leave the tea text from the read before.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Caf\u00E9"));
    EXPECT_EQ(readWindowTextCp932(edit, field, sizeof field, Cp932Cut::WholeCharacters), Cp932Fit::NotHeld);
    EXPECT_STREQ(field, tea);
    DestroyWindow(edit);
}

}  // namespace
