// The tests' texts at the platform's UTF-16 boundary. A test's literals are
// code page 932, as the program's texts are (the _ja files are compiled so);
// these turn them into UTF-16 and back through code page 932 itself, never
// through the system's code page, so that a test means the same at 932,
// 1252 and 65001 and speaks to the platform with W calls only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// A code page 932 text in UTF-16; a byte that stands for no character shows
// as the platform shows it ("・").
inline std::wstring toWide(const std::string& cp932) {
    if (cp932.empty()) return std::wstring();
    const int units = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), &wide[0], units);
    return wide;
}
inline std::wstring toWide(const char* cp932) { return toWide(std::string(cp932 ? cp932 : "")); }

// A UTF-16 text in code page 932. A character 932 has no code for comes out
// as "?", never as a look-alike ("e" for "é"), so it never matches the
// Japanese a test expects.
inline std::string toCp932(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const int bytes = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), &text[0], bytes,
                        nullptr, nullptr);
    return text;
}

// Whether code page 932 holds every character of `wide`.
inline bool cp932Holds(const std::wstring& wide) { return toWide(toCp932(wide)) == wide; }

// An environment variable as the platform holds it (UTF-16); empty when unset.
inline std::wstring environmentValue(const wchar_t* name) {
    const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0) return std::wstring();
    std::vector<wchar_t> value(needed);
    const DWORD got = GetEnvironmentVariableW(name, value.data(), needed);
    return got > 0 && got < needed ? std::wstring(value.data(), got) : std::wstring();
}

}  // namespace testsupport
