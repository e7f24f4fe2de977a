// The store on the real platform: its INI files against the platform's
// profile functions both ways, files locked by another program, the
// replacement through ReplaceFileW, and a folder whose name code page 932
// cannot hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/text_win32.h"
#include "settings_ui/settings_sheet.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/ini.h"
#include "store/kept_changes.h"
#include "store/settings.h"

namespace {

// An ASCII text (a key, a section, a number) in UTF-16.
std::wstring wide(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

// A fresh folder under the temporary folder, emptied and removed at the end;
// its name ends in `name`.
struct WinFolder {
    std::wstring path;  // with its trailing backslash
    explicit WinFolder(const wchar_t* name = L"") {
        static int counter = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path = std::wstring(temp) + L"mirvane-store-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++counter) + name + L"\\";
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~WinFolder() {
        for (const std::wstring& name : files()) {
            std::wstring f = path + name;
            SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(f.c_str());
        }
        RemoveDirectoryW(path.c_str());
    }
    std::wstring file(const char* name) const { return path + wide(name); }
    // The names of the files in it.
    std::vector<std::wstring> files() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((path + L"*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
        while (FindNextFileW(h, &found));
        FindClose(h);
        return names;
    }
};

std::string readAll(const std::wstring& path) {
    std::string bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<none>";
    char chunk[4096];
    DWORD n;
    while (ReadFile(f, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
    CloseHandle(f);
    return bytes;
}

void writeAll(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(f);
}

// What the platform's profile reader gives for a key, back in code page 932.
// The reader takes the file's bytes in the system's code page, so a
// Japanese value compares right at code page 932 alone; an ASCII one at any.
std::string profileString(const std::wstring& path, const char* section, const char* key) {
    wchar_t value[512];
    GetPrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), L"<absent>", value, 512, path.c_str());
    char bytes[1024] = "<not code page 932>";
    wideToCp932(value, bytes, sizeof bytes, Cp932Cut::Never);
    return bytes;
}

// Writes a key through the platform's profile writer: a code page 932 value,
// as the platform writes it at code page 932.
void writeProfileString(const std::wstring& path, const char* key, const char* value) {
    const WideText<512> text(value, 512);
    WritePrivateProfileStringW(L"GENERAL", wide(key).c_str(), text.text, path.c_str());
}

const char* const Keys[] = {"X",      "Y",          "BACKCOLOR",   "STRCOLOR", "MSGCOLOR", "TOP",
                            "SIZE",   "MODE",       "SIGNAL",      "SIGNALFILE", "TRANSPARENT", "TASKTRAY",
                            "HIDE",   "EZAFILE",    "EZAMSG",      "GDIP",     "ALPHA"};

// "表" 95 5C and "ソ" 83 5C end in a backslash byte; "時間" is 8E 9E 8A D4.
const char PathWithTrailBytes[] = "C:\\\x95\x5C\\\x83\x5C\x83\x5C.wav";
const char MidiWithTrailBytes[] = "D:\\\x8B\x40\\\x95\x5C\\mid.mid";
const char JapaneseMessage[] = "\x8E\x9E\x8A\xD4\x82\xC5\x82\xB7";

ClockSettings oddSettings() {
    ClockSettings s;
    setDefaultSettings(s, true);
    s.x = -20;
    s.y = 4000;
    s.backColor = 0xFFFFFFFF;
    s.strColor = 0x00123456;
    s.top = 7;
    s.size = 0;
    s.mode = 65535;
    s.signal = 65531;
    std::strcpy(s.signalFile, PathWithTrailBytes);
    s.transparent = 2;
    s.hide = 1;
    std::strcpy(s.ezaFile, MidiWithTrailBytes);
    std::strcpy(s.ezaMsg, JapaneseMessage);
    s.gdip = 0;
    s.alpha = 255;
    return s;
}

const char* const OddTexts[] = {"-20",      "4000", "-1", "1193046", "255",  "7", "0",          "65535",
                                "65531",    PathWithTrailBytes,      "2",    "1", "1",          MidiWithTrailBytes,
                                JapaneseMessage, "0", "255"};

TEST(ProfileFunctions, ReadWhatTheProjectWrote) {
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, "; notes\r\n[WINDOW]\r\nX=999\r\n\r\n[General]\r\nx = 5\r\nNOTE=mine\r\n");
    ASSERT_TRUE(saveSettings(path.c_str(), oddSettings()));
    for (size_t i = 0; i < 17; ++i) EXPECT_EQ(profileString(path, "GENERAL", Keys[i]), OddTexts[i]) << Keys[i];
    EXPECT_EQ(profileString(path, "WINDOW", "X"), "999");
    EXPECT_EQ(profileString(path, "GENERAL", "NOTE"), "mine");
}

// A code page 932 text as a file saved in Unicode holds it, mark first.
enum class Marked { Utf16Le, Utf16Be, Utf8 };
std::string marked(Marked form, const char* cp932) {
    wchar_t units[512];
    const int n = MultiByteToWideChar(932, 0, cp932, -1, units, 512) - 1;
    if (form == Marked::Utf8) {
        char bytes[1536];
        const int m = WideCharToMultiByte(CP_UTF8, 0, units, n, bytes, sizeof bytes, nullptr, nullptr);
        return "\xEF\xBB\xBF" + std::string(bytes, m);
    }
    std::string out = form == Marked::Utf16Le ? "\xFF\xFE" : "\xFE\xFF";
    for (int i = 0; i < n; ++i) {
        const char lo = static_cast<char>(units[i] & 0xFF), hi = static_cast<char>(units[i] >> 8);
        out += form == Marked::Utf16Le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// The platform reads a file saved in Unicode by its mark, and so must we:
// both ways, the same values.
TEST(ProfileFunctions, AgreeOnFilesSavedInUnicode) {
    const Marked forms[] = {Marked::Utf16Le, Marked::Utf16Be, Marked::Utf8};
    for (Marked form : forms) {
        WinFolder dir;
        std::wstring ours = dir.file("ours.ini");
        writeAll(ours, marked(form, "; \x83\x81\x83\x82\r\n[OTHER]\r\nA=\x95\x5C\r\n"));
        ASSERT_TRUE(saveSettings(ours.c_str(), oddSettings()));
        for (size_t i = 0; i < 17; ++i)
            EXPECT_EQ(profileString(ours, "GENERAL", Keys[i]), OddTexts[i]) << Keys[i] << " " << int(form);
        EXPECT_EQ(profileString(ours, "OTHER", "A"), "\x95\x5C") << int(form);

        std::wstring theirs = dir.file("theirs.ini");
        writeAll(theirs, marked(form, "[OTHER]\r\nA=1\r\n"));
        for (size_t i = 0; i < 17; ++i) writeProfileString(theirs, Keys[i], OddTexts[i]);
        ClockSettings loaded;
        ASSERT_EQ(loadSettings(theirs.c_str(), loaded, false), LoadStatus::Loaded);
        ClockSettings expected = oddSettings();
        EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0) << int(form);
        EXPECT_STREQ(loaded.ezaMsg, JapaneseMessage) << int(form);
    }
}

TEST(ProfileFunctions, ProjectReadsWhatThePlatformWrote) {
    WinFolder dir;
    // A new file: the platform's bytes are the project's bytes.
    std::wstring ours = dir.file("ours.ini");
    std::wstring theirs = dir.file("theirs.ini");
    ClockSettings s;
    ASSERT_EQ(loadSettings(ours.c_str(), s, true), LoadStatus::Created);
    const char* defaults[] = {"0", "0", "0", "65535", "255", "1", "2", "1", "0", "", "3", "1", "0", "", "", "1", "160"};
    for (size_t i = 0; i < 17; ++i) writeProfileString(theirs, Keys[i], defaults[i]);
    EXPECT_EQ(readAll(theirs), readAll(ours));

    // Odd values, written into a file that holds other things as well.
    std::wstring odd = dir.file("odd.ini");
    writeAll(odd, "; notes\r\n[OTHER]\r\nA=1\r\n");
    for (size_t i = 0; i < 17; ++i) writeProfileString(odd, Keys[i], OddTexts[i]);
    writeProfileString(odd, "MODE", "65537");
    writeProfileString(odd, "ALPHA", "300");
    ClockSettings loaded;
    ASSERT_EQ(loadSettings(odd.c_str(), loaded, false), LoadStatus::Loaded);
    ClockSettings expected = oddSettings();
    expected.mode = 1;
    expected.alpha = 44;
    EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof loaded), 0);
    EXPECT_STREQ(loaded.signalFile, PathWithTrailBytes);
    EXPECT_STREQ(loaded.ezaMsg, JapaneseMessage);
}

TEST(ProfileFunctions, ReaderAgreesOnUntidyFiles) {
    const char* const texts[] = {
        "[general]\r\nsignalFile=a.wav\r\n  X \t=  -20 \t\r\nY=\"-7\"\r\nEZAMSG=' hi '\r\nEZAFILE=\"x'\r\n",
        "X=1\r\n[OTHER]\r\nY=2\r\n[GENERAL]\r\nX=3\r\nX=4\r\n;Y=5\r\nY\r\nY=6\r\n[GENERAL]\r\nSIZE=9\r\n",
        "[GENERAL]\nX=1\nEZAMSG=a=b\nSIGNALFILE=\"\"\nEZAFILE=\"\n",
        "\xEF\xBB\xBF[GENERAL]\r\nX=6\r\n",
        "  [GENERAL]  ; note\r\nX=7\r\n[ OTHER ]\r\nX=8\r\n",
        "[GENERAL\r\nX=1\r\n[GENERAL]\r\nY=2",
        "[GENERAL]\r\nSIGNALFILE=C:\\\x95\x5C\\\x83\x5C.wav\r\nEZAMSG=\x8E\x9E\x8A\xD4\r\n",
    };
    const char* const sections[] = {"GENERAL", "OTHER", " OTHER "};
    int n = 0;
    for (const char* text : texts) {
        WinFolder dir;
        // A new name for each text: the platform caches what it has read.
        char name[32];
        std::snprintf(name, sizeof name, "untidy%d.ini", ++n);
        std::wstring path = dir.file(name);
        writeAll(path, text);
        for (const char* section : sections) {
            for (const char* key : Keys) {
                char ours[512] = "<absent>";
                iniRead(text, std::strlen(text), section, key, ours, sizeof ours);
                EXPECT_EQ(std::string(ours), profileString(path, section, key))
                    << "text " << n << " [" << section << "] " << key;
            }
        }
    }
}

TEST(ProfileFunctions, LongTextsAreCutAlike) {
    WinFolder dir;
    std::wstring path = dir.file("long.ini");
    std::string path300(300, 'p'), message100(100, 'm');
    writeAll(path, "[GENERAL]\r\nSIGNALFILE=" + path300 + "\r\nEZAFILE=" + path300 + "\r\nEZAMSG=" + message100 +
                       "\r\n");
    ClockSettings s;
    ASSERT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
    wchar_t read[260];
    const auto theirsCut = [&](const char* key, DWORD size) {
        GetPrivateProfileStringW(L"GENERAL", wide(key).c_str(), L"", read, size, path.c_str());
        return std::wstring(read);
    };
    // The paths with their fields' 260 bytes, the 259 their dialogs accept.
    EXPECT_EQ(wide(s.signalFile), theirsCut("SIGNALFILE", 260));
    EXPECT_EQ(std::strlen(s.signalFile), 259u);
    EXPECT_EQ(wide(s.ezaFile), theirsCut("EZAFILE", 260));
    EXPECT_EQ(wide(s.ezaMsg), theirsCut("EZAMSG", 64));
    EXPECT_EQ(std::strlen(s.ezaMsg), 63u);
}

// Another program holding a file open without sharing, for as long as the
// test wants (or `holdMs` at most).
struct LockHolder {
    PROCESS_INFORMATION process{};
    HANDLE ready = nullptr;
    HANDLE release = nullptr;

    bool start(const std::wstring& path, DWORD holdMs) {
        static int counter = 0;
        ++counter;
        const std::wstring id = std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(counter);
        const std::wstring readyName = L"MirvaneStoreReady" + id, releaseName = L"MirvaneStoreRelease" + id;
        ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        release = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
        wchar_t exe[MAX_PATH];
        DWORD len = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        while (len > 0 && exe[len - 1] != L'\\') --len;
        const std::wstring holder = std::wstring(exe, len) + L"store_lock_holder.exe";
        std::wstring command = L"\"" + holder + L"\" \"" + path + L"\" " + readyName + L" " + releaseName + L" " +
                               std::to_wstring(holdMs);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(holder.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return false;
        HANDLE either[] = {ready, process.hProcess};
        return WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
    }
    // Lets go of the file and waits until the program has ended.
    void stop() {
        if (release) SetEvent(release);
        if (process.hProcess) {
            WaitForSingleObject(process.hProcess, 30000);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
            process = PROCESS_INFORMATION{};
        }
    }
    ~LockHolder() {
        stop();
        if (ready) CloseHandle(ready);
        if (release) CloseHandle(release);
    }
};

const char UserSettings[] = "[GENERAL]\r\nX=123\r\nALPHA=200\r\nEZAMSG=mine\r\n[MORE]\r\nK=1\r\n";

TEST(LockedFiles, SettingsHeldByAnotherProgramAreNotOverwritten) {
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    LockHolder holder;
    ASSERT_TRUE(holder.start(path, 60000));

    ClockSettings s;
    DWORD started = GetTickCount();
    LoadStatus status = loadSettings(path.c_str(), s, true);
    DWORD waited = GetTickCount() - started;
    EXPECT_EQ(status, LoadStatus::Unreadable);
    EXPECT_GE(waited, 600u);    // tried again for a while...
    EXPECT_LE(waited, 2500u);   // ...but not for long
    EXPECT_EQ(s.x, 0);          // running with the defaults
    EXPECT_EQ(s.alpha, 160);
    // The user sets a size meanwhile: only that is kept.
    ClockSettings shown = s;
    s.size = 3;
    static SettingsChanges kept;
    forgetChanges(kept);
    keepSettingsChanges(kept, shown, s, SettingsSheetFields);
    // A save against the lock gives up after one short retry.
    started = GetTickCount();
    EXPECT_FALSE(saveSettings(path.c_str(), s));
    waited = GetTickCount() - started;
    EXPECT_GE(waited, 150u);
    EXPECT_LE(waited, 600u);
    holder.stop();
    EXPECT_EQ(readAll(path), UserSettings);

    // Free again: the file read, the change put over it, the result written.
    ClockSettings merged;
    ASSERT_EQ(loadSettings(path.c_str(), merged, true), LoadStatus::Loaded);
    applySettingsChanges(merged, kept);
    ASSERT_TRUE(saveSettings(path.c_str(), merged));
    EXPECT_EQ(profileString(path, "GENERAL", "SIZE"), "3");
    EXPECT_EQ(profileString(path, "GENERAL", "X"), "123");
    EXPECT_EQ(profileString(path, "GENERAL", "ALPHA"), "200");
    EXPECT_EQ(profileString(path, "GENERAL", "EZAMSG"), "mine");
    EXPECT_EQ(profileString(path, "MORE", "K"), "1");
}

TEST(LockedFiles, FileOpenForWritingWithSharingIsRead) {
    // An editor or a sync client keeps the file open for writing but lets
    // others read it, as the platform's profile reading does.
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    HANDLE editor = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    ClockSettings s;
    EXPECT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
    EXPECT_EQ(s.x, 123);
    EXPECT_EQ(s.alpha, 200);
    static AlarmTable t;
    std::wstring alarms = dir.file("alarm.dat");
    AlarmTable user;
    clearAlarmTable(user);
    user.entries[3].hour = 9;
    ASSERT_TRUE(saveAlarmTable(alarms.c_str(), user));
    HANDLE sync = CreateFileW(alarms.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(sync, INVALID_HANDLE_VALUE);
    EXPECT_EQ(loadAlarmTable(alarms.c_str(), t), LoadStatus::Loaded);
    EXPECT_EQ(t.entries[3].hour, 9);
    CloseHandle(sync);
    CloseHandle(editor);
}

TEST(LockedFiles, AFileOthersMayOnlyReadIsReadButNeitherDeletedNorReplaced) {
    // A viewer that lets others read the file but neither write nor delete
    // it: the clock reads it, cannot replace it, and names the other program
    // as the cause, as for one that shares nothing.
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    HANDLE viewer = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(fileHeldByAnotherProgram(path.c_str(), true));
    ClockSettings s;
    EXPECT_EQ(loadSettings(path.c_str(), s, true, 1), LoadStatus::Loaded);
    EXPECT_EQ(s.x, 123);
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_FALSE(saveSettings(path.c_str(), s, 1));
    CloseHandle(viewer);
    EXPECT_EQ(readAll(path), UserSettings);
    EXPECT_FALSE(fileHeldByAnotherProgram(path.c_str(), true));
}

TEST(LockedFiles, ABriefLockIsWaitedOut) {
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    LockHolder holder;
    ASSERT_TRUE(holder.start(path, 300));
    ClockSettings s;
    EXPECT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
    EXPECT_EQ(s.x, 123);
    EXPECT_STREQ(s.ezaMsg, "mine");
}

TEST(LockedFiles, AlarmsHeldByAnotherProgramAreNotOverwritten) {
    WinFolder dir;
    std::wstring path = dir.file("alarm.dat");
    AlarmTable user;
    clearAlarmTable(user);
    user.entries[5].enabled = 1;
    user.entries[5].weekday = 7;
    user.entries[5].hour = 7;
    user.entries[5].minute = 30;
    std::strcpy(user.entries[5].message, JapaneseMessage);
    ASSERT_TRUE(saveAlarmTable(path.c_str(), user));
    const std::string userBytes = readAll(path);

    LockHolder holder;
    ASSERT_TRUE(holder.start(path, 60000));
    static AlarmTable t;
    std::memset(&t, 0x33, sizeof t);
    static AlarmTable before;
    before = t;
    EXPECT_EQ(loadAlarmTable(path.c_str(), t), LoadStatus::Unreadable);
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);  // the table as it was
    // A save cannot replace a file held open.
    EXPECT_FALSE(saveAlarmTable(path.c_str(), t));
    holder.stop();
    EXPECT_EQ(readAll(path), userBytes);

    AlarmTable back;
    EXPECT_EQ(loadAlarmTable(path.c_str(), back), LoadStatus::Loaded);
    EXPECT_EQ(back.entries[5].minute, 30);
    EXPECT_STREQ(back.entries[5].message, JapaneseMessage);
}

TEST(Replacement, LeavesOnlyTheFile) {
    WinFolder dir;
    std::wstring ini = dir.file("mirvane.ini");
    std::wstring dat = dir.file("alarm.dat");
    ClockSettings s;
    ASSERT_EQ(loadSettings(ini.c_str(), s, false), LoadStatus::Created);
    AlarmTable t;
    ASSERT_EQ(loadAlarmTable(dat.c_str(), t), LoadStatus::Created);
    t.entries[0].enabled = 1;
    ASSERT_TRUE(saveAlarmTable(dat.c_str(), t));
    s.x = 44;
    ASSERT_TRUE(saveSettings(ini.c_str(), s));
    EXPECT_EQ(profileString(ini, "GENERAL", "X"), "44");
    EXPECT_EQ(readAll(dat).size(), 14028u);
    EXPECT_EQ(readAll(dat)[0], '\x01');
    EXPECT_EQ(dir.files().size(), 2u);
}

DWORD WINAPI closeAfterAMoment(void* handle) {
    Sleep(150);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

TEST(Replacement, AFileAnotherProgramGlancesAtIsReplacedOnceItLetsGo) {
    // Read for a moment by a program that shares everything (an indexer, a
    // viewer): the save waits it out rather than failing for a minute.
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE thread = CreateThread(nullptr, 0, closeAfterAMoment, reader, 0, nullptr);
    ASSERT_TRUE(thread);
    ClockSettings s;
    ASSERT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
    s.x = 456;
    EXPECT_TRUE(saveSettings(path.c_str(), s));
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(profileString(path, "GENERAL", "X"), "456");
    EXPECT_EQ(profileString(path, "MORE", "K"), "1");
    EXPECT_EQ(dir.files().size(), 1u) << "no temporary file left";
}

// Another program keeps the file open while the clock saves, with the
// sharing it chose: the alarm file is replaced exactly when that program
// lets others delete it, the settings file (read first for its other keys)
// when it lets others read and delete it; each counts as held by that
// program exactly when it is not replaced.
TEST(Replacement, AFileOpenElsewhereIsReplacedWhenItsProgramSharesDeletion) {
    const struct {
        const char* holder;
        DWORD access, share;
        bool settingsSaved, alarmsSaved;
    } cases[] = {
        {"a sync client sharing everything", GENERIC_READ | GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true, true},
        {"a reader sharing reads and deletion", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, true, true},
        {"a reader sharing deletion alone", GENERIC_READ, FILE_SHARE_DELETE, false, true},
        {"an editor sharing reads and writes", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false,
         false},
        {"a reader sharing reads", GENERIC_READ, FILE_SHARE_READ, false, false},
        {"a reader sharing nothing", GENERIC_READ, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        WinFolder dir;
        const std::wstring ini = dir.file("mirvane.ini"), dat = dir.file("alarm.dat");
        writeAll(ini, UserSettings);
        ClockSettings s;
        ASSERT_EQ(loadSettings(ini.c_str(), s, true, 1), LoadStatus::Loaded);
        s.x = 456;
        static AlarmTable user, edited;
        clearAlarmTable(user);
        ASSERT_TRUE(saveAlarmTable(dat.c_str(), user));
        edited = user;
        edited.entries[4].hour = 9;
        HANDLE others[2];
        const std::wstring* paths[] = {&ini, &dat};
        for (int i = 0; i < 2; ++i) {
            others[i] = CreateFileW(paths[i]->c_str(), c.access, c.share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(others[i], INVALID_HANDLE_VALUE);
        }
        EXPECT_EQ(fileHeldByAnotherProgram(ini.c_str(), true), !c.settingsSaved);
        EXPECT_EQ(fileHeldByAnotherProgram(dat.c_str(), false), !c.alarmsSaved);
        EXPECT_EQ(saveSettings(ini.c_str(), s, 1), c.settingsSaved);
        EXPECT_EQ(saveAlarmTable(dat.c_str(), edited), c.alarmsSaved);
        EXPECT_EQ(fileHeldByAnotherProgram(ini.c_str(), true), !c.settingsSaved) << "after the attempt";
        EXPECT_EQ(fileHeldByAnotherProgram(dat.c_str(), false), !c.alarmsSaved) << "after the attempt";
        for (HANDLE other : others) CloseHandle(other);
        EXPECT_EQ(profileString(ini, "GENERAL", "X"), c.settingsSaved ? "456" : "123");
        EXPECT_EQ(profileString(ini, "MORE", "K"), "1");
        static AlarmTable back;
        ASSERT_EQ(loadAlarmTable(dat.c_str(), back), LoadStatus::Loaded);
        EXPECT_EQ(back.entries[4].hour, c.alarmsSaved ? 9 : user.entries[4].hour);
        std::vector<std::wstring> files = dir.files();
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::wstring>{L"alarm.dat", L"mirvane.ini"})) << "no temporary file left";
    }
}

TEST(Replacement, ReadOnlyFileStaysAsItWas) {
    WinFolder dir;
    std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ClockSettings s;
    setDefaultSettings(s, true);
    EXPECT_FALSE(saveSettings(path.c_str(), s));
    EXPECT_EQ(readAll(path), UserSettings);
    EXPECT_EQ(GetFileAttributesW((path + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A folder whose name code page 932 cannot hold (é, 简体): the user's files
// there are written, read, replaced and told held like any others.
const wchar_t UnicodeFolderName[] = L" Mirvane José 简体";

TEST(UnicodeFolder, FilesAreWrittenReadAndReplacedThere) {
    WinFolder dir(UnicodeFolderName);
    ASSERT_NE(GetFileAttributesW(dir.path.c_str()), INVALID_FILE_ATTRIBUTES);
    const std::wstring ini = dir.file("mirvane.ini"), dat = dir.file("alarm.dat");
    ClockSettings s;
    ASSERT_EQ(loadSettings(ini.c_str(), s, true), LoadStatus::Created);
    static AlarmTable t;
    ASSERT_EQ(loadAlarmTable(dat.c_str(), t), LoadStatus::Created);
    s = oddSettings();
    t.entries[4].enabled = 1;
    t.entries[4].hour = 7;
    std::strcpy(t.entries[4].soundFile, PathWithTrailBytes);
    std::strcpy(t.entries[4].message, JapaneseMessage);
    ASSERT_TRUE(saveSettings(ini.c_str(), s));
    ASSERT_TRUE(saveAlarmTable(dat.c_str(), t));

    ClockSettings back;
    ASSERT_EQ(loadSettings(ini.c_str(), back, false), LoadStatus::Loaded);
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
    static AlarmTable backAlarms;
    ASSERT_EQ(loadAlarmTable(dat.c_str(), backAlarms), LoadStatus::Loaded);
    EXPECT_EQ(std::memcmp(&backAlarms, &t, sizeof t), 0);
    EXPECT_EQ(readAll(dat).size(), 14028u);
    // The two files and nothing else: no temporary file left, no twin under
    // a name with "?" in place of a character.
    std::vector<std::wstring> files = dir.files();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::wstring>{L"alarm.dat", L"mirvane.ini"}));
}

TEST(UnicodeFolder, AFileHeldThereIsNeitherOverwrittenNorTakenForMissing) {
    WinFolder dir(UnicodeFolderName);
    const std::wstring path = dir.file("mirvane.ini");
    writeAll(path, UserSettings);
    EXPECT_FALSE(fileHeldByAnotherProgram(path.c_str(), true));
    LockHolder holder;
    ASSERT_TRUE(holder.start(path, 60000));
    EXPECT_TRUE(fileHeldByAnotherProgram(path.c_str(), true));
    ClockSettings s;
    EXPECT_EQ(loadSettings(path.c_str(), s, true, 1), LoadStatus::Unreadable);
    EXPECT_FALSE(saveSettings(path.c_str(), s, 1));
    holder.stop();
    EXPECT_FALSE(fileHeldByAnotherProgram(path.c_str(), true));
    EXPECT_FALSE(fileHeldByAnotherProgram(dir.file("missing.ini").c_str(), true));
    EXPECT_EQ(readAll(path), UserSettings);
}

}  // namespace
