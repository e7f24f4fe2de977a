// The platform-free rules around the raw file operations: retries of an
// unreadable file, and the name of the temporary file of a replacement.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cp932.h"
#include "store/file_io.h"

void releaseFileBytes(FileBytes& bytes) {
    std::free(bytes.data);
    bytes = FileBytes{nullptr, 0, false};
}

FileStatus readFileWithRetry(const char* path, size_t limit, FileBytes& out, int attempts) {
    FileStatus status = FileStatus::Unreadable;
    out = FileBytes{nullptr, 0, false};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) pauseMilliseconds(FileRetryPauseMs);
        status = readFileBytes(path, limit, out);
        if (status != FileStatus::Unreadable) break;
    }
    return status;
}

bool temporaryPathFor(const char* path, char* out, size_t outSize) {
    if (!hasPath(path) || outSize == 0) return false;
    size_t len = std::strlen(path);
    int n = std::snprintf(out, outSize, "%s.tmp", path);
    if (n >= 0 && static_cast<size_t>(n) < outSize) return true;
    PathSplit s = splitPath(path, len + 1);
    static const char shortName[] = "~mv.tmp";
    if (s.dirEnd + sizeof shortName > outSize) return false;
    std::memcpy(out, path, s.dirEnd);
    std::memcpy(out + s.dirEnd, shortName, sizeof shortName);
    return true;
}
