// The store's few raw file operations. The platform part (read a file, tell
// a missing file from an unreadable one, replace a file in one step) has a
// POSIX and a Win32 implementation; the rules around it are platform-free.
#pragma once
#include <cstddef>

// A path as the platform takes it. On Windows it is UTF-16 from
// GetModuleFileNameW on, since the clock's folder may hold characters that
// code page 932 has no code for (a user folder "José"); on the host it is
// the bytes of a POSIX path.
#ifdef _WIN32
typedef wchar_t PathChar;
#else
typedef char PathChar;
#endif

enum class FileStatus { Ok, Missing, Unreadable };

// Bytes read from a file; `data` is malloc'd (null when empty).
struct FileBytes {
    char* data;
    size_t size;
    bool longer;  // the file holds more than the limit that was read
    unsigned long long fileSize = 0;  // the whole file's size, as its folder gives it
};

// --- the platform part ----------------------------------------------------

// Reads at most `limit` bytes from the start of the file. Missing: there is
// no such file (or folder). Unreadable: it exists but cannot be opened or
// read (locked, access refused, a folder, a read error, out of memory).
FileStatus readFileBytes(const PathChar* path, size_t limit, FileBytes& out);

// Writes `size` bytes to a temporary file beside `path`, flushes it to the
// disk and puts it in the place of `path` in one step, so that `path` holds
// either its old or its new bytes at every moment. False when any step
// failed; the old file is then as it was and the temporary file is gone.
bool replaceFileBytes(const PathChar* path, const char* data, size_t size);

// Deletes the temporary file a replacement of `path` leaves when the program
// is ended in the middle of it (killed, the power cut): it is never the file,
// and only one program writes the file at a time, so none is being written.
void removeLeftoverTemporary(const PathChar* path);

void pauseMilliseconds(unsigned milliseconds);

// Whether the file exists but another program holds it open so that it
// cannot be replaced: without sharing its deletion, whatever else it shares
// (so closing that program would let the clock write it). `readFirst`: the
// save reads the file before it replaces it (the settings, whose other keys
// are kept), so a program that does not let others read it holds it too.
bool fileHeldByAnotherProgram(const PathChar* path, bool readFirst);

// --- platform-free --------------------------------------------------------

void releaseFileBytes(FileBytes& bytes);

// readFileBytes, tried up to `attempts` times, FileRetryPauseMs apart, while
// the file is unreadable. A load tries LoadAttempts times (store/settings.h;
// about a second): another program holding the file open a moment is no reason to start
// without the user's settings or alarms. A save that must read the file
// first tries SaveAttempts times (store/settings.h), so a locked file holds
// the clock's thread for one pause at most.
FileStatus readFileWithRetry(const PathChar* path, size_t limit, FileBytes& out, int attempts);

enum { FileRetryPauseMs = 200 };

// False for a null or empty path: a file operation without a name must touch
// nothing (a temporary name made from it would land in the current folder).
template <typename Char>
inline bool hasPath(const Char* path) {
    return path && path[0] != Char(0);
}

// The temporary name beside `path`: `path` with ".tmp" appended, or, when
// that is longer than `outSize` units allow, "~mv.tmp" in the same folder (no
// longer than any real file name there). False when neither fits, or when
// `path` is empty. A code page 932 path's folder ends at a separator that is
// no trail byte; a UTF-16 path's at its last separator.
bool temporaryPathFor(const char* path, char* out, size_t outSize);
bool temporaryPathFor(const wchar_t* path, wchar_t* out, size_t outSize);
