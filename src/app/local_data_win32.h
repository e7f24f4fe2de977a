// The clock's own folder in the user's local application data,
// "%LOCALAPPDATA%\Mirvane\": what the clock keeps for the user outside its
// exe's folder (its files when that folder refuses them, and what a close
// that could not save left behind) lives under it.
#pragma once
#include <cstddef>

// The folder's path with its trailing backslash, into `out` of `outCount`
// units. False, with `out` empty, when the platform names no such folder
// or the path does not fit.
bool localDataFolder(wchar_t* out, size_t outCount);

// The same folder, made when it is not there yet (its parents too). False
// when it cannot be made.
bool makeLocalDataFolder(wchar_t* out, size_t outCount);

// The folder at `path` (a full path), made with its parents when missing.
// True when it is there as a folder.
bool makeFolder(const wchar_t* path);
