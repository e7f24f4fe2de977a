// Paths in UTF-16, as the platform holds them: where a path's folder ends,
// and paths joined from pieces. The exe's folder and the system's folders may
// hold any character (a user folder "José", "简体"), so the paths the clock
// builds itself stay wide from the platform's answer to the platform's call.
// In UTF-16 a backslash is never part of another character: no scan steps
// over anything.
#pragma once
#include <cstddef>

// The units of `path` before its terminator, at most `capacity`.
size_t wideLength(const wchar_t* path, size_t capacity);

// Where the drive and folders of path[0, length) end: just past the last '\'
// or '/', else past "X:" when the second unit is a colon, else 0. The same
// split as splitPath's `dirEnd` (common/cp932.h).
size_t wideFolderEnd(const wchar_t* path, size_t length);

// One piece of a joined path.
struct WidePiece {
    const wchar_t* text;
    size_t length;
};
// A terminated text as a piece (a null text is empty).
WidePiece widePiece(const wchar_t* text);

// The pieces one after another in `out` of `outCount` units, terminated.
// False, with `out` empty, when they do not fit: a cut path names some
// other file.
bool wideJoin(wchar_t* out, size_t outCount, const WidePiece* pieces, size_t count);
