// Putting a message that names the clock's files together in UTF-16.
#include "app/path_message_win32.h"

#include <cstring>

#include "common/text_win32.h"
#include "common/wide_path.h"

size_t composePathMessage(const PathMessage& message, const wchar_t* settingsPath, const wchar_t* alarmsPath,
                          wchar_t* out, size_t outCount) {
    if (outCount == 0) return 0;
    size_t used = 0;
    out[0] = L'\0';
    // A count below 0 becomes 0, which still writes piece 0.
    int paths = message.paths < 0 ? 0 : message.paths;
    if (paths > PathMessagePathLimit) paths = PathMessagePathLimit;
    // There is one more piece than paths: two paths give piece, path, piece, path, piece. The loop
    // also ends once only the terminator's unit is left.
    for (int i = 0; i <= paths && used + 1 < outCount; ++i) {
        used += cp932ToWide(message.pieces[i], PathMessagePieceSize, out + used, outCount - used);
        if (i == paths) break;
        const wchar_t* path = message.pathOf[i] == SavedFile::Settings ? settingsPath : alarmsPath;
        const size_t length = wideLength(path, MAX_PATH);
        // One unit stays back for the terminator: with outCount 10 and used 4, at most 5 units of
        // the path are copied.
        const size_t take = length < outCount - 1 - used ? length : outCount - 1 - used;
        if (take > 0) std::memcpy(out + used, path, take * sizeof(wchar_t));
        used += take;
        out[used] = L'\0';
    }
    return used;
}
