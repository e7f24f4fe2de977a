// Code page 932 conversions on Windows, by the platform's own tables.
#include <windows.h>

#include "store/cp932_unicode.h"

// Converts between code page 932 and UTF-16 with the Windows calls, refusing text that has no
// exact counterpart. The equal unit sizes let char16_t buffers pass as wchar_t.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 units");

bool cp932ToUtf16(const char* text, size_t length, char16_t* out, size_t outCount, size_t& written) {
    written = 0;
    // The Windows calls fail on a zero length, so empty text succeeds here.
    if (length == 0) return true;
    const int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text, static_cast<int>(length),
                                          reinterpret_cast<wchar_t*>(out), static_cast<int>(outCount));
    if (units <= 0) return false;
    written = static_cast<size_t>(units);
    return true;
}

bool utf16ToCp932(const char16_t* text, size_t length, char* out, size_t outSize, size_t& written) {
    written = 0;
    if (length == 0) return true;
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text),
                                          static_cast<int>(length), out, static_cast<int>(outSize), nullptr,
                                          &usedDefault);
    // usedDefault reports a character that code page 932 lacks; a buffer too small gives 0 bytes.
    if (bytes <= 0 || usedDefault) return false;
    written = static_cast<size_t>(bytes);
    return true;
}
