// The platform-free rules around the raw file operations: retries of an
// unreadable file, and the name of the temporary file of a replacement.
#include <cstdlib>
#include <cstring>

#include "common/cp932.h"
#include "common/wide_path.h"
#include "store/file_io.h"

// Frees file bytes, retries a read that came back unreadable, and builds the name of a temporary
// file. The narrow and wide temporaryPathFor share one template, which differs by character type
// only in the folderEnd overload it picks.
void releaseFileBytes(FileBytes& bytes) {
    std::free(bytes.data);
    bytes = FileBytes{nullptr, 0, false};
}

// `out` is overwritten without being freed, so a caller releases earlier bytes first. With
// `attempts` of zero or less nothing is read and the result is Unreadable.
FileStatus readFileWithRetry(const PathChar* path, size_t limit, FileBytes& out, int attempts) {
    FileStatus status = FileStatus::Unreadable;
    out = FileBytes{nullptr, 0, false};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Pausing before a retry, not after a failure, spares a wait after the last one: 3
        // attempts pause at most twice.
        if (attempt > 0) pauseMilliseconds(FileRetryPauseMs);
        status = readFileBytes(path, limit, out);
        if (status != FileStatus::Unreadable) break;
    }
    return status;
}

namespace {

size_t folderEnd(const char* path, size_t length) { return splitPath(path, length + 1).dirEnd; }
size_t folderEnd(const wchar_t* path, size_t length) { return wideFolderEnd(path, length); }

template <typename Char>
size_t lengthOf(const Char* text) {
    size_t length = 0;
    while (text[length] != Char(0)) ++length;
    return length;
}

template <typename Char>
bool temporaryBeside(const Char* path, Char* out, size_t outSize) {
    if (!hasPath(path) || outSize == 0) return false;
    static const Char suffix[] = {'.', 't', 'm', 'p', 0};
    static const Char shortName[] = {'~', 'm', 'v', '.', 't', 'm', 'p', 0};
    const size_t length = lengthOf(path);
    // Both array sizes count the terminator: with outSize 260, a path of 255 characters still
    // takes ".tmp" (255 + 5), while 256 falls back to the short name in the same folder.
    if (length + sizeof suffix / sizeof(Char) <= outSize) {
        std::memcpy(out, path, length * sizeof(Char));
        std::memcpy(out + length, suffix, sizeof suffix);
        return true;
    }
    const size_t folder = folderEnd(path, length);
    if (folder + sizeof shortName / sizeof(Char) > outSize) return false;
    std::memcpy(out, path, folder * sizeof(Char));
    std::memcpy(out + folder, shortName, sizeof shortName);
    return true;
}

}  // namespace

bool temporaryPathFor(const char* path, char* out, size_t outSize) { return temporaryBeside(path, out, outSize); }

bool temporaryPathFor(const wchar_t* path, wchar_t* out, size_t outSize) {
    return temporaryBeside(path, out, outSize);
}
