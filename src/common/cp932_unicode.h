// Code page 932 to and from UTF-16, exactly or not at all: the platform's own
// tables on Windows (common/text_win32.cpp), iconv's CP932 on the host
// (cp932_unicode_posix.cpp), where only the tests and fuzzers run.
#pragma once
#include <cstddef>

// The UTF-16 of text[0, length) in out[0, outCount), its unit count in
// `written`. False, with `out` undefined, when a byte stands for no character
// (a lone lead byte, a code with nothing assigned) or the text does not fit.
bool cp932ToUtf16(const char* text, size_t length, char16_t* out, size_t outCount, size_t& written);

// The code page 932 bytes of text[0, length) in out[0, outSize), their count
// in `written`. False when a character has no code of its own (never a
// best-fit look-alike, never the default "?") or the text does not fit.
bool utf16ToCp932(const char16_t* text, size_t length, char* out, size_t outSize, size_t& written);
