// The message of a deliberate save that could not write its file: what was
// not saved, the file's full path, and what the user can do about it; and
// the question at 終了 when changes still cannot be written.
#pragma once
#include <cstddef>

enum class SavedFile { Settings, Alarms };

// Writes the message into `out` (always terminated; a path too long for the
// room is cut at a whole character).
void formatSaveFailure(char* out, size_t outSize, SavedFile file, const char* path, bool heldByAnotherProgram);

// Room enough for the message with any path the clock can have.
enum { SaveFailureTextSize = 768 };

// Names each file whose changes could not be written (a null path leaves
// that file out) and asks whether to end without them; says that No keeps
// the clock running with them.
void formatExitQuestion(char* out, size_t outSize, const char* settingsPath, const char* alarmsPath);

// Room enough for the question with both files at the longest paths.
enum { ExitQuestionTextSize = 1024 };
