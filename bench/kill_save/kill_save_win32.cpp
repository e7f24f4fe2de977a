// Kills the real clock at random moments of its saves and reads both files
// after each kill: each must hold its old bytes or its new ones, whole, and
// no temporary file may be left beside them once the clock has started
// again. The saves are driven by the commands that save: the settings
// sheet's OK (the size changed), the alarm sheet's OK (the first alarm's
// message changed), a move and the close (the place), and the quick alarm's
// OK (its message changed), in turn. Each command flips one value between
// two, so its new file is the old one with that value changed; a first pass
// without kills checks that and times each save, and the kills fall at a
// random moment from half that time after the command's last step to one
// and a half times it.
// That time follows what the kills find (longer after an old file found
// late, shorter after a new one found early), so that they keep falling
// round the save.
//   kill_save [kills]     (1000 by default; MIRVANE_EXE names the exe)
// Run it with bench/kill_save/run.
#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "res/resource.h"
#include "support/wide_text_win32.h"
#include "support/window_win32.h"

namespace {

const wchar_t* const FileNames[] = {L"mirvane.ini", L"alarm.dat"};
enum { Settings = 0, Alarms = 1 };

enum { AlarmRecordBytes = 334, MessageOffset = 270, MessageBytes = 64 };

std::wstring folder;  // ends in a backslash

std::string readFile(const std::wstring& path) {
    std::string bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[16384];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

FILETIME lastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Files in the folder other than the exe and the two files.
int strayFiles() {
    int stray = 0;
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const wchar_t* name = found.cFileName;
        if (lstrcmpiW(name, L"Mirvane.exe") && lstrcmpiW(name, FileNames[0]) && lstrcmpiW(name, FileNames[1])) ++stray;
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return stray;
}

struct Files {
    std::string bytes[2];
};

Files readBoth() {
    Files f;
    for (int i = 0; i < 2; ++i) f.bytes[i] = readFile(folder + FileNames[i]);
    return f;
}

// A key's value in the settings file's text, and the text with it changed.
std::string iniValue(const std::string& ini, const char* key) {
    const std::string at = std::string("\r\n") + key + "=";
    const size_t start = ini.find(at);
    if (start == std::string::npos) return "";
    const size_t from = start + at.size();
    return ini.substr(from, ini.find("\r\n", from) - from);
}
std::string withIniValue(const std::string& ini, const char* key, const std::string& value) {
    const std::string at = std::string("\r\n") + key + "=";
    const size_t from = ini.find(at) + at.size();
    return ini.substr(0, from) + value + ini.substr(ini.find("\r\n", from));
}

std::string firstMessage(const std::string& alarms) {
    return alarms.size() >= AlarmRecordBytes ? std::string(alarms.c_str() + MessageOffset) : "";
}
std::string withFirstMessage(const std::string& alarms, const std::string& message) {
    std::string changed = alarms;
    std::string field(MessageBytes, '\0');
    field.replace(0, message.size(), message);
    changed.replace(MessageOffset, MessageBytes, field);
    return changed;
}

// --- the clock ---------------------------------------------------------------

struct Clock {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
};

bool startClock(Clock& c) {
    std::wstring command = L"\"" + folder + L"Mirvane.exe\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &c.process))
        return false;
    WaitForInputIdle(c.process.hProcess, 20000);
    const DWORD started = GetTickCount();
    while (GetTickCount() - started < 60000) {
        if (WaitForSingleObject(c.process.hProcess, 0) == WAIT_OBJECT_0) return false;
        c.window = testsupport::findWindowOf(c.process.dwProcessId, "ZANDOREVIK", "MIRVANE", true);
        DWORD_PTR r;
        if (c.window && SendMessageTimeoutW(c.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r)) return true;
        Sleep(5);
    }
    return false;
}

void endClock(Clock& c, bool kill) {
    if (kill) TerminateProcess(c.process.hProcess, 1);
    WaitForSingleObject(c.process.hProcess, 20000);
    CloseHandle(c.process.hThread);
    CloseHandle(c.process.hProcess);
    c = Clock();
}

HWND waitDialog(const Clock& c) {
    const DWORD started = GetTickCount();
    while (GetTickCount() - started < 20000) {
        if (HWND d = testsupport::findWindowOf(c.process.dwProcessId, "#32770", nullptr, true)) return d;
        Sleep(2);
    }
    return nullptr;
}

// --- the commands -------------------------------------------------------------

// One command: which file it writes, what it will write from `old`, and
// everything up to its last step (after which the save follows at once),
// which it returns undone so that the kill can be timed from it.
struct Command {
    const char* name;
    int file;
    std::string (*expected)(const std::string& old);
    bool (*prepare)(Clock& c, const Files& old);
    void (*finish)(Clock& c);
    bool ends;  // the clock ends by itself after the save
};

std::string nextSize(const std::string& ini) { return iniValue(ini, "SIZE") == "2" ? "3" : "2"; }
std::string nextX(const std::string& ini) { return iniValue(ini, "X") == "100" ? "300" : "100"; }
std::string nextQuick(const std::string& ini) { return iniValue(ini, "EZAMSG") == "tea" ? "coffee" : "tea"; }
std::string nextAlarm(const std::string& alarms) { return firstMessage(alarms) == "wake" ? "rise" : "wake"; }

HWND sheetPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
void setText(HWND control, const std::string& text) {
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(testsupport::toWide(text).c_str()));
}

HWND openDialog(Clock& c, UINT command) {
    PostMessageW(c.window, WM_COMMAND, command, 0);
    return waitDialog(c);
}

HWND shownDialog;

bool prepareSettingsSheet(Clock& c, const Files& old) {
    HWND sheet = shownDialog = openDialog(c, IDC_CMD_SETTINGS);
    HWND page = sheet ? sheetPage(sheet) : nullptr;
    if (!page) return false;
    const bool large = nextSize(old.bytes[Settings]) == "3";
    SendMessageW(GetDlgItem(page, IDC_DISPLAY_MEDIUM), BM_SETCHECK, large ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageW(GetDlgItem(page, IDC_DISPLAY_LARGE), BM_SETCHECK, large ? BST_CHECKED : BST_UNCHECKED, 0);
    return true;
}
bool prepareAlarmSheet(Clock& c, const Files& old) {
    HWND sheet = shownDialog = openDialog(c, IDC_CMD_ALARM_SETTINGS);
    HWND page = sheet ? sheetPage(sheet) : nullptr;
    if (!page) return false;
    setText(GetDlgItem(page, IDC_ALARM_MESSAGE_0), nextAlarm(old.bytes[Alarms]));
    return true;
}
void pressSheetOk(Clock&) { PostMessageW(shownDialog, PSM_PRESSBUTTON, PSBTN_OK, 0); }

bool prepareQuickAlarm(Clock& c, const Files& old) {
    HWND dialog = shownDialog = openDialog(c, IDC_CMD_QUICK_ALARM);
    if (!dialog) return false;
    setText(GetDlgItem(dialog, IDC_QUICK_MINUTES), "30");
    setText(GetDlgItem(dialog, IDC_QUICK_SECONDS), "0");
    setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), nextQuick(old.bytes[Settings]));
    return true;
}
void pressDialogOk(Clock&) { PostMessageW(shownDialog, WM_COMMAND, IDOK, 0); }

