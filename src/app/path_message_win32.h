// A message that names the clock's files, put together in UTF-16 for a
// message box: its code page 932 texts converted, each path as it is.
#pragma once
#include <windows.h>

#include <cstddef>

#include "app/save_failure.h"

// Room for any such message: its pieces whole and two paths of MAX_PATH.
enum : size_t {
    PathMessageRoom = (PathMessagePathLimit + 1) * PathMessagePieceSize + PathMessagePathLimit * MAX_PATH
};

// `message` with the settings file's path and the alarm file's path put in
// where it names them, into `out` of `outCount` units, always terminated (a
// shorter `out` cuts it). Returns the units written.
size_t composePathMessage(const PathMessage& message, const wchar_t* settingsPath, const wchar_t* alarmsPath,
                          wchar_t* out, size_t outCount);
