// The message of a deliberate save that could not write its file: what was
// not saved, the file's full path, and what the user can do about it.
#pragma once
#include <cstddef>

enum class SavedFile { Settings, Alarms };

// Writes the message into `out` (always terminated; a path too long for the
// room is cut at a whole character).
void formatSaveFailure(char* out, size_t outSize, SavedFile file, const char* path, bool heldByAnotherProgram);

// Room enough for the message with any path the clock can have.
enum { SaveFailureTextSize = 768 };
