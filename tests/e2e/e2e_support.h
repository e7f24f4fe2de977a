// The end-to-end harness: the real Mirvane.exe started as a process of its
// own from a fresh folder, found by its window, closed, and its files read back.
//
// Use:
//   class MyTest : public e2e::ClockTest {};      // closes what a test leaves running
//   TEST_F(MyTest, Something) {
//       std::string dir = e2e::freshFolder("something");   // exe copied in, nothing else
//       e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"SIZE=3", "X=100"}));
//       ASSERT_TRUE(start(dir));                  // waits for the clock window and the message loop
//       ... inspect clock.window (another process's window: GetWindowRect, GetWindowRgn, ...)
//       EXPECT_EQ(closeAndWait(), 0);             // WM_CLOSE, then the exit code
//       EXPECT_EQ(e2e::iniValue(dir, "X"), "100");
//   }
// The one-instance mutex is shared by the whole Wine prefix: one instance at a
// time, so every test ends its instance before the next starts (ClockTest's
// TearDown makes sure). The alarm file can be prepared with the program's own
// saveAlarmTable (store/alarms.h); the sound capture with support/capture_win32.h.
//
// Texts and paths given as std::string or const char* are code page 932, as
// the program's own texts and files are (the tests' literals, compiled in
// _ja files); the harness converts them with code page 932 itself and speaks
// to the platform with W calls only, so that every test means the same at
// any system code page. A folder whose name code page 932 cannot hold
// ("Mirvane José 简体") is reached through the std::wstring forms.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "res/resource.h"
#include "support/wide_text_win32.h"
#include "support/window_win32.h"

