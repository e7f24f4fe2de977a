// Where the clock keeps its two files: beside its own executable.
#pragma once
#include <cstddef>

constexpr size_t AppPathSize = 260;

// The executable's drive and folder (trailing backslash kept) followed by
// `fileName`, into `out` of `outCount` units: "%s%s<name>", drive first. The
// paths are UTF-16, as GetModuleFileNameW gives the exe's: its folder may
// hold characters that code page 932 has no code for. At most `capacity`
// units of `modulePath` are read. Returns false, with `out` empty, when the
// result would not fit: a cut path would name some other file.
bool dataPathBeside(const wchar_t* modulePath, size_t capacity, const wchar_t* fileName, wchar_t* out,
                    size_t outCount);
