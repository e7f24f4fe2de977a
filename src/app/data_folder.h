// Where the clock keeps its two files when its exe's folder refuses them, as
// Windows' virtual store once did for it: a folder of its own under
// "%LOCALAPPDATA%\Mirvane\", one per exe folder, named after that folder's
// path; which copy of each file is taken; and the virtual store's own folder,
// where a clock run without a manifest left the user's files.
#pragma once
#include <cstddef>

// The exe's folder (its drive and folders, as dataPathBeside takes them from
// the exe's path) mirrored under `localData` (the clock's folder, ending in a
// backslash), ending in a backslash, into `out` of `outCount` units. The drive
// becomes a folder of its letter and a network path one named "UNC":
// "C:\Program Files (x86)\Mirvane\" gives "<localData>C\Program Files
// (x86)\Mirvane\", "\\server\share\x\" gives "<localData>UNC\server\share\x\";
// "\\?\C:\..." and "\\?\UNC\..." as their short forms; '/' is taken as '\'.
// False, with `out` empty, for a folder that is no whole path (no drive, or
// no server and share), one with an empty piece, a piece "." or "..", one
// ending in a dot or a space (which no folder keeps) or one holding a
// character no file name may hold, and a result that does not fit: the
// folder always lies inside `localData`.
bool movedDataFolder(const wchar_t* localData, const wchar_t* exeFolder, size_t exeFolderLength, wchar_t* out,
                     size_t outCount);

// Where Windows' virtual store kept that folder's files for a program that
// ran without a manifest: "VirtualStore\" and the folder without its drive,
// in the folder that holds `localData` ("%LOCALAPPDATA%\VirtualStore\Program
// Files (x86)\Mirvane\"). Only for a folder on a drive (the store mirrors no
// network path); false, with `out` empty, otherwise and as above.
bool virtualStoreFolder(const wchar_t* localData, const wchar_t* exeFolder, size_t exeFolderLength, wchar_t* out,
                        size_t outCount);

// Which files exist where, at a start that has not moved them yet.
struct DataFilesFound {
    bool movedSettings, movedAlarms;  // in the moved folder
    bool storeSettings, storeAlarms;  // in the virtual store's folder
};

enum class DataPlace {
    Moved,            // the moved folder: read and written there
    TakeFromStore,    // the virtual store holds copies: taken over when the exe's folder refuses a new file
    BesideExe,        // beside the exe, until a save finds its folder refusing
};

// The moved folder is the files' place as long as either of its files is
// there (a missing one is taken from beside the exe again, or made there),
// even when the exe's folder takes files again; otherwise the virtual store's copies come before
// the stale ones beside the exe, which the store's program never saw written.
DataPlace dataPlaceAtStart(const DataFilesFound& found);

enum class MoveSource { None, Store, Beside };

// What each file of the move is copied from: the virtual store's copy when
// the move takes them over and it holds one, else the file beside the exe
// when there is one, else nothing (the clock makes the file there).
MoveSource moveSource(bool fromStore, bool inStore, bool besideExists);
