// Where the clock keeps its two files: beside its own executable.
#pragma once
#include <cstddef>

constexpr size_t AppPathSize = 260;

// Formats the executable's drive and folder (trailing backslash kept)
// followed by `fileName` into `out`, "%s%s<name>" drive first. At most
// `capacity` bytes of `modulePath` are read. Returns false, with `out` empty,
// when the result would not fit: a cut path would name some other file.
bool dataPathBeside(const char* modulePath, size_t capacity, const char* fileName, char* out, size_t outSize);
