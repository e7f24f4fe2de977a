// The clock's folder under the user's local application data.
#include "app/local_data_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "common/wide_path.h"

// Joins the clock's folder name to the base the shell reports and creates nothing;
// makeLocalDataFolder runs this first, then hands the path to makeFolder.
bool localDataFolder(wchar_t* out, size_t outCount) {
    if (outCount) out[0] = L'\0';
    wchar_t base[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) return false;
    const size_t length = wideLength(base, MAX_PATH);
    // Ruling out zero keeps base[length - 1] below inside the array.
    if (length == 0 || length == MAX_PATH) return false;
    // A base of "D:\" gives "D:\Mirvane\", not a doubled separator.
    const bool slash = base[length - 1] == L'\\' || base[length - 1] == L'/';
    const WidePiece pieces[] = {{base, length}, widePiece(slash ? L"Mirvane\\" : L"\\Mirvane\\")};
    return wideJoin(out, outCount, pieces, 2);
}

bool makeFolder(const wchar_t* path) {
    // SHCreateDirectoryExW makes the parents too and says when the folder
    // is there already.
    const int made = SHCreateDirectoryExW(nullptr, path, nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) return false;
    // A plain file of that name can also count as already existing, so the attributes decide.
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool makeLocalDataFolder(wchar_t* out, size_t outCount) {
    if (!localDataFolder(out, outCount)) return false;
    if (makeFolder(out)) return true;
    // The path was already filled in; a failure must not leave it behind.
    out[0] = L'\0';
    return false;
}
