// The program's code page 932 texts at the platform's UTF-16 boundary: the
// one place that calls MultiByteToWideChar and WideCharToMultiByte, always
// with code page 932 and never the system's, so that the clock's texts and
// files mean the same on a Japanese, an English or a UTF-8 Windows.
#pragma once
#include <windows.h>

#include <cstddef>

#include "common/cp932.h"

// The code page of every text the program holds, whatever the system's.
enum : UINT { ProgramCodePage = 932 };

// UTF-16 units of a platform text that are looked at: well beyond any field
// of the program, so that a field's cut is always the program's own.
enum : size_t { WideTextRoom = 1024 };

// `text` (up to its terminator, at most `capacity` bytes read) as UTF-16 in
// `out` of `outCount` units, always terminated. It shows as the system showed
// it at code page 932: a byte that stands for no character (a lone lead
// byte, a code that is not assigned) becomes the stand-in "・" (U+30FB), and
// the rest of the text is kept. One code page 932 character is one UTF-16
// unit, so `capacity` + 1 units hold any field; a shorter `out` cuts the text
// at a whole character. Returns the units written, without the terminator.
size_t cp932ToWide(const char* text, size_t capacity, wchar_t* out, size_t outCount);

// Whether every byte of `text` (as above) maps to a character of its own, so
// that the text shows with no stand-in.
bool cp932MapsExactly(const char* text, size_t capacity);

// The UTF-16 `text` (up to its terminator, at most WideTextRoom units looked
// at) in code page 932, in `out` of `outSize` bytes, under the rule of
// cp932Verdict (common/cp932.h) with the limit `outSize` - 1. `out` is
// written, terminated, only when the verdict is Held or Cut; a text that is
// refused leaves it as it was. Never a best-fit look-alike ("e" for "é",
// "\" for "¥"): a character without a code of its own is NotHeld.
Cp932Fit wideToCp932(const wchar_t* text, char* out, size_t outSize, Cp932Cut cut);

// A window's text (an edit box, a control) into a code page 932 field, by
// wideToCp932; the field is left as it was when the text is refused.
Cp932Fit readWindowTextCp932(HWND window, char* out, size_t outSize, Cp932Cut cut);

// Sets a window's text from a code page 932 text (up to its terminator, at
// most `capacity` bytes read). Returns what SetWindowTextW returns.
BOOL setWindowTextCp932(HWND window, const char* text, size_t capacity);

// A code page 932 text as a terminated UTF-16 copy of N units, for a wide
// call: `WideText<64> tip(text, sizeof text); ... tip.text ...`.
template <size_t N>
struct WideText {
    static_assert(N > 0, "room for the terminator");
    wchar_t text[N];
    size_t length;
    WideText(const char* cp932, size_t capacity) : length(cp932ToWide(cp932, capacity, text, N)) {}
};
