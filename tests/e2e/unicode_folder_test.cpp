// The real Mirvane.exe started from a folder whose name code page 932 cannot
// hold ("Mirvane José 简体"): both files are written beside it, a moved
// clock's place is saved and taken again, the Startup shortcut points at
// the exe, the messages that name a file name it as it is, and what a close
// that cannot ask leaves for the next start comes back to the same file.
#include <windows.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/recovery_win32.h"
#include "common/text_win32.h"
#include "desktop/link_reader_win32.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "store/alarms.h"

namespace {

// Copies the clock's exe into a folder with a non-ANSI name, runs it as a separate process, drives
// it through window messages and judges it by the files it leaves on disk. A test first calls
// freshFolder, which empties the folder, then puts in place the files the clock should find, and
// only then calls startIn. startIn fills the fixture's clock, whose process and window the dialog
// helpers and place rely on. Final file contents are compared after the process has exited,
// because a close may still write.
const wchar_t FolderName[] = L"Mirvane José 简体";

// A file's bytes, read with every sharing mode (the clock may be replacing it).
std::string readBytes(const std::wstring& path, bool* found = nullptr) {
    // An empty result stands for an empty file as well as one that could not be opened; pass found
    // to tell the two apart.
    std::string bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (found) *found = f != INVALID_HANDLE_VALUE;
    if (f == INVALID_HANDLE_VALUE) return bytes;
    // Zero bytes read means the end of the file, and a failed read ends the loop too, so an error
    // midway returns what was read so far.
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

// Replaces an existing file completely. True means every byte was written; an empty string
// succeeds with 0 of 0.
bool writeBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

// GetTempPathW ends the path with a backslash, so callers append names directly.
std::wstring tempFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return temp;
}

// %TEMP%\mirvane_e2e\<FolderName>\ emptied, holding only a copy of the exe.
std::wstring freshFolder() {
    const std::wstring root = tempFolder() + L"mirvane_e2e\\", dir = root + FolderName + L"\\";
    // CreateDirectoryW makes one level at a time, so the parent comes first. Both calls fail
    // harmlessly when the folder is left from an earlier run.
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(dir.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        // Only plain files go; the directory test also skips the "." and ".." entries.
        do
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((dir + found.cFileName).c_str());
        while (FindNextFileW(h, &found));
        FindClose(h);
    }
    const WideText<MAX_PATH> exe(e2e::exePath().c_str(), MAX_PATH);
    // An ASSERT_ macro cannot be used here because the function returns a value, so a failed copy
    // is recorded and the test runs on.
    EXPECT_TRUE(CopyFileW(exe.text, (dir + L"Mirvane.exe").c_str(), FALSE)) << "cannot copy the exe (MIRVANE_EXE)";
    return dir;
}

// A window's text, read across processes.
std::wstring textOf(HWND w) {
    wchar_t text[1024] = L"";
    // The system carries WM_GETTEXT's buffer between processes, whereas GetWindowTextW does not
    // fetch the text of another process's control. On a timeout the result stays empty.
    SendMessageTimeoutW(w, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, nullptr);
    return text;
}

// Passed through EnumWindows' LPARAM: the first two fields are the filter, and found stays null
// when nothing matches.
struct Search {
    DWORD processId;
    const wchar_t* title;  // null: any
    HWND found;
};
// Returning TRUE goes on to the next window, FALSE stops at the first match. "#32770" is the
// system's dialog class, shared by message boxes and property sheets, so without a title either
// kind matches.
BOOL CALLBACK findDialog(HWND w, LPARAM p) {
    Search* s = reinterpret_cast<Search*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t cls[16] = L"", title[128] = L"";
    GetClassNameW(w, cls, 16);
    GetWindowTextW(w, title, 128);
    if (pid != s->processId || !IsWindowVisible(w) || lstrcmpW(cls, L"#32770") != 0) return TRUE;
    if (s->title && lstrcmpW(title, s->title) != 0) return TRUE;
    s->found = w;
    return FALSE;
}

// Held open without sharing, as another program may hold a file.
struct HeldFile {
    HANDLE handle;
    // Opens only an existing file, so tests save a table first and then check the handle. Until
    // the destructor runs, other opens for reading or writing fail with a sharing violation.
    explicit HeldFile(const std::wstring& path)
        : handle(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldFile() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

class ClockInUnicodeFolder : public e2e::ClockTest {
protected:
    bool startIn(const std::wstring& dir) {
        e2e::release(clock);
        // Quoted because the folder name has spaces. CreateProcessW may change the command line in
        // place, hence the writable &command[0] below.
        std::wstring command = L"\"" + dir + L"Mirvane.exe\"";
        const std::wstring cwd = tempFolder();  // the clock must find its files by its own path
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si,
                            &clock.process))
            return false;
        return e2e::waitReady(clock, e2e::StartTimeoutMs);
    }
    // Posted, not sent, so a command that opens a modal dialog does not block the test while the
    // dialog is up.
    void post(UINT command) { PostMessageW(clock.window, WM_COMMAND, command, 0); }
    // A visible dialog of the clock (with this title, unless null), waited for.
    HWND dialog(const wchar_t* title, DWORD ms = 10000) {
        // Looks at least once, then every 50 ms. The unsigned difference stays right even when
        // GetTickCount wraps round.
        const DWORD started = GetTickCount();
        do {
            Search s{clock.process.dwProcessId, title, nullptr};
            EnumWindows(findDialog, reinterpret_cast<LPARAM>(&s));
            if (s.found) return s.found;
            Sleep(50);
        } while (GetTickCount() - started < ms);
        return nullptr;
    }
    HWND currentPage(HWND sheet) {
        // Stays 0 if the sheet does not answer in time, so callers must check for null.
        DWORD_PTR page = 0;
        SendMessageTimeoutW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_NORMAL, 5000, &page);
        return reinterpret_cast<HWND>(page);
    }
    void click(HWND box, int button) {
        SendMessageTimeoutW(GetDlgItem(box, button), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
    }
    RECT place() {
        RECT r = {};
        GetWindowRect(clock.window, &r);
        return r;
    }
    // The alarm sheet's first message set to "tea" and confirmed while the
    // file is held: the failed save's box, or null when none came.
    HWND confirmTeaRefused() {
        // The search for the sheet takes the first visible dialog, so no other may be open at this
        // point. The box is then looked up by title, since the sheet may still be visible behind
        // it.
        post(IDC_CMD_ALARM_SETTINGS);
        HWND sheet = dialog(nullptr);
        if (!sheet) return nullptr;
        HWND page = currentPage(sheet);
        if (!page) return nullptr;
        SendMessageTimeoutW(GetDlgItem(page, IDC_ALARM_MESSAGE_0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"tea"),
                            SMTO_NORMAL, 5000, nullptr);
        // The refused save shows its box while OK is being handled; a sent message would wait for
        // that box to be closed.
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return dialog(L"Mirvane");
    }
};

TEST_F(ClockInUnicodeFolder, BothFilesAreWrittenBesideTheExe) {
    const std::wstring dir = freshFolder();
    ASSERT_TRUE(startIn(dir));
    bool found = false;
    // Read while the clock is still running, so the defaults must be written at start and not only
    // at close.
    EXPECT_EQ(readBytes(dir + L"mirvane.ini", &found), e2e::iniText());
    EXPECT_TRUE(found) << "no settings file beside the exe";
    EXPECT_TRUE(readBytes(dir + L"alarm.dat", &found) == std::string(AlarmFileSize, '\0')) << "42 empty rows";
    EXPECT_TRUE(found) << "no alarm file beside the exe";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(readBytes(dir + L"mirvane.ini"), e2e::iniText());
}

TEST_F(ClockInUnicodeFolder, AMovedClocksPlaceIsSavedAndTakenAgain) {
    const std::wstring dir = freshFolder();
    ASSERT_TRUE(writeBytes(dir + L"mirvane.ini", e2e::iniText({"X=10", "Y=20"})));
    ASSERT_TRUE(startIn(dir));
    EXPECT_EQ(place().left, 10) << "the file's place, read from the folder";
    EXPECT_EQ(place().top, 20);
    // SWP_NOSIZE makes the two zeros for width and height ignored; only the place changes, from
    // 10,20 to 200,150.
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(readBytes(dir + L"mirvane.ini"), e2e::iniText({"X=200", "Y=150"}));

    // Nothing rewrites the file between the runs, so 200,150 can only come from what the close
    // saved.
    ASSERT_TRUE(startIn(dir));
    EXPECT_EQ(place().left, 200);
    EXPECT_EQ(place().top, 150);
    EXPECT_EQ(closeAndWait(), 0);
}

TEST_F(ClockInUnicodeFolder, TheStartupShortcutPointsAtTheExe) {
    const std::wstring dir = freshFolder(), link = testsupport::startupLink();
    // The link lies outside the test folder and may outlive a run; an old one would end the wait
    // below at once.
    DeleteFileW(link.c_str());
    ASSERT_TRUE(startIn(dir));
    post(IDC_CMD_SETTINGS);
    HWND sheet = dialog(nullptr);
    ASSERT_TRUE(sheet);
    // Pages count from 0, so this turns to the second one, which holds the startup box.
    SendMessageTimeoutW(sheet, PSM_SETCURSEL, 1, 0, SMTO_NORMAL, 5000, nullptr);
    HWND page = currentPage(sheet);
    ASSERT_TRUE(page);
    // Posted because the click brings up a question that must be answered before the click is
    // done.
    PostMessageW(GetDlgItem(page, IDC_GENERAL_STARTUP), BM_CLICK, 0, 0);
    HWND question = dialog(L"Mirvane");
    ASSERT_TRUE(question);
    click(question, IDYES);
    // Waits up to 5 seconds (100 times 50 ms) for the link to appear.
    for (int i = 0; i < 100 && GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_EQ(closeAndWait(), 0);

    const testsupport::LinkOnDisk made = testsupport::readLink(link);
    // Deleted before the checks, so a failing assertion leaves no shortcut behind in the Startup
    // folder.
    DeleteFileW(link.c_str());
    ASSERT_TRUE(made.loaded) << "no Mirvane.lnk in the Startup folder";
    EXPECT_EQ(lstrcmpiW(made.target.c_str(), (dir + L"Mirvane.exe").c_str()), 0) << made.target;
    EXPECT_EQ(lstrcmpiW(made.workingDir.c_str(), dir.c_str()), 0) << made.workingDir;
}

TEST_F(ClockInUnicodeFolder, AFailedSaveAndTheExitQuestionNameTheFileAsItIs) {
    const std::wstring dir = freshFolder(), alarms = dir + L"alarm.dat";
    AlarmTable table = {};
    // Creates the file, which HeldFile can only open if it exists.
    ASSERT_TRUE(saveAlarmTable(alarms.c_str(), table));
    // Held by another program: the alarm sheet's OK cannot write it.
    const HeldFile held(alarms);
    ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(startIn(dir));
    HWND box = confirmTeaRefused();
    ASSERT_TRUE(box) << "the failed save says so";
    const std::wstring message = textOf(GetDlgItem(box, 0xFFFF));
    // Position 0 means the message begins with this text, with the full path on a line of its own.
    EXPECT_EQ(message.find(L"アラームの設定を保存できませんでした。\n\n" + alarms + L"\n\n"), 0u) << message;
    EXPECT_NE(message.find(L"他のプログラムを閉じて"), std::wstring::npos) << message;
    click(box, IDOK);

    // The exit question has the same title as the box just closed, which must be gone or dialog
    // would return it again.
    Sleep(300);
    post(IDC_CMD_EXIT);
    box = dialog(L"Mirvane");
    ASSERT_TRUE(box) << "終了 asks";
    const std::wstring question = textOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(question.find(L"\n\n" + alarms + L"\n\n"), std::wstring::npos) << question;
    EXPECT_NE(question.find(L"保存せずに終了しますか？"), std::wstring::npos) << question;
    // Yes gives up the unsaved change, and the process is still expected to end with code 0.
    click(box, IDYES);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
}

TEST_F(ClockInUnicodeFolder, WhatACloseCouldNotSaveComesBackToTheSameFile) {
    const std::wstring dir = freshFolder(), alarms = dir + L"alarm.dat";
    wchar_t recovery[MAX_PATH];
    ASSERT_TRUE(recoveryFileFor(alarms.c_str(), recovery, MAX_PATH));
    // A recovery file left by an earlier run would otherwise be taken up by this one.
    DeleteFileW(recovery);
    AlarmTable table = {};
    ASSERT_TRUE(saveAlarmTable(alarms.c_str(), table));
    {
        // Lives only to the end of this block, so the file is free again before the second start.
        const HeldFile held(alarms);
        ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(startIn(dir));
        HWND box = confirmTeaRefused();
        ASSERT_TRUE(box) << "the failed save says so";
        click(box, IDOK);
        Sleep(300);
        PostMessageW(clock.window, WM_CLOSE, 0, 0);
        EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    }
    // The recovery file names the file with every character of its folder.
    std::string named = "FILE=";
    for (wchar_t c : alarms) {
        char unit[8];
        // Printable ASCII except "%" stands as it is; other UTF-16 units become %u and four hex
        // digits. "é" gives %u00E9 and "简" gives %u7B80, 6 characters and the terminator in a
        // buffer of 8.
        if (c >= 0x20 && c <= 0x7E && c != L'%') snprintf(unit, sizeof unit, "%c", static_cast<char>(c));
        else snprintf(unit, sizeof unit, "%%u%04X", static_cast<unsigned>(c));
        named += unit;
    }
    const std::string kept = readBytes(recovery);
    EXPECT_NE(kept.find(named + "\r\n"), std::string::npos) << kept;

    e2e::awayFromMinuteZero();
    ASSERT_TRUE(startIn(dir));
    // The expected file is the empty table with just the first message changed, as
    // confirmTeaRefused typed it.
    snprintf(table.entries[0].message, sizeof table.entries[0].message, "tea");
    unsigned char want[AlarmFileSize];
    writeAlarmBytes(table, want);
    const std::string wanted(reinterpret_cast<const char*>(want), sizeof want);
    for (int i = 0; i < 50 && readBytes(alarms) != wanted; ++i) Sleep(100);
    EXPECT_TRUE(readBytes(alarms) == wanted) << "the kept message, written at the first minute change";
    // Polled separately, up to 3 seconds, because the recovery file may go slightly later than the
    // alarm file is written.
    for (int i = 0; i < 30 && GetFileAttributesW(recovery) != INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
    EXPECT_EQ(GetFileAttributesW(recovery), INVALID_FILE_ATTRIBUTES) << "gone once the file has its changes";
    EXPECT_EQ(closeAndWait(), 0);
    DeleteFileW(recovery);
}

}  // namespace
