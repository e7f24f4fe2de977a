// The clock's files moved to a folder of their own when the exe's folder
// refuses them: the folders looked up and made, the files copied, the paths
// switched, and the notice, whose mark in that folder outlives a close that
// could not show it.
#include "app/data_folder_win32.h"

#include "app/app_state.h"
#include "app/data_folder.h"
#include "app/local_data_win32.h"
#include "app/notice_win32.h"
#include "app/path_message_win32.h"
#include "app/save_failure.h"
#include "common/wide_path.h"
#include "store/file_io.h"
#include "store/save_cause.h"

namespace {

const wchar_t SettingsName[] = L"mirvane.ini";
const wchar_t AlarmsName[] = L"alarm.dat";
// Lies in the moved folder from the move until the user has been told.
const wchar_t NoticeMark[] = L"move-notice";

bool filesMoved = false;
bool noticeDue = false;

bool exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

bool inFolder(const wchar_t* folder, const wchar_t* name, wchar_t* out) {
    const WidePiece pieces[] = {widePiece(folder), widePiece(name)};
    return wideJoin(out, MAX_PATH, pieces, 2);
}

// The places of one file: beside the exe, moved, and in the virtual store
// (empty when the store mirrors no such folder).
struct FilePlaces {
    const wchar_t* beside;
    wchar_t moved[MAX_PATH];
    wchar_t store[MAX_PATH];
};

struct DataFolders {
    wchar_t moved[MAX_PATH];
    FilePlaces settings, alarms;
};

// The folders for the exe folder of the paths beside the exe. `make`: the
// clock's folder under the local application data is made when missing.
bool lookUpFolders(bool make, DataFolders& f) {
    wchar_t local[MAX_PATH], store[MAX_PATH];
    if (!(make ? makeLocalDataFolder(local, MAX_PATH) : localDataFolder(local, MAX_PATH))) return false;
    const wchar_t* beside = appState.iniPath;
    const size_t exeFolder = wideFolderEnd(beside, wideLength(beside, MAX_PATH));
    if (!movedDataFolder(local, beside, exeFolder, f.moved, MAX_PATH)) return false;
    if (!virtualStoreFolder(local, beside, exeFolder, store, MAX_PATH)) store[0] = L'\0';
    f.settings.beside = appState.iniPath;
    f.alarms.beside = appState.alarmPath;
    const struct {
        FilePlaces& file;
        const wchar_t* name;
    } files[] = {{f.settings, SettingsName}, {f.alarms, AlarmsName}};
    for (const auto& file : files) {
        if (!inFolder(f.moved, file.name, file.file.moved)) return false;
        if (!store[0] || !inFolder(store, file.name, file.file.store)) file.file.store[0] = L'\0';
    }
    return true;
}

// A copy that is whole or not there at all: made under the temporary name
// beside `to`, then put in place, never over a file that is there.
bool copyWhole(const wchar_t* from, const wchar_t* to) {
    wchar_t temp[MAX_PATH];
    if (!temporaryPathFor(to, temp, MAX_PATH)) return false;
    if (CopyFileW(from, temp, FALSE) && MoveFileExW(temp, to, MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(temp);
    return false;
}

bool copyInto(const FilePlaces& file, bool fromStore) {
    switch (moveSource(fromStore, file.store[0] && exists(file.store), exists(file.beside))) {
    case MoveSource::Store: return copyWhole(file.store, file.moved);
    case MoveSource::Beside: return copyWhole(file.beside, file.moved);
    case MoveSource::None: return true;
    }
    return false;
}

void switchPaths(const DataFolders& f) {
    const WidePiece settings[] = {widePiece(f.settings.moved)}, alarms[] = {widePiece(f.alarms.moved)};
    wideJoin(appState.iniPath, MAX_PATH, settings, 1);
    wideJoin(appState.alarmPath, MAX_PATH, alarms, 1);
    filesMoved = true;
}

// Where the notice's mark lies: beside the files the clock uses.
void markPath(wchar_t* out) {
    const size_t folder = wideFolderEnd(appState.iniPath, wideLength(appState.iniPath, MAX_PATH));
    const WidePiece pieces[] = {{appState.iniPath, folder}, widePiece(NoticeMark)};
    wideJoin(out, MAX_PATH, pieces, 2);
}

// Both files copied to the moved folder, or neither: a file left behind
// would be read there as missing.
bool moveFiles(bool fromStore) {
    DataFolders f;
    if (filesMoved || !hasPath(appState.iniPath) || !lookUpFolders(true, f)) return false;
    if (!makeFolder(f.moved)) return false;
    const bool settingsThere = exists(f.settings.moved);  // then the copy below refuses to go over it
    if (!copyInto(f.settings, fromStore)) return false;
    if (!copyInto(f.alarms, fromStore)) {
        if (!settingsThere) DeleteFileW(f.settings.moved);
        return false;
    }
    switchPaths(f);
    wchar_t mark[MAX_PATH];
    markPath(mark);
    HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    noticeDue = true;
    return true;
}

// Whether the exe's folder refuses a new file as it refuses a save's
// temporary file. The probe is that very temporary file, gone at its close.
bool exeFolderRefuses() {
    wchar_t temp[MAX_PATH];
    if (!temporaryPathFor(appState.iniPath, temp, MAX_PATH)) return false;
    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return saveCauseOf(FileStep::MakeTemporary, GetLastError(), false) == SaveCause::FolderNotWritable;
}

}  // namespace

void placeDataFiles() {
    filesMoved = false;
    noticeDue = false;
    DataFolders f;
    if (!hasPath(appState.iniPath) || !lookUpFolders(false, f)) return;
    const DataFilesFound found{exists(f.settings.moved), exists(f.alarms.moved),
                               f.settings.store[0] && exists(f.settings.store),
                               f.alarms.store[0] && exists(f.alarms.store)};
    switch (dataPlaceAtStart(found)) {
    case DataPlace::Moved: {
        // A move cut short between its files, or a moved file deleted since:
        // the copy beside the exe, not an empty file.
        if (!found.movedSettings) copyInto(f.settings, false);
        if (!found.movedAlarms) copyInto(f.alarms, false);
        switchPaths(f);
        wchar_t mark[MAX_PATH];
        markPath(mark);
        noticeDue = exists(mark);
        break;
    }
    case DataPlace::TakeFromStore:
        if (exeFolderRefuses()) moveFiles(true);
        break;
    case DataPlace::BesideExe: break;
    }
}

bool moveDataFilesAfterRefusal() {
    return lastSaveFailure().cause == SaveCause::FolderNotWritable && moveFiles(false);
}

void tellOfDataFileMove(HWND window) {
    if (!noticeDue || dialogOpen()) return;
    noticeDue = false;
    static PathMessage message;
    movedFilesMessage(message);
    static wchar_t text[PathMessageRoom];
    composePathMessage(message, appState.iniPath, appState.alarmPath, text, PathMessageRoom);
    tellUser(window, text);
    wchar_t mark[MAX_PATH];
    markPath(mark);
    DeleteFileW(mark);
}
