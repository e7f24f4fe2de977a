// The raw file operations on Windows: CreateFileW/ReadFile, and a replacement
// through a flushed temporary file and ReplaceFileW (MoveFileExW for a file
// not there yet), all on UTF-16 paths.
#include <windows.h>

#include <cstdlib>

#include "common/system_dlls_win32.h"
#include "store/file_io.h"
#include "store/save_cause.h"

FileStatus readFileBytes(const PathChar* path, size_t limit, FileBytes& out) {
    out = FileBytes{nullptr, 0, false};
    // Shared as the platform's profile reading shares: a file another program
    // keeps open for writing with sharing (an editor, a sync client) is read;
    // one held without sharing is not.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileStatus::Missing;
        noteSaveFailure(FileStep::Read, error, false);
        return FileStatus::Unreadable;
    }
    LARGE_INTEGER fileSize;
    if (!GetFileSizeEx(file, &fileSize) || fileSize.QuadPart < 0) {
        CloseHandle(file);
        return FileStatus::Unreadable;
    }
    unsigned long long expected = static_cast<unsigned long long>(fileSize.QuadPart);
    size_t capacity = expected < limit ? static_cast<size_t>(expected) : limit;
    char* data = nullptr;
    if (capacity > 0) {
        data = static_cast<char*>(std::malloc(capacity));
        if (!data) {
            CloseHandle(file);
            return FileStatus::Unreadable;
        }
    }
    size_t got = 0;
    while (got < capacity) {
        DWORD chunk = capacity - got > 0x100000 ? 0x100000 : static_cast<DWORD>(capacity - got);
        DWORD n = 0;
        if (!ReadFile(file, data + got, chunk, &n, nullptr)) {
            std::free(data);
            CloseHandle(file);
            return FileStatus::Unreadable;
        }
        if (n == 0) break;
        got += n;
    }
    bool longer = false;
    if (got == limit) {
        char probe;
        DWORD n = 0;
        longer = ReadFile(file, &probe, 1, &n, nullptr) && n == 1;
    }
    CloseHandle(file);
    out = FileBytes{data, got, longer, expected};
    return FileStatus::Ok;
}

namespace {
// How long a replacement waits for a file another program has open for a
// moment: at most (ReplaceAttempts - 1) pauses, a fifth of a second in all.
const int ReplaceAttempts = 5;
const DWORD ReplacePauseMs = 50;

// Whether another program's sharing refuses an open of the file for `access`.
bool openRefusedBySharing(const PathChar* path, DWORD access) {
    HANDLE file = CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// The file `path` names in the end: a symbolic link (a way to keep the file
// in a synchronised folder) is followed to its target, so that a save writes
// the target, its temporary file beside it, and the link stays. `path`
// itself when there is no file yet, or when it cannot be followed (a link
// to nothing, a Windows without GetFinalPathNameByHandleW, a longer name
// than `size` holds). Wine follows a Unix link here too.
const wchar_t* finalPathOf(const wchar_t* path, wchar_t* buffer, DWORD size) {
    typedef DWORD(WINAPI * FinalPathCall)(HANDLE, LPWSTR, DWORD, DWORD);
    // Looked up at each save: a function's static would bring in the
    // runtime's thread-safe initialisation, with its ANSI imports.
    const FinalPathCall finalPath =
        systemFunction<FinalPathCall>(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW");
    if (!finalPath) return path;
    HANDLE file = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    const DWORD NormalizedDosName = 0;  // FILE_NAME_NORMALIZED | VOLUME_NAME_DOS
    const DWORD n = finalPath(file, buffer, size, NormalizedDosName);
    CloseHandle(file);
    return n > 0 && n < size ? buffer : path;
}

// Puts the flushed temporary file in the place of `path`; the error code,
// ERROR_SUCCESS when it is there. ReplaceFileW replaces a file that another
// program has open as long as that program shares its deletion (MoveFileExW
// refuses whenever any program has it open), and the file keeps its
// attributes, access rights and creation time. A file not there yet is
// moved into place.
DWORD putInPlace(const wchar_t* temp, const wchar_t* path) {
    // Asked first, since Wine's ReplaceFileW leaves a backup file (rfa*.tmp)
    // in the folder at every attempt such a program refuses.
    if (openRefusedBySharing(path, DELETE)) return ERROR_SHARING_VIOLATION;
    if (ReplaceFileW(path, temp, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) return ERROR_SUCCESS;
    DWORD error = GetLastError();
    // Missing: there is nothing to replace. Unable to move the replacement:
    // the old file is gone already and the new one still has its temporary
    // name, so it only has to be moved into place.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        if (MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return ERROR_SUCCESS;
        error = GetLastError();
    }
    return error;
}
}  // namespace

bool replaceFileBytes(const PathChar* named, const char* data, size_t size) {
    wchar_t final[MAX_PATH];
    const wchar_t* path = finalPathOf(named, final, MAX_PATH);
    // A read-only file is meant to stay as it is. ReplaceFileW refuses to
    // replace one; the check spares writing the temporary file for nothing.
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        noteSaveFailure(FileStep::Replace, 0, true);
        return false;
    }
    wchar_t temp[MAX_PATH];
    if (!temporaryPathFor(path, temp, MAX_PATH)) return false;
    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        noteSaveFailure(FileStep::MakeTemporary, GetLastError(), false);
        return false;
    }
    bool ok = true;
    while (ok && size > 0) {
        DWORD chunk = size > 0x100000 ? 0x100000 : static_cast<DWORD>(size);
        DWORD n = 0;
        // A disk with less room than the write takes what fits and says
        // nothing; the write of the rest is refused with the reason.
        ok = WriteFile(file, data, chunk, &n, nullptr) && n > 0;
        data += n;
        size -= n;
    }
    ok = ok && FlushFileBuffers(file);
    if (!ok) noteSaveFailure(FileStep::WriteTemporary, GetLastError(), false);
    ok = CloseHandle(file) && ok;
    // A program that only glances at the file (an indexer, a virus scanner,
    // a viewer reading it) may have it open at this very moment without
    // sharing its deletion, which keeps it from being replaced: the
    // replacement waits a little for it, as a read waits out a brief lock.
    for (int attempt = 1; ok; ++attempt) {
        const DWORD error = putInPlace(temp, path);
        if (error == ERROR_SUCCESS) break;
        const bool brief = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                           error == ERROR_UNABLE_TO_REMOVE_REPLACED;
        if (!brief || attempt >= ReplaceAttempts) {
            noteSaveFailure(FileStep::Replace, error, false);
            ok = false;
        } else {
            Sleep(ReplacePauseMs);
        }
    }
    if (!ok) DeleteFileW(temp);
    return ok;
}

void removeLeftoverTemporary(const PathChar* named) {
    wchar_t final[MAX_PATH], temp[MAX_PATH];
    const wchar_t* path = finalPathOf(named, final, MAX_PATH);
    if (temporaryPathFor(path, temp, MAX_PATH)) DeleteFileW(temp);
}

void pauseMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

bool fileHeldByAnotherProgram(const PathChar* path, bool readFirst) {
    // Deletion is all the replacement asks of the file: a program that does
    // not share it blocks a save, one that does (whatever else it shares)
    // does not. The read before it asks for reading.
    return openRefusedBySharing(path, DELETE) || (readFirst && openRefusedBySharing(path, GENERIC_READ));
}