bool prepareMove(Clock& c, const Files& old) {
    const int x = atoi(nextX(old.bytes[Settings]).c_str());
    RECT r;
    GetWindowRect(c.window, &r);
    return SetWindowPos(c.window, nullptr, x, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}
void closeClock(Clock& c) { PostMessageW(c.window, WM_CLOSE, 0, 0); }

const Command Commands[] = {
    {"settings sheet OK", Settings, [](const std::string& o) { return withIniValue(o, "SIZE", nextSize(o)); },
     prepareSettingsSheet, pressSheetOk, false},
    {"alarm sheet OK", Alarms, [](const std::string& o) { return withFirstMessage(o, nextAlarm(o)); },
     prepareAlarmSheet, pressSheetOk, false},
    {"move and close", Settings, [](const std::string& o) { return withIniValue(o, "X", nextX(o)); }, prepareMove,
     closeClock, true},
    {"quick alarm OK", Settings, [](const std::string& o) { return withIniValue(o, "EZAMSG", nextQuick(o)); },
     prepareQuickAlarm, pressDialogOk, false},
};
const int CommandCount = sizeof Commands / sizeof Commands[0];

double nowMs() {
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void waitUntil(double ms) {
    while (nowMs() < ms) {
    }
}

struct Counts {
    int kills = 0, old = 0, fresh = 0, torn = 0, cutInside = 0;
};

// The first file prepared as the clock writes them: every key of a new
// settings file, the first alarm's message set.
bool prepareFolder() {
    wchar_t temp[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, temp);
    folder = std::wstring(temp) + L"mirvane_kill_save\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {L"Mirvane.exe", FileNames[0], FileNames[1], L"mirvane.ini.tmp", L"alarm.dat.tmp"})
        DeleteFileW((folder + name).c_str());
    std::wstring exe = testsupport::environmentValue(L"MIRVANE_EXE");
    for (wchar_t& ch : exe)
        if (ch == L'/') ch = L'\\';
    if (!CopyFileW(exe.c_str(), (folder + L"Mirvane.exe").c_str(), FALSE)) {
        printf("cannot copy the exe from '%ls' (MIRVANE_EXE)\n", exe.c_str());
        return false;
    }
    const std::string ini =
        "[GENERAL]\r\nX=100\r\nY=100\r\nBACKCOLOR=0\r\nSTRCOLOR=65535\r\nMSGCOLOR=255\r\nTOP=1\r\nSIZE=2\r\n"
        "MODE=1\r\nSIGNAL=0\r\nSIGNALFILE=\r\nTRANSPARENT=1\r\nTASKTRAY=1\r\nHIDE=0\r\nEZAFILE=\r\nEZAMSG=tea\r\n"
        "GDIP=0\r\nALPHA=160\r\n";
    return writeFile(folder + FileNames[0], ini) &&
           writeFile(folder + FileNames[1], withFirstMessage(std::string(42 * AlarmRecordBytes, '\0'), "wake"));
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 && atoi(argv[1]) > 0 ? atoi(argv[1]) : 1000;
    if (!prepareFolder()) return 1;
    const unsigned seed = static_cast<unsigned>(GetTickCount() ^ GetCurrentProcessId());
    std::mt19937 random(seed);

    // The first pass: each command once, whole, its file as expected; the
    // time from its last step to the new file in place.
    double saveMs[CommandCount];
    printf("kills of the real clock during its saves (seed %u)\n", seed);
    for (int k = 0; k < CommandCount; ++k) {
        const Command& command = Commands[k];
        Clock c;
        if (!startClock(c)) {
            printf("the clock did not start\n");
            return 1;
        }
        const Files old = readBoth();
        const std::string expected = command.expected(old.bytes[command.file]);
        if (!command.prepare(c, old)) {
            printf("%s: the dialog did not open\n", command.name);
            return 1;
        }
        // Watched by its attributes: a reader holding the file open would
        // make the platform refuse to replace it.
        const std::wstring path = folder + FileNames[command.file];
        const FILETIME written = lastWritten(path);
        const double from = nowMs();
        command.finish(c);
        for (FILETIME now = written; CompareFileTime(&written, &now) == 0 && nowMs() - from < 10000;)
            now = lastWritten(path);
        saveMs[k] = nowMs() - from;

        const Files now = readBoth();
        if (now.bytes[command.file] != expected || now.bytes[1 - command.file] != old.bytes[1 - command.file]) {
            printf("%s: the file written is not the one expected\n", command.name);

            return 1;
        }
        endClock(c, !command.ends);
        printf("  %-18s saved %6.1f ms after its last step\n", command.name, saveMs[k]);
    }

    Counts byCommand[CommandCount];
    int strayAfterKill = 0, strayAfterStart = 0;
    for (int i = 0; i < kills; ++i) {
        const int k = i % CommandCount;
        const Command& command = Commands[k];
        Clock c;
        if (!startClock(c)) {
            printf("kill %d: the clock did not start again\n", i);
            return 1;
        }
        strayAfterStart += strayFiles();
        const Files old = readBoth();
        const std::string expected = command.expected(old.bytes[command.file]);
        if (!command.prepare(c, old)) {
            printf("kill %d, %s: the dialog did not open\n", i, command.name);
            endClock(c, true);
            return 1;
        }
        std::uniform_real_distribution<double> delays(saveMs[k] / 2, saveMs[k] * 3 / 2);
        const double delay = delays(random);
        const double from = nowMs();
        command.finish(c);
        waitUntil(from + delay);
        endClock(c, true);

        const Files now = readBoth();
        Counts& n = byCommand[k];
        ++n.kills;
        const std::string& written = now.bytes[command.file];
        const bool otherKept = now.bytes[1 - command.file] == old.bytes[1 - command.file];
        if (otherKept && written == old.bytes[command.file]) {
            ++n.old;
            // Killed before the save was done, later than thought: the save
            // takes longer here than in the first pass.
            if (delay > saveMs[k]) saveMs[k] *= 1.1;
        } else if (otherKept && written == expected) {
            ++n.fresh;
            if (delay < saveMs[k]) saveMs[k] *= 0.9;
        } else {
            ++n.torn;
        }
        const int stray = strayFiles();
        if (stray) ++n.cutInside;
        strayAfterKill += stray;
    }
    // A last start, for the temporary files of the last kill.
    Clock last;
    if (!startClock(last)) return 1;
    strayAfterStart += strayFiles();
    PostMessageW(last.window, WM_CLOSE, 0, 0);
    endClock(last, false);

    Counts all;
    printf("%-18s %6s %6s %6s %6s %18s %16s\n", "command", "kills", "old", "new", "torn", "cut inside a save",
           "save at (ms)");
    for (int k = 0; k < CommandCount; ++k) {
        const Counts& n = byCommand[k];
        printf("%-18s %6d %6d %6d %6d %18d %16.1f\n", Commands[k].name, n.kills, n.old, n.fresh, n.torn, n.cutInside,
               saveMs[k]);
        all.kills += n.kills;
        all.old += n.old;
        all.fresh += n.fresh;
        all.torn += n.torn;
        all.cutInside += n.cutInside;
    }
    printf("%-18s %6d %6d %6d %6d %18d\n", "all", all.kills, all.old, all.fresh, all.torn, all.cutInside);
    printf("temporary files beside the files right after a kill: %d; left after the next start: %d\n",
           strayAfterKill, strayAfterStart);
    return all.torn == 0 && strayAfterStart == 0 ? 0 : 2;
}
