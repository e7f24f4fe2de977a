// The move of the clock's two files out of an exe folder that refuses them
// into their own folder under "%LOCALAPPDATA%\Mirvane\", the paths switched
// with them, and the user's one notice of it. The rules are app/data_folder.h.
#pragma once
#include <windows.h>

// At start-up, once the paths beside the exe are built and before either
// file is read: the moved folder's paths when its files are there (one
// missing there is copied from beside the exe first); the
// virtual store's copies taken over when it holds some for the exe's folder
// and that folder refuses a new file. A move not told yet is told at the
// first tick.
void placeDataFiles();

// After a save of either file failed: when the exe's folder refused the
// temporary file (not a held file, not a full disk), both files move to
// their own folder and the paths with them, silently. True when they moved,
// so that the save is made again there. A move that cannot be made whole
// leaves the files and paths as they were.
bool moveDataFilesAfterRefusal();

// The notice of a move, once, when one is due and no dialog or message box
// of the clock is open: after the tick or the dialog whose save moved the
// files. A final save never shows it: the next start does.
void tellOfDataFileMove(HWND window);
