// The raw file operations on Windows: CreateFileW/ReadFile, and a replacement
// through a flushed temporary file and MoveFileExW, all on UTF-16 paths.
#include <windows.h>

#include <cstdlib>

#include "store/file_io.h"

FileStatus readFileBytes(const PathChar* path, size_t limit, FileBytes& out) {
    out = FileBytes{nullptr, 0, false};
    // Shared as the platform's profile reading shares: a file another program
    // keeps open for writing with sharing (an editor, a sync client) is read;
    // one held without sharing is not.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? FileStatus::Missing
                                                                                : FileStatus::Unreadable;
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
    out = FileBytes{data, got, longer};
    return FileStatus::Ok;
}

namespace {
// How long a replacement waits for a file another program has open for a
// moment: at most (ReplaceAttempts - 1) pauses, a fifth of a second in all.
const int ReplaceAttempts = 5;
const DWORD ReplacePauseMs = 50;
}  // namespace

bool replaceFileBytes(const PathChar* path, const char* data, size_t size) {
    // A read-only file is meant to stay as it is. MoveFileExW refuses to
    // replace one on Windows; Wine would replace it all the same.
    DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    wchar_t temp[MAX_PATH];
    if (!temporaryPathFor(path, temp, MAX_PATH)) return false;
    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    while (ok && size > 0) {
        DWORD chunk = size > 0x100000 ? 0x100000 : static_cast<DWORD>(size);
        DWORD n = 0;
        ok = WriteFile(file, data, chunk, &n, nullptr) && n == chunk;
        data += chunk;
        size -= chunk;
    }
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    // A program that only glances at the file (an indexer, a virus scanner,
    // a viewer reading it) may have it open at this very moment, which keeps
    // it from being replaced (under Wine whatever the sharing): the
    // replacement waits a little for it, as a read waits out a brief lock.
    for (int attempt = 1; ok; ++attempt) {
        if (MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
        const DWORD error = GetLastError();
        const bool brief = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (!brief || attempt >= ReplaceAttempts) ok = false;
        else Sleep(ReplacePauseMs);
    }
    if (!ok) DeleteFileW(temp);
    return ok;
}

void removeLeftoverTemporary(const PathChar* path) {
    wchar_t temp[MAX_PATH];
    if (temporaryPathFor(path, temp, MAX_PATH)) DeleteFileW(temp);
}

void pauseMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

bool fileHeldByAnotherProgram(const PathChar* path) {
    // Asked for deletion too, since the replacement needs it: a program that
    // lets others read the file but not delete it (no FILE_SHARE_DELETE)
    // blocks a save just as one that shares nothing does.
    HANDLE file = CreateFileW(path, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
