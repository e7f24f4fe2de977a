// The folder the clock's files move to when its exe's folder refuses them,
// named from that folder's path; the virtual store's folder; which copy wins.
#include "app/data_folder.h"

#include "common/wide_path.h"

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Characters no file name may hold; a colon only ever follows the drive.
bool forbidden(wchar_t c) {
    if (c < 0x20) return true;
    for (const wchar_t* f = L"<>:\"|?*"; *f; ++f)
        if (c == *f) return true;
    return false;
}

// A path split after its root: a drive's letter, or none for a network path;
// `rest` runs from the first folder after it to the end.
struct RootedPath {
    wchar_t drive;
    const wchar_t* rest;
    size_t restLength;
};

bool startsWith(const wchar_t* path, size_t length, const wchar_t* start) {
    size_t i = 0;
    for (; start[i]; ++i) {
        if (i >= length) return false;
        const wchar_t c = start[i] == L'\\' ? (isSeparator(path[i]) ? L'\\' : path[i]) : path[i];
        const wchar_t upper = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
        if (upper != start[i]) return false;
    }
    return true;
}

bool splitRoot(const wchar_t* path, size_t length, RootedPath& out) {
    // "\\?\" is the long form of the same path.
    if (startsWith(path, length, L"\\\\?\\")) {
        path += 4;
        length -= 4;
        if (startsWith(path, length, L"UNC\\")) {
            out = RootedPath{0, path + 4, length - 4};
            return true;
        }
    } else if (startsWith(path, length, L"\\\\")) {
        out = RootedPath{0, path + 2, length - 2};
        return true;
    }
    if (length >= 3 && isLetter(path[0]) && path[1] == L':' && isSeparator(path[2])) {
        out = RootedPath{path[0], path + 3, length - 3};
        return true;
    }
    return false;
}

// Whether each piece of `rest` names a folder that can be mirrored as it is,
// and there are at least `least` of them. The rest ends in a separator.
bool soundPieces(const wchar_t* rest, size_t length, int least) {
    if (length > 0 && !isSeparator(rest[length - 1])) return false;
    int pieces = 0;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!isSeparator(rest[i])) {
            if (forbidden(rest[i])) return false;
            continue;
        }
        const size_t n = i - start;
        if (n == 0) return false;
        const wchar_t last = rest[i - 1];
        // "." and ".." end in a dot too.
        if (last == L'.' || last == L' ') return false;
        ++pieces;
        start = i + 1;
    }
    return pieces >= least;
}

// base[0, baseLength) followed by `head` and the path's rest, with every
// separator a backslash.
bool joinMirrored(const wchar_t* base, size_t baseLength, const wchar_t* head, const RootedPath& path, wchar_t* out,
                  size_t outCount) {
    const WidePiece pieces[] = {{base, baseLength}, widePiece(head), {path.rest, path.restLength}};
    if (!wideJoin(out, outCount, pieces, 3)) return false;
    for (size_t i = baseLength; out[i]; ++i)
        if (out[i] == L'/') out[i] = L'\\';
    return true;
}

// The start of either folder: `out` emptied, the exe's folder split after
// its root and checked, the length of `localData` in `baseLength`.
bool rooted(const wchar_t* localData, const wchar_t* exeFolder, size_t exeFolderLength, wchar_t* out,
            size_t outCount, RootedPath& path, size_t& baseLength) {
    if (outCount == 0) return false;
    out[0] = L'\0';
    if (!localData || !exeFolder) return false;
    baseLength = wideLength(localData, 32768);
    if (baseLength == 0 || !isSeparator(localData[baseLength - 1])) return false;
    exeFolderLength = wideLength(exeFolder, exeFolderLength);
    return splitRoot(exeFolder, exeFolderLength, path) &&
           soundPieces(path.rest, path.restLength, path.drive ? 0 : 2);
}

}  // namespace

bool movedDataFolder(const wchar_t* localData, const wchar_t* exeFolder, size_t exeFolderLength, wchar_t* out,
                     size_t outCount) {
    RootedPath path;
    size_t baseLength;
    if (!rooted(localData, exeFolder, exeFolderLength, out, outCount, path, baseLength)) return false;
    const wchar_t drive[] = {path.drive, L'\\', L'\0'};
    return joinMirrored(localData, baseLength, path.drive ? drive : L"UNC\\", path, out, outCount);
}

bool virtualStoreFolder(const wchar_t* localData, const wchar_t* exeFolder, size_t exeFolderLength, wchar_t* out,
                        size_t outCount) {
    RootedPath path;
    size_t baseLength;
    if (!rooted(localData, exeFolder, exeFolderLength, out, outCount, path, baseLength) || !path.drive) return false;
    // The folder that holds the clock's: `localData` without its last piece.
    const size_t parent = wideFolderEnd(localData, baseLength - 1);
    if (parent == 0) return false;
    return joinMirrored(localData, parent, L"VirtualStore\\", path, out, outCount);
}

DataPlace dataPlaceAtStart(const DataFilesFound& found) {
    if (found.movedSettings || found.movedAlarms) return DataPlace::Moved;
    if (found.storeSettings || found.storeAlarms) return DataPlace::TakeFromStore;
    return DataPlace::BesideExe;
}

MoveSource moveSource(bool fromStore, bool inStore, bool besideExists) {
    if (fromStore && inStore) return MoveSource::Store;
    return besideExists ? MoveSource::Beside : MoveSource::None;
}
