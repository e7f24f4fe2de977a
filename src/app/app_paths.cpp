// Building the settings and alarm file paths from the executable's path.
#include "app/app_paths.h"

#include <cstdio>

#include "common/cp932.h"

bool dataPathBeside(const char* modulePath, size_t capacity, const char* fileName, char* out, size_t outSize) {
    if (outSize == 0) return false;
    out[0] = '\0';
    if (!modulePath || !fileName) return false;
    PathSplit split = splitPath(modulePath, capacity);
    char drive[AppPathSize];
    char folder[AppPathSize];
    if (split.driveEnd >= sizeof drive || split.dirEnd - split.driveEnd >= sizeof folder) return false;
    copyRange(drive, sizeof drive, modulePath, 0, split.driveEnd);
    copyRange(folder, sizeof folder, modulePath, split.driveEnd, split.dirEnd);
    int n = std::snprintf(out, outSize, "%s%s%s", drive, folder, fileName);
    if (n < 0 || static_cast<size_t>(n) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}
