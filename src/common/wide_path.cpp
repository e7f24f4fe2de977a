// Folder ends and joins of UTF-16 paths.
#include "common/wide_path.h"

#include <cstring>

size_t wideLength(const wchar_t* path, size_t capacity) {
    size_t length = 0;
    if (path)
        while (length < capacity && path[length] != L'\0') ++length;
    return length;
}

// Scans from the back, so the result is a length that keeps the trailing separator: "C:\a\b.exe"
// of 10 units gives 5.
size_t wideFolderEnd(const wchar_t* path, size_t length) {
    for (size_t i = length; i > 0; --i)
        if (path[i - 1] == L'\\' || path[i - 1] == L'/') return i;
    return length >= 2 && path[1] == L':' ? 2 : 0;
}

WidePiece widePiece(const wchar_t* text) {
    size_t length = 0;
    if (text)
        while (text[length] != L'\0') ++length;
    return WidePiece{text, length};
}

bool wideJoin(wchar_t* out, size_t outCount, const WidePiece* pieces, size_t count) {
    if (outCount == 0) return false;
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        // `used` stays below `outCount`, so the subtraction cannot wrap, and `>=` keeps one unit
        // for the terminator: 4 units take "abc" but refuse "abcd".
        if (pieces[i].length >= outCount - used) {
            out[0] = L'\0';
            return false;
        }
        // An empty piece may carry a null pointer, which must not reach memcpy.
        if (pieces[i].length > 0) std::memcpy(out + used, pieces[i].text, pieces[i].length * sizeof(wchar_t));
        used += pieces[i].length;
    }
    out[used] = L'\0';
    return true;
}
