// Code page 932 texts and what each of them is: where its characters begin
// (the program's own scan, tested on the host) and what the platform makes
// of it (UTF-16 and back, tested under Wine at each system code page). One
// table for both, so the scan and the platform's mapping cannot drift apart.
#pragma once
#include <cstddef>

namespace cp932cases {

struct TextCase {
    const char* what;
    const char* bytes;
    size_t length;             // bytes of the text, without a terminator
    const char* charLengths;   // the bytes of each character in turn, "2" or "1"
    bool whole;                // every lead byte followed by a trail byte
    const char16_t* shown;     // MultiByteToWideChar(932, 0)
    bool exact;                // every byte maps to a character of its own
    const char* storedBack;    // `shown` through WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS)
    size_t storedBackLength;
};

#define CP932_BYTES(s) s, sizeof(s) - 1

// clang-format off
inline const TextCase textCases[] = {
    {"ASCII with a backslash", CP932_BYTES("a\\b"), "111", true, u"a\\b", true, CP932_BYTES("a\\b")},
    // The four ends of the two lead-byte ranges 81-9F and E0-FC.
    {"lead 81: ideographic space", CP932_BYTES("\x81\x40"), "2", true, u"\u3000", true, CP932_BYTES("\x81\x40")},
    {"lead 9F: last of 81-9F", CP932_BYTES("\x9F\xFC"), "2", true, u"\u6ECC", true, CP932_BYTES("\x9F\xFC")},
    {"lead E0: first of E0-FC", CP932_BYTES("\xE0\x40"), "2", true, u"\u6F3E", true, CP932_BYTES("\xE0\x40")},
    {"lead EA: last JIS X 0208 kanji", CP932_BYTES("\xEA\xA4"), "2", true, u"\u7199", true, CP932_BYTES("\xEA\xA4")},
    {"lead FC: last IBM extension", CP932_BYTES("\xFC\x4B"), "2", true, u"\u9ED1", true, CP932_BYTES("\xFC\x4B")},
    // Trail byte 5C is a backslash only outside a character.
    {"表 then a backslash", CP932_BYTES("\x95\x5C\x5C"), "21", true, u"\u8868\\", true, CP932_BYTES("\x95\x5C\x5C")},
    {"ソ", CP932_BYTES("\x83\x5C"), "2", true, u"\u30BD", true, CP932_BYTES("\x83\x5C")},
    {"お茶の時間", CP932_BYTES("\x82\xA8\x92\x83\x82\xCC\x8E\x9E\x8A\xD4"), "22222", true,
     u"\u304A\u8336\u306E\u6642\u9593", true, CP932_BYTES("\x82\xA8\x92\x83\x82\xCC\x8E\x9E\x8A\xD4")},
    // Half-width katakana A1-DF are single bytes: the 5C after one is a backslash.
    {"half-width ｱﾟ｡", CP932_BYTES("\xB1\xDF\xA1"), "111", true, u"\uFF71\uFF9F\uFF61", true,
     CP932_BYTES("\xB1\xDF\xA1")},
    {"half-width ｱ then a backslash", CP932_BYTES("\xB1\x5C"), "11", true, u"\uFF71\\", true, CP932_BYTES("\xB1\x5C")},
    // Single bytes beside the lead ranges: 80, A0 and FD map to characters of
    // their own (U+0080 and private use), and come back as they were.
    {"singles 80 A0 FD", CP932_BYTES("\x80\xA0\xFD"), "111", true, u"\u0080\uF8F0\uF8F1", false,
     CP932_BYTES("\x80\xA0\xFD")},
    // User-defined characters F040-F9FC are private use, and held.
    {"user-defined F040 and F9FC", CP932_BYTES("\xF0\x40\xF9\xFC"), "22", true, u"\uE000\uE757", true,
     CP932_BYTES("\xF0\x40\xF9\xFC")},
    // Codes of two well-formed bytes that name no character show the stand-in ・.
    {"unassigned 85 40", CP932_BYTES("\x85\x40"), "2", true, u"\u30FB", false, CP932_BYTES("\x81\x45")},
    {"unassigned EB 40", CP932_BYTES("\xEB\x40"), "2", true, u"\u30FB", false, CP932_BYTES("\x81\x45")},
    // A lead byte takes the byte after it, even one that cannot follow it.
    {"lead before a space", CP932_BYTES("\x81\x20"), "2", false, u"\u30FB", false, CP932_BYTES("\x81\x45")},
    {"lead before a dot", CP932_BYTES("x\x81.wav"), "12111", false, u"x\u30FBwav", false, CP932_BYTES("x\x81\x45wav")},
    // A text cut after a lead byte: the lone lead byte is a stand-in of its own.
    {"lone lead byte at the end", CP932_BYTES("ab\x95"), "111", false, u"ab\u30FB", false, CP932_BYTES("ab\x81\x45")},
    // The same character under two codes comes back under the one Windows writes.
    {"NEC 8790 is ≒ of 81E0", CP932_BYTES("\x87\x90"), "2", true, u"\u2252", true, CP932_BYTES("\x81\xE0")},
    {"NEC-selected ED40 is 纊 of FA5C", CP932_BYTES("\xED\x40"), "2", true, u"\u7E8A", true, CP932_BYTES("\xFA\x5C")},
};
// clang-format on

#undef CP932_BYTES

}  // namespace cp932cases
