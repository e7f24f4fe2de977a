// Recovery files: written at a close that cannot ask, read, applied and
// deleted at the next start, deleted once their changes are in the file.
#include "app/recovery_win32.h"

#include "app/app_state.h"
#include "app/local_data_win32.h"
#include "common/wide_path.h"
#include "store/file_io.h"
#include "store/kept_changes.h"
#include "store/recovery.h"
#include "store/settings.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the platform's paths are UTF-16");

namespace {

enum RecoveredFile { SettingsFile, AlarmsFile, RecoveredFileCount };

const wchar_t* filePath(int file) { return file == SettingsFile ? appState.iniPath : appState.alarmPath; }

bool changesWaiting(int file) { return file == SettingsFile ? settingsChangesWaiting() : alarmChangesWaiting(); }

// The recovery files this run read or wrote: only these are its to delete.
bool onDisk[RecoveredFileCount];

const char16_t* units(const wchar_t* text) { return reinterpret_cast<const char16_t*>(text); }

// `path` with its letters in upper case, as Windows compares file names.
size_t foldedPath(const wchar_t* path, wchar_t (&out)[MAX_PATH]) {
    const size_t length = hasPath(path) ? wideLength(path, MAX_PATH - 1) : 0;
    for (size_t i = 0; i < length; ++i) out[i] = path[i];
    out[length] = L'\0';
    if (length) CharUpperBuffW(out, static_cast<DWORD>(length));
    return length;
}

bool recoveryFile(const wchar_t* path, bool makeFolder, wchar_t* out, size_t outCount) {
    if (outCount) out[0] = L'\0';
    wchar_t folded[MAX_PATH];
    const size_t length = foldedPath(path, folded);
    if (length == 0) return false;
    wchar_t folder[MAX_PATH];
    if (!(makeFolder ? makeLocalDataFolder(folder, MAX_PATH) : localDataFolder(folder, MAX_PATH))) return false;
    char16_t name[RecoveryNameRoom];
    recoveryFileName(units(folded), length, name);
    const WidePiece pieces[] = {widePiece(folder), widePiece(reinterpret_cast<const wchar_t*>(name))};
    return wideJoin(out, outCount, pieces, 2);
}

bool namesThisFile(const RecoveryOwner& owner, const wchar_t* path) {
    wchar_t mine[MAX_PATH], named[MAX_PATH];
    const size_t length = foldedPath(path, mine);
    if (length != owner.length) return false;
    for (size_t i = 0; i < length; ++i) named[i] = static_cast<wchar_t>(owner.path[i]);
    CharUpperBuffW(named, static_cast<DWORD>(length));
    for (size_t i = 0; i < length; ++i)
        if (named[i] != mine[i]) return false;
    return true;
}

void keepFor(int file) {
    if (!changesWaiting(file)) return;
    const wchar_t* path = filePath(file);
    wchar_t where[MAX_PATH];
    if (!recoveryFile(path, true, where, MAX_PATH)) return;
    static char text[RecoveryTextRoom];
    const size_t length = wideLength(path, MAX_PATH);
    const size_t size = file == SettingsFile
                            ? writeSettingsRecovery(units(path), length, keptSettings, text, sizeof text)
                            : writeAlarmsRecovery(units(path), length, keptAlarms, text, sizeof text);
    if (size && replaceFileBytes(where, text, size)) onDisk[file] = true;
}

// What the recovery file under a file's name turned out to be.
enum class Found { Damaged, OtherFile, ThisFile };

// A recovery file of this file: its changes become the run's own (nothing
// is kept yet at start) and the running record takes them.
Found takeText(int file, const char* text, size_t size) {
    RecoveryOwner owner;
    if (file == SettingsFile) {
        static SettingsChanges read;
        if (!readSettingsRecovery(text, size, owner, read)) return Found::Damaged;
        if (!namesThisFile(owner, filePath(file))) return Found::OtherFile;
        keepSettings(keptSettings, read.values, read.fields);
        applySettingsChanges(liveSettings, read);
    } else {
        static AlarmChanges read;
        if (!readAlarmsRecovery(text, size, owner, read)) return Found::Damaged;
        if (!namesThisFile(owner, filePath(file))) return Found::OtherFile;
        keptAlarms = read;
        applyAlarmChanges(liveAlarms, read);
    }
    return Found::ThisFile;
}

void takeRecovered(int file) {
    onDisk[file] = false;
    wchar_t where[MAX_PATH];
    if (!recoveryFile(filePath(file), false, where, MAX_PATH)) return;
    removeLeftoverTemporary(where);  // a write cut short by the end of the session
    FileBytes bytes{};
    // Missing: none. Unreadable (held by another program): left for a later start.
    if (readFileBytes(where, RecoveryTextRoom, bytes) != FileStatus::Ok) return;
    // One that names another file (the same name by chance) is that file's clock's.
    const Found found = bytes.longer ? Found::Damaged : takeText(file, bytes.data, bytes.size);
    releaseFileBytes(bytes);
    if (found == Found::Damaged) DeleteFileW(where);
    onDisk[file] = found == Found::ThisFile;
}

void deleteRecovery(int file) {
    wchar_t where[MAX_PATH];
    if (!recoveryFile(filePath(file), false, where, MAX_PATH)) return;
    if (DeleteFileW(where) || GetLastError() == ERROR_FILE_NOT_FOUND) onDisk[file] = false;
}

}  // namespace

void keepWaitingChanges() {
    for (int file = 0; file < RecoveredFileCount; ++file) keepFor(file);
}

void takeRecoveredSettings() { takeRecovered(SettingsFile); }

void takeRecoveredAlarms() { takeRecovered(AlarmsFile); }

void settleRecovery() {
    for (int file = 0; file < RecoveredFileCount; ++file)
        if (onDisk[file] && !changesWaiting(file)) deleteRecovery(file);
}

void keepRecoveryInStep() {
    for (int file = 0; file < RecoveredFileCount; ++file)
        if (onDisk[file]) keepFor(file);
}

void dropRecovery() {
    for (int file = 0; file < RecoveredFileCount; ++file)
        if (onDisk[file]) deleteRecovery(file);
}

bool recoveryFileFor(const wchar_t* filePath, wchar_t* out, size_t outCount) {
    return recoveryFile(filePath, false, out, outCount);
}