namespace e2e {

using testsupport::toCp932;
using testsupport::toWide;

// A path the platform gave, as a code page 932 text for the tests that work
// in 932; a test fails here when the path holds what 932 cannot (the wide
// forms reach such a path).
inline std::string cp932Path(const std::wstring& path) {
    EXPECT_TRUE(testsupport::cp932Holds(path)) << "a path code page 932 cannot hold; use the wide form";
    return toCp932(path);
}

// The exe under test, from MIRVANE_EXE (Unix or Wine form, either slash).
inline std::wstring wideExePath() {
    std::wstring path = testsupport::environmentValue(L"MIRVANE_EXE");
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}
inline std::string exePath() { return cp932Path(wideExePath()); }

// Read with every sharing mode, so that the test's own look at a file never
// stands in the way of the clock replacing it at that moment (a replacement
// needs the file's delete sharing). The file's bytes as they stand.
inline std::string readFile(const std::wstring& path, bool* found = nullptr) {
    std::string text;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (found) *found = f != INVALID_HANDLE_VALUE;
    if (f == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(f);
    return text;
}
inline std::string readFile(const std::string& path, bool* found = nullptr) { return readFile(toWide(path), found); }

inline bool writeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}
inline bool writeFile(const std::string& path, const std::string& bytes) { return writeFile(toWide(path), bytes); }

inline bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
inline bool fileExists(const std::string& path) { return fileExists(toWide(path)); }

// The system's folder for temporary files, ending in a backslash.
inline std::wstring tempFolder() {
    wchar_t temp[MAX_PATH + 1] = L"";
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    return n > 0 && n <= MAX_PATH ? std::wstring(temp, n) : std::wstring();
}

// %TEMP%\mirvane_e2e\<name>\ emptied, holding only a copy of the exe. Ends in a backslash.
inline std::wstring freshFolder(const wchar_t* name) {
    std::wstring root = tempFolder() + L"mirvane_e2e\\";
    CreateDirectoryW(root.c_str(), nullptr);
    std::wstring dir = root + name + L"\\";
    CreateDirectoryW(dir.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((dir + found.cFileName).c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    EXPECT_TRUE(CopyFileW(wideExePath().c_str(), (dir + L"Mirvane.exe").c_str(), FALSE))
        << "cannot copy the exe from '" << toCp932(wideExePath()) << "' (MIRVANE_EXE)";
    return dir;
}
inline std::string freshFolder(const char* name) { return cp932Path(freshFolder(toWide(name).c_str())); }

// The 17 keys of a settings file with their values, in the file's order.
struct IniKey {
    const char* key;
    const char* value;
};
// What a start without a file writes (layered windows available, as under Wine).
inline const IniKey* defaultIniKeys() {
    static const IniKey keys[] = {
        {"X", "0"},         {"Y", "0"},          {"BACKCOLOR", "0"}, {"STRCOLOR", "65535"}, {"MSGCOLOR", "255"},
        {"TOP", "1"},       {"SIZE", "2"},       {"MODE", "1"},      {"SIGNAL", "0"},       {"SIGNALFILE", ""},
        {"TRANSPARENT", "3"}, {"TASKTRAY", "1"}, {"HIDE", "0"},      {"EZAFILE", ""},       {"EZAMSG", ""},
        {"GDIP", "1"},      {"ALPHA", "160"},    {nullptr, nullptr}};
    return keys;
}

// The text of a new settings file, with some "KEY=value" lines changed.
inline std::string iniText(std::initializer_list<std::string> changes = {}) {
    std::string text = "[GENERAL]\r\n";
    for (const IniKey* k = defaultIniKeys(); k->key; ++k) {
        std::string line = std::string(k->key) + "=" + k->value;
        std::string prefix = std::string(k->key) + "=";
        for (const std::string& c : changes)
            if (c.compare(0, prefix.size(), prefix) == 0) line = c;
        text += line + "\r\n";
    }
    return text;
}

// Whether two ASCII names are the same but for case.
inline bool sameName(const std::string& a, const char* b) {
    if (a.size() != strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

inline std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A key's value in the bytes of a settings file, as the platform's profile
// reader finds it: section and key names without regard to case, white space
// around them and the value dropped, a value in matching quotes unquoted,
// the first occurrence taken; `absent` when there is none. The value's bytes
// stay as the file has them (code page 932): the platform's reader itself
// would convert them with the system's code page, which is right at 932 only.
// No byte of a name, "=", "[" at a line's start, a quote or a line end is
// ever part of a code page 932 character of a value.
inline std::string profileValue(const std::string& file, const char* section, const char* key, const char* absent) {
    bool inSection = false;
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find('\n', at);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = trimmed(line);
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.find(']');
            inSection = close != std::string::npos && sameName(trimmed(line.substr(1, close - 1)), section);
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos || !sameName(trimmed(line.substr(0, equals)), key)) continue;
        std::string value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return absent;
}

// A key's value in <dir>mirvane.ini, in code page 932 as the file holds it.
inline std::string iniValue(const std::wstring& dir, const char* key) {
    return profileValue(readFile(dir + L"mirvane.ini"), "GENERAL", key, "<absent>");
}
inline std::string iniValue(const std::string& dir, const char* key) { return iniValue(toWide(dir), key); }

// Whether two regions cover the same pixels. EqualRgn is no help across
// processes: a region handed to a window comes back with its equal rows
// merged, a different list of the same pixels.
inline bool sameRegion(HRGN a, HRGN b) {
    HRGN difference = CreateRectRgn(0, 0, 0, 0);
    int kind = CombineRgn(difference, a, b, RGN_XOR);
    DeleteObject(difference);
    return kind == NULLREGION;
}

// The clock window ("ZANDOREVIK", "MIRVANE") of a process, shown or not; null when it has none.
inline HWND findClockWindow(DWORD processId) { return testsupport::findWindowOf(processId, "ZANDOREVIK", "MIRVANE", false); }

// A started instance.
struct Instance {
    PROCESS_INFORMATION process = {};
    HWND window = nullptr;
    bool running() const { return process.hProcess != nullptr; }
};

// Starts <dir>Mirvane.exe with another folder as its working folder (the
// program must find its files by its own path). Does not wait.
inline bool launch(const std::wstring& dir, Instance& out) {
    // CreateProcessW may write into its command line.
    std::wstring command = L"\"" + dir + L"Mirvane.exe\"";
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(L'\0');
    const std::wstring cwd = tempFolder();
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    return CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si,
                          &out.process) != FALSE;
}
inline bool launch(const std::string& dir, Instance& out) { return launch(toWide(dir), out); }

// How long a clock that has answered may still take to show its window; a
// clock that starts hidden is taken as ready after it.
const DWORD ShowAfterAnswerMs = 1000;

// Waits until the instance sits in its message loop with its clock window made.
inline bool waitReady(Instance& in, DWORD timeoutMs) {
    DWORD started = GetTickCount();
    WaitForInputIdle(in.process.hProcess, timeoutMs);
    while (GetTickCount() - started < timeoutMs) {
        if (WaitForSingleObject(in.process.hProcess, 0) == WAIT_OBJECT_0) return false;  // it ended
        in.window = findClockWindow(in.process.dwProcessId);
        if (in.window) {
            DWORD_PTR r;
            if (SendMessageTimeoutW(in.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r)) {
                // The answer may come while the start-up still waits on the shell
                // (adding the tray icon answers sent messages), before the window
                // is shown; a clock that starts shown is ready once it shows.
                for (DWORD waited = 0; waited < ShowAfterAnswerMs && !IsWindowVisible(in.window); waited += 20)
                    Sleep(20);
                return true;
            }
        }
        Sleep(20);
    }
    return false;
}

// The exit code, or -1 when the process has not ended within the time.
inline long waitExit(Instance& in, DWORD timeoutMs) {
    if (!in.running()) return -1;
    if (WaitForSingleObject(in.process.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(in.process.hProcess, &code);
    return static_cast<long>(code);
}

// Closes the handles; a process that is still running is ended first (only
// ever the harness's own child).
// Waits out minute 0 of the hour: the first tick after a start made then is
// no minute change, so what that change does (a catch-up of kept changes)
// would wait a minute longer.
inline void awayFromMinuteZero() {
    SYSTEMTIME t;
    for (GetLocalTime(&t); t.wMinute == 0; GetLocalTime(&t)) Sleep(500);
}

inline void release(Instance& in) {
    if (!in.running()) return;
    if (WaitForSingleObject(in.process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(in.process.hProcess, 99);
        WaitForSingleObject(in.process.hProcess, 10000);
    }
    CloseHandle(in.process.hThread);
    CloseHandle(in.process.hProcess);
    in = Instance();
}

// Sends WM_CLOSE as the platform's close request does and returns the exit
// code (-1: it did not end within the time).
inline long closeAndWait(Instance& in, DWORD timeoutMs = 15000) {
    if (!in.running()) return -1;
    if (in.window) PostMessageW(in.window, WM_CLOSE, 0, 0);
    return waitExit(in, timeoutMs);
}

// The first start in a fresh prefix is slow; later ones take well under a second.
constexpr DWORD StartTimeoutMs = 60000;

// Waits up to `ms` for `w` to be the foreground window.
inline bool waitForeground(HWND w, DWORD ms = 5000) {
    DWORD started = GetTickCount();
    while (GetForegroundWindow() != w && GetTickCount() - started < ms) Sleep(20);
    return GetForegroundWindow() == w;
}

// Brings `w`, a window of this thread, to the front and waits until it stays
// there: a focus change still on its way from the X server (a window that
// was destroyed, another process's activation) can take the foreground back
// a moment after it was given.
inline bool takeForeground(HWND w, DWORD ms = 5000) {
    DWORD started = GetTickCount();
    do {
        SetForegroundWindow(w);
        testsupport::pumpMessages(300);
        if (GetForegroundWindow() != w) continue;
        testsupport::pumpMessages(300);
        if (GetForegroundWindow() == w) return true;
    } while (GetTickCount() - started < ms);
    return false;
}

// A window's text, read across processes: as the user sees it, and in code
// page 932 for a comparison with the tests' literals (a character 932 has no
// code for reads "?").
inline std::wstring wideTextOf(HWND w) {
    const size_t room = 2048;
    std::vector<wchar_t> text(room, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, room, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000, &copied))
        return std::wstring();
    text[room - 1] = L'\0';
    return text.data();
}
inline std::string textOf(HWND w) { return toCp932(wideTextOf(w)); }

// Sets a window's text across processes, as typing it would leave it.
inline bool setText(HWND w, const std::wstring& text) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, &r) != 0;
}
inline bool setText(HWND w, const std::string& cp932) { return setText(w, toWide(cp932)); }
inline bool setText(HWND w, const char* cp932) { return setText(w, toWide(cp932)); }

// A fixture owning one instance at a time, ending it after each test.
class ClockTest : public ::testing::Test {
protected:
    Instance clock;

    bool start(const std::wstring& dir) {
        release(clock);
        if (!launch(dir, clock)) return false;
        return waitReady(clock, StartTimeoutMs);
    }
    bool start(const std::string& dir) { return start(toWide(dir)); }
    long closeAndWait(DWORD timeoutMs = 15000) { return e2e::closeAndWait(clock, timeoutMs); }
    // A visible window of the clock's process, waited for up to `ms`; class
    // and caption are code page 932 texts.
    HWND waitFor(const char* cls, const char* caption, DWORD ms = 10000) {
        DWORD started = GetTickCount();
        do {
            if (HWND w = testsupport::findWindowOf(clock.process.dwProcessId, cls, caption, true)) return w;
            Sleep(50);
        } while (GetTickCount() - started < ms);
        return nullptr;
    }
    bool gone(HWND w, DWORD ms = 10000) {
        DWORD started = GetTickCount();
        while (GetTickCount() - started < ms) {
            if (!IsWindow(w) || !IsWindowVisible(w)) return true;
            Sleep(50);
        }
        return false;
    }
    bool shown(HWND w, DWORD ms = 10000) {
        DWORD started = GetTickCount();
        while (GetTickCount() - started < ms) {
            if (IsWindowVisible(w)) return true;
            Sleep(50);
        }
        return false;
    }
    // Waits until a key of the settings file has a value (code page 932).
    bool iniReads(const std::wstring& dir, const char* key, const std::string& value, DWORD ms = 10000) {
        DWORD started = GetTickCount();
        while (GetTickCount() - started < ms) {
            if (e2e::iniValue(dir, key) == value) return true;
            Sleep(100);
        }
        return false;
    }
    bool iniReads(const std::string& dir, const char* key, const std::string& value, DWORD ms = 10000) {
        return iniReads(toWide(dir), key, value, ms);
    }
    // The clock has handled everything posted to it so far.
    void settle() {
        DWORD_PTR r;
        SendMessageTimeoutW(clock.window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &r);
    }
    void command(UINT id) { PostMessageW(clock.window, WM_COMMAND, id, 0); }
    bool answer(HWND box, int button) {
        return SendMessageTimeoutW(GetDlgItem(box, button), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr) != 0;
    }
    RECT rect() {
        RECT r = {};
        GetWindowRect(clock.window, &r);
        return r;
    }
    void TearDown() override {
        if (clock.running() && waitExit(clock, 0) == -1) e2e::closeAndWait(clock, 15000);
        release(clock);
    }
};

}  // namespace e2e
