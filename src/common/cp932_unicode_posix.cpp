// Code page 932 conversions on POSIX systems (the host build), by iconv.
#ifndef _WIN32
#include <iconv.h>

#include <cerrno>

#include "common/cp932_unicode.h"

namespace {

// One conversion of the whole text; any character iconv cannot map exactly
// fails it, since no //TRANSLIT is asked for.
bool convert(const char* to, const char* from, const char* in, size_t inBytes, char* out, size_t outBytes,
             size_t& produced) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t left = outBytes;
    bool ok = iconv(cd, &src, &inBytes, &dst, &left) != static_cast<size_t>(-1) && inBytes == 0;
    ok = ok && iconv(cd, nullptr, nullptr, &dst, &left) != static_cast<size_t>(-1);
    iconv_close(cd);
    produced = outBytes - left;
    return ok;
}

}  // namespace

bool cp932ToUtf16(const char* text, size_t length, char16_t* out, size_t outCount, size_t& written) {
    size_t bytes = 0;
    if (!convert("UTF-16LE", "CP932", text, length, reinterpret_cast<char*>(out), outCount * 2, bytes)) return false;
    written = bytes / 2;
    return true;
}

bool utf16ToCp932(const char16_t* text, size_t length, char* out, size_t outSize, size_t& written) {
    return convert("CP932", "UTF-16LE", reinterpret_cast<const char*>(text), length * 2, out, outSize, written);
}
#endif
