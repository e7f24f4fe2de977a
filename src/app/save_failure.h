// The message of a deliberate save that could not write its file: what was
// not saved, the file's full path, and what the user can do about it; and
// the question at 終了 when changes still cannot be written; and the notice
// of the files' move out of a folder the user may not write.
#pragma once
#include <cstddef>

#include "store/save_cause.h"

enum class SavedFile { Settings, Alarms };

// A message that names files by their full paths, in pieces: the texts are
// code page 932, and a file's path goes between each two of them as the
// platform holds it, since a path may hold characters code page 932 has no
// code for (a user folder "José"). Each path stands on a line of its own.
enum { PathMessagePathLimit = 2, PathMessagePieceSize = 512 };
struct PathMessage {
    int paths;                                 // the files named, 0 to PathMessagePathLimit
    SavedFile pathOf[PathMessagePathLimit];    // whose path goes in at each place
    char pieces[PathMessagePathLimit + 1][PathMessagePieceSize];  // before, between and after the paths
};

// What was not saved, the file's path, the advice that fits the cause (close
// the other program, free space on the disk, clear the read-only mark, move
// the clock to a folder the user can write to, or, for a file too large to
// read, its size and that the clock leaves it as it is), and that the
// changes are kept meanwhile.
void saveFailureMessage(SavedFile file, const SaveFailure& failure, PathMessage& out);

// Names each file whose changes could not be written (settings first) and
// asks whether to end without them; says that No keeps the clock running
// with them.
void exitQuestionMessage(bool settingsWait, bool alarmsWait, PathMessage& out);

// Says that the folder of Mirvane.exe takes no files, so that both files are
// kept in the folder named from now on, each named by its path there
// (settings first); that the files beside Mirvane.exe are left as they were
// and no longer used.
void movedFilesMessage(PathMessage& out);
