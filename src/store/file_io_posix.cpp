// The raw file operations on POSIX systems (the host build): open/read, and
// a replacement through a flushed temporary file and rename.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "store/file_io.h"

namespace {

// Reads files up to a limit and replaces them through a temporary file beside the target. The
// order of a replacement matters: write, flush, close, rename, then flush the folder. A failure up
// to the rename deletes the temporary file and leaves the target alone.
enum { PathCapacity = 4096 };

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the data, so the loop goes on with the rest.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable: the folder entry is what changed.
void flushFolderOf(const char* path) {
    char folder[PathCapacity];
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        std::strcpy(folder, ".");
    } else {
        size_t n = static_cast<size_t>(slash - path);
        // For "/alarm.dat" the slash is at index 0; one byte is kept so that the folder is "/" and
        // not empty.
        if (n == 0) n = 1;  // the root folder
        if (n >= sizeof folder) return;
        std::memcpy(folder, path, n);
        folder[n] = '\0';
    }
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

FileStatus readFileBytes(const char* path, size_t limit, FileBytes& out) {
    out = FileBytes{nullptr, 0, false};
    // O_NONBLOCK: a FIFO at the path must not hang the program.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? FileStatus::Missing : FileStatus::Unreadable;
    struct stat st;
    // Asked of the open descriptor, so the file checked is the one read; folders and FIFOs end
    // here as Unreadable.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return FileStatus::Unreadable;
    }
    size_t expected = static_cast<size_t>(st.st_size);
    size_t capacity = expected < limit ? expected : limit;
    char* data = nullptr;
    if (capacity > 0) {
        data = static_cast<char*>(std::malloc(capacity));
        if (!data) {
            close(fd);
            return FileStatus::Unreadable;
        }
    }
    size_t got = 0;
    while (got < capacity) {
        ssize_t n = read(fd, data + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::free(data);
            close(fd);
            return FileStatus::Unreadable;
        }
        // The file may have shrunk since fstat; what was read so far still counts as Ok.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bool longer = false;
    // One more byte tells a full read from a cut one: with a limit of 14028, a file of 14028 bytes
    // gives false and one of 14029 gives true.
    if (got == limit) {
        char probe;
        ssize_t n;
        do n = read(fd, &probe, 1);
        while (n < 0 && errno == EINTR);
        longer = n > 0;
    }
    close(fd);
    out = FileBytes{data, got, longer, static_cast<unsigned long long>(st.st_size)};
    return FileStatus::Ok;
}

bool replaceFileBytes(const char* path, const char* data, size_t size) {
    char temp[PathCapacity];
    if (!temporaryPathFor(path, temp, sizeof temp)) return false;
    int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The flush must come before the rename, or a power cut could leave the final name on a file
    // whose bytes never reached the disk.
    bool ok = writeAll(fd, data, size) && fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write.
    ok = close(fd) == 0 && ok;
    if (ok) ok = rename(temp, path) == 0;
    if (!ok) {
        unlink(temp);
        return false;
    }
    // The new file is already in place, so a folder that cannot be flushed does not turn the
    // result into a failure.
    flushFolderOf(path);
    return true;
}

void removeLeftoverTemporary(const char* path) {
    char temp[PathCapacity];
    if (temporaryPathFor(path, temp, sizeof temp)) unlink(temp);
}

void pauseMilliseconds(unsigned milliseconds) {
    struct timespec t;
    t.tv_sec = milliseconds / 1000;
    // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    t.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // nanosleep puts the time left into t when a signal interrupts it, so the next round sleeps
    // only the remainder.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// POSIX has no mandatory locks: no file is ever held in that sense here.
bool fileHeldByAnotherProgram(const char*, bool) { return false; }
#endif
