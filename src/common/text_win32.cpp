// Code page 932 to UTF-16 and back through the platform's own tables, with
// the program's rule for what a field can hold.
#include "common/text_win32.h"

#include <cstring>

#include "common/cp932_unicode.h"

namespace {

size_t textLength(const char* text, size_t capacity) {
    size_t length = 0;
    while (length < capacity && text[length] != '\0') ++length;
    return length;
}

// The bytes of the first `chars` characters of text[0, length).
size_t bytesOfChars(const char* text, size_t length, size_t chars) {
    size_t bytes = 0;
    for (size_t i = 0; i < chars && bytes < length; ++i) bytes += cp932CharLength(text, length, bytes);
    return bytes;
}

}  // namespace

size_t cp932ToWide(const char* text, size_t capacity, wchar_t* out, size_t outCount) {
    if (outCount == 0) return 0;
    out[0] = L'\0';
    if (text == nullptr) return 0;
    const size_t length = textLength(text, capacity);
    // Flags 0, not MB_ERR_INVALID_CHARS: a damaged byte in a file shows as
    // the stand-in, as an ANSI call showed it at code page 932, instead of
    // failing the whole text.
    size_t chars = 0, take = 0;  // as many whole characters as `out` has units
    while (take < length && chars < outCount - 1) {
        take += cp932CharLength(text, length, take);
        ++chars;
    }
    while (take > 0) {
        const int units = MultiByteToWideChar(ProgramCodePage, 0, text, static_cast<int>(take), out,
                                              static_cast<int>(outCount - 1));
        if (units > 0) {
            out[units] = L'\0';
            return static_cast<size_t>(units);
        }
        // Each character is one unit; should the platform ever give more,
        // the text goes one whole character shorter until it fits.
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        take = bytesOfChars(text, length, --chars);
    }
    out[0] = L'\0';
    return 0;
}

bool cp932MapsExactly(const char* text, size_t capacity) {
    if (text == nullptr) return true;
    const size_t length = textLength(text, capacity);
    if (length == 0) return true;
    return MultiByteToWideChar(ProgramCodePage, MB_ERR_INVALID_CHARS, text, static_cast<int>(length), nullptr, 0) > 0;
}

Cp932Fit wideToCp932(const wchar_t* text, char* out, size_t outSize, Cp932Cut cut) {
    if (outSize == 0) return Cp932Fit::TooLong;  // not even the terminator fits
    size_t length = 0;
    if (text != nullptr)
        while (length < WideTextRoom && text[length] != L'\0') ++length;
    // A text that filled the room may have been cut inside a surrogate pair:
    // that half is not the user's character, and lies beyond every field.
    if (length == WideTextRoom && IS_HIGH_SURROGATE(text[length - 1])) --length;

    char converted[2 * WideTextRoom];  // at most two bytes a unit
    BOOL usedDefault = FALSE;
    int bytes = 0;
    if (length > 0) {
        bytes = WideCharToMultiByte(ProgramCodePage, WC_NO_BEST_FIT_CHARS, text, static_cast<int>(length), converted,
                                    sizeof converted, nullptr, &usedDefault);
        if (bytes <= 0) return Cp932Fit::NotHeld;
    }
    const Cp932Verdict verdict =
        cp932Verdict(converted, static_cast<size_t>(bytes), usedDefault != FALSE, outSize - 1, cut);
    if (verdict.fit == Cp932Fit::Held || verdict.fit == Cp932Fit::Cut) {
        std::memcpy(out, converted, verdict.keep);
        out[verdict.keep] = '\0';
    }
    return verdict.fit;
}

Cp932Fit readWindowTextCp932(HWND window, char* out, size_t outSize, Cp932Cut cut) {
    wchar_t text[WideTextRoom + 1];
    if (GetWindowTextW(window, text, WideTextRoom + 1) <= 0) text[0] = L'\0';  // empty, or unreadable
    return wideToCp932(text, out, outSize, cut);
}

BOOL setWindowTextCp932(HWND window, const char* text, size_t capacity) {
    wchar_t wide[WideTextRoom + 1];
    cp932ToWide(text, capacity, wide, WideTextRoom + 1);
    return SetWindowTextW(window, wide);
}

// The exact conversions of common/cp932_unicode.h, for the files saved in
// Unicode.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");

bool cp932ToUtf16(const char* text, size_t length, char16_t* out, size_t outCount, size_t& written) {
    written = 0;
    if (length == 0) return true;
    const int units = MultiByteToWideChar(ProgramCodePage, MB_ERR_INVALID_CHARS, text, static_cast<int>(length),
                                          reinterpret_cast<wchar_t*>(out), static_cast<int>(outCount));
    if (units <= 0) return false;
    written = static_cast<size_t>(units);
    return true;
}

bool utf16ToCp932(const char16_t* text, size_t length, char* out, size_t outSize, size_t& written) {
    written = 0;
    if (length == 0) return true;
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(ProgramCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text),
                                          static_cast<int>(length), out, static_cast<int>(outSize), nullptr,
                                          &usedDefault);
    if (bytes <= 0 || usedDefault) return false;
    written = static_cast<size_t>(bytes);
    return true;
}
