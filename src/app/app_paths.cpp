// Building the settings and alarm file paths from the executable's path.
#include "app/app_paths.h"

#include "common/wide_path.h"

bool dataPathBeside(const wchar_t* modulePath, size_t capacity, const wchar_t* fileName, wchar_t* out,
                    size_t outCount) {
    if (outCount == 0) return false;
    out[0] = L'\0';
    if (!modulePath || !fileName) return false;
    const size_t folder = wideFolderEnd(modulePath, wideLength(modulePath, capacity));
    const WidePiece pieces[] = {{modulePath, folder}, widePiece(fileName)};
    return wideJoin(out, outCount, pieces, 2);
}
