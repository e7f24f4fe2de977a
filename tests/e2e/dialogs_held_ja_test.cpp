// The real Mirvane.exe with one of its dialogs open, and with files that were
// held by another program while it started: one dialog at a time, a close that
// waits for the dialog, the alarm sheet's OK and Cancel, files read again
// before they are edited and at the next minute, what the user changed put
// over the user's files once they can be read (or written whole where they
// were deleted), the last attempt at the files as the clock ends (終了 asks
// before it gives changes up), and the resets of files that another program
// keeps from being deleted; the files of a folder that refuses writes
// moved to the user's own folder.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "app/local_data_win32.h"
#include "app/recovery_win32.h"
#include "common/text_win32.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "store/alarms.h"

namespace {

const UINT TrayCallback = 0x8001;
const char AlarmSheet[] = "アラーム＆メッセージ設定";

// Held open as another program may hold it: without sharing, or letting
// others read it but neither write nor delete it (FILE_SHARE_READ alone).
struct HeldFile {
    HANDLE handle = INVALID_HANDLE_VALUE;
    HeldFile() = default;
    explicit HeldFile(const std::string& path, DWORD share = 0) { hold(path, share); }
    void hold(const std::string& path, DWORD share = 0) {
        release();
        handle = CreateFileW(e2e::toWide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    bool held() const { return handle != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    ~HeldFile() { release(); }
};

// Rows 3..41 all different, rows 0..2 as the first page shows them.
AlarmTable userAlarms() {
    AlarmTable t = {};
    for (int r = 0; r < AlarmCount; ++r) {
        AlarmEntry& e = t.entries[r];
        e.enabled = r % 2;
        e.weekday = static_cast<uint16_t>(r % 8);
        e.hour = static_cast<uint16_t>(r % 24);
        e.minute = static_cast<uint16_t>(r);
        snprintf(e.soundFile, sizeof e.soundFile, "C:\\sounds\\%d.wav", r);
        snprintf(e.message, sizeof e.message, "row %d", r);
    }
    return t;
}

std::string alarmBytes(const AlarmTable& table) {
    unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The user's rows with row 2's message as the alarm sheet's OK confirms it
// (confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed")).
std::string confirmedAlarmBytes(const AlarmTable& user) {
    AlarmTable want = user;
    snprintf(want.entries[2].message, sizeof want.entries[2].message, "confirmed");
    return alarmBytes(want);
}

const std::string UserSettings = "[GENERAL]\r\nX=210\r\nY=130\r\nBACKCOLOR=255\r\nSTRCOLOR=16777215\r\n"
                                 "MSGCOLOR=65280\r\nTOP=0\r\nSIZE=3\r\nMODE=0\r\nSIGNAL=15\r\n"
                                 "SIGNALFILE=C:\\chime.wav\r\nTRANSPARENT=0\r\nTASKTRAY=1\r\nHIDE=0\r\n"
                                 "EZAFILE=C:\\old.wav\r\nEZAMSG=old\r\nGDIP=0\r\nALPHA=100\r\n[MORE]\r\nK=1\r\n";

class Dialogs : public e2e::ClockTest {
protected:
    HWND page(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
    void setText(HWND control, const std::string& text) { EXPECT_TRUE(e2e::setText(control, text)); }
    // Answers the clock's message box, if one comes within `ms`; its text, or "".
    std::string answerBoxIfAny(DWORD ms) {
        HWND box = waitFor("#32770", "Mirvane", ms);
        if (!box) return "";
        std::string text = e2e::textOf(GetDlgItem(box, 0xFFFF));
        answer(box, IDOK);
        gone(box);
        return text;
    }
    bool rectIs(int left, int top, int width, int height, DWORD ms) {
        DWORD started = GetTickCount();
        do {
            RECT r = rect();
            if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height) return true;
            Sleep(200);
        } while (GetTickCount() - started < ms);
        return false;
    }
    // Sets one message on the alarm sheet's first page and confirms the sheet.
    void confirmAlarmMessage(int messageBox, const char* text) {
        command(IDC_CMD_ALARM_SETTINGS);
        HWND sheet = waitFor("#32770", AlarmSheet);
        ASSERT_TRUE(sheet);
        setText(GetDlgItem(page(sheet), messageBox), text);
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        EXPECT_TRUE(gone(sheet));
    }
    // Sets the quick alarm's message and seconds and presses its OK.
    void setQuickAlarm(int seconds, const char* text) {
        command(IDC_CMD_QUICK_ALARM);
        HWND dialog = waitFor("#32770", "簡易アラーム設定");
        ASSERT_TRUE(dialog);
        setText(GetDlgItem(dialog, IDC_QUICK_SECONDS), std::to_string(seconds));
        setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), text);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(gone(dialog));
    }
    void confirmQuickAlarmMessage(const char* text) { setQuickAlarm(0, text); }
    // The message the quick alarm's dialog shows; the dialog is cancelled.
    std::string quickAlarmMessageShown() {
        command(IDC_CMD_QUICK_ALARM);
        HWND dialog = waitFor("#32770", "簡易アラーム設定");
        if (!dialog) return "<no dialog>";
        const std::string text = e2e::textOf(GetDlgItem(dialog, IDC_QUICK_MESSAGE));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(gone(dialog));
        return text;
    }
    // Starts on the user's alarm file held by another program, and confirms
    // one message over it: the failed save says so.
    HeldFile heldAlarms;
    std::string startWithHeldAlarmsAndConfirm(const char* name, const char* message) {
        std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, userAlarms()));
        heldAlarms.hold(dir + "alarm.dat");
        EXPECT_TRUE(heldAlarms.held());
        EXPECT_TRUE(start(dir));
        confirmAlarmMessage(IDC_ALARM_MESSAGE_1, message);
        EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
        return dir;
    }
    // The user's two files, both held by another program as the clock starts on them.
    HeldFile heldIni;
    std::string startWithBothHeld(const char* name) {
        std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
        EXPECT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, userAlarms()));
        heldIni.hold(dir + "mirvane.ini");
        heldAlarms.hold(dir + "alarm.dat");
        EXPECT_TRUE(heldIni.held() && heldAlarms.held());
        EXPECT_TRUE(start(dir));
        return dir;
    }
    // The user's settings after a drag to 300, 200 and the quick alarm's message "tea".
    static std::string userSettingsDraggedWithTea() {
        std::string want = UserSettings;
        want.replace(want.find("X=210\r\nY=130"), 12, "X=300\r\nY=200");
        want.replace(want.find("EZAMSG=old"), 10, "EZAMSG=tea");
        return want;
    }
    // The user's rows with row 1's message changed.
    static std::string userAlarmsWith(const char* message) {
        AlarmTable t = userAlarms();
        snprintf(t.entries[1].message, sizeof t.entries[1].message, "%s", message);
        return alarmBytes(t);
    }
    void armQuickAlarm(int seconds, const char* text) {
        setQuickAlarm(seconds, text);
        settle();
    }
    // Waits until the minute has at least 20 seconds left.
    static void awayFromTheMinutesEnd() {
        SYSTEMTIME t;
        for (GetLocalTime(&t); t.wSecond >= 40; GetLocalTime(&t)) Sleep(500);
    }
    // The icons in Wine's own tray window (the test display has no desktop tray).
    static int trayIcons() {
        HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
        int n = 0;
        for (HWND icon = tray ? FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr) : nullptr; icon;
             icon = FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr))
            n += IsWindowVisible(icon) && IsWindowVisible(tray) ? 1 : 0;
        return n;
    }
    bool fileReads(const std::string& path, const std::string& bytes, DWORD ms) {
        DWORD started = GetTickCount();
        do {
            if (e2e::readFile(path) == bytes) return true;
            Sleep(200);
        } while (GetTickCount() - started < ms);
        return false;
    }
    // Where the clock keeps what a close could not write of the file at
    // `path`, for the next start.
    static std::wstring recoveryOf(const std::string& path) {
        wchar_t where[MAX_PATH];
        return recoveryFileFor(e2e::toWide(path).c_str(), where, MAX_PATH) ? std::wstring(where) : std::wstring();
    }
    static bool recoveryGone(const std::string& path, DWORD ms) {
        DWORD started = GetTickCount();
        while (e2e::fileExists(recoveryOf(path))) {
            if (GetTickCount() - started >= ms) return false;
            Sleep(200);
        }
        return true;
    }
    // The prefix's local application data is shared by every test: no
    // recovery file is left for a later test's clock.
    void TearDown() override {
        ClockTest::TearDown();
        wchar_t folder[MAX_PATH];
        if (!localDataFolder(folder, MAX_PATH)) return;
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((std::wstring(folder) + L"recovery*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return;
        do DeleteFileW((std::wstring(folder) + found.cFileName).c_str());
        while (FindNextFileW(h, &found));
        FindClose(h);
    }
};

TEST_F(Dialogs, UnderTheAlarmSheetTheTrayMenuWaitsAndOkWritesWhatTheSheetHolds) {
    std::string dir = e2e::freshFolder("one_dialog");
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_ALARM_SETTINGS);
    HWND sheet = waitFor("#32770", AlarmSheet);
    ASSERT_TRUE(sheet);
    HWND first = page(sheet);
    ASSERT_TRUE(first);
    setText(GetDlgItem(first, IDC_ALARM_MESSAGE_1), "changed");

    // A right-click on the tray icon, the menu's commands and a close, all
    // while the sheet is open.
    PostMessageW(clock.window, TrayCallback, 1, WM_RBUTTONDOWN);
    command(IDC_CMD_ALARM_SETTINGS);
    command(IDC_CMD_QUICK_ALARM);
    command(IDC_CMD_EXIT);
    PostMessageW(clock.window, WM_CLOSE, 0, 0);
    settle();
    EXPECT_FALSE(waitFor("#32768", nullptr, 1000)) << "no menu over the sheet";
    EXPECT_EQ(testsupport::countWindowsOf(clock.process.dwProcessId, "#32770", AlarmSheet), 1) << "no second sheet";
    EXPECT_FALSE(waitFor("#32770", "簡易アラーム設定", 300));
    EXPECT_EQ(GetForegroundWindow(), sheet) << "the open sheet comes to the front";
    EXPECT_EQ(e2e::waitExit(clock, 300), -1) << "the clock did not end under its sheet";

    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(gone(sheet));
    // The close that came meanwhile ends the clock once the sheet is gone.
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    AlarmTable want = user;
    snprintf(want.entries[1].message, sizeof want.entries[1].message, "changed");
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(want)) << "exactly what the sheet held";
}

TEST_F(Dialogs, AlarmSheetOkWritesItsRowsAndCancelLeavesTheFile) {
    std::string dir = e2e::freshFolder("alarm_sheet");
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    const std::string before = e2e::readFile(dir + "alarm.dat");
    ASSERT_TRUE(start(dir));

    command(IDC_CMD_ALARM_SETTINGS);
    HWND sheet = waitFor("#32770", AlarmSheet);
    ASSERT_TRUE(sheet);
    setText(GetDlgItem(page(sheet), IDC_ALARM_MESSAGE_0), "not kept");
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == before) << "Cancel leaves the file byte for byte";

    command(IDC_CMD_ALARM_SETTINGS);
    sheet = waitFor("#32770", AlarmSheet);
    ASSERT_TRUE(sheet);
    HWND first = page(sheet);
    SendMessageW(GetDlgItem(first, IDC_ALARM_SET_0), BM_SETCHECK, BST_CHECKED, 0);
    setText(GetDlgItem(first, IDC_ALARM_HOUR_0), "9");
    setText(GetDlgItem(first, IDC_ALARM_MINUTE_0), "41");
    setText(GetDlgItem(first, IDC_ALARM_MESSAGE_0), "coffee");
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(gone(sheet));
    AlarmTable want = user;
    want.entries[0].enabled = 1;
    want.entries[0].hour = 9;
    want.entries[0].minute = 41;
    snprintf(want.entries[0].message, sizeof want.entries[0].message, "coffee");
    EXPECT_TRUE(fileReads(dir + "alarm.dat", alarmBytes(want), 5000)) << "OK writes what the sheet holds";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(want));
}

// A sync client keeps both files open but lets others read and delete them:
// confirmed changes are written at once, without a message.
TEST_F(Dialogs, FilesOpenInAProgramThatSharesDeletionAreSavedAtOnce) {
    std::string dir = e2e::freshFolder("held_sharing_deletion");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_DELETE;
    HeldFile ini(dir + "mirvane.ini", sharing), alarms(dir + "alarm.dat", sharing);
    ASSERT_TRUE(ini.held() && alarms.held());
    ASSERT_TRUE(start(dir));

    confirmQuickAlarmMessage("tea");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "no failed save";
    EXPECT_EQ(e2e::iniValue(dir, "EZAMSG"), "tea");
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "no failed save";
    EXPECT_TRUE(fileReads(dir + "alarm.dat", confirmedAlarmBytes(user), 3000));
    EXPECT_EQ(closeAndWait(), 0);
}

// Both files carry the read-only mark: each confirmed save says to clear it,
// and once it is cleared the last attempt at the close writes the changes.
TEST_F(Dialogs, ReadOnlyFilesAreNamedAsSuchAndWrittenOnceTheMarkIsCleared) {
    std::string dir = e2e::freshFolder("read_only_files");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    const std::wstring files[] = {e2e::toWide(dir + "mirvane.ini"), e2e::toWide(dir + "alarm.dat")};
    for (const std::wstring& f : files) ASSERT_TRUE(SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(start(dir));

    confirmQuickAlarmMessage("tea");
    std::string message = answerBoxIfAny(5000);
    EXPECT_NE(message.find(dir + "mirvane.ini"), std::string::npos) << message;
    EXPECT_NE(message.find("「読み取り専用」のチェックを外して"), std::string::npos) << message;
    EXPECT_EQ(message.find("書き込みのできるフォルダ"), std::string::npos) << message;
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    message = answerBoxIfAny(5000);
    EXPECT_NE(message.find(dir + "alarm.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("「読み取り専用」のチェックを外して"), std::string::npos) << message;
    EXPECT_EQ(e2e::iniValue(dir, "EZAMSG"), "old");

    for (const std::wstring& f : files) SetFileAttributesW(f.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "EZAMSG"), "tea");
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == confirmedAlarmBytes(user));
}

// A settings file over the 4 MB the clock reads: the clock runs on its
// defaults, a confirmed save names the file's size, and the file is never
// written over, not even at the end.
TEST_F(Dialogs, ASettingsFileTooLargeToReadIsNamedWithItsSizeAndLeftAsItIs) {
    std::string dir = e2e::freshFolder("too_large_settings");
    std::string big = UserSettings + "[NOTES]\r\n";
    while (big.size() <= 4u * 1024 * 1024) big += "LINE=0123456789012345678901234567890123456789\r\n";
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", big));
    ASSERT_TRUE(start(dir));

    confirmQuickAlarmMessage("tea");
    const std::string message = answerBoxIfAny(5000);
    EXPECT_NE(message.find(dir + "mirvane.ini"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(big.size()) + " バイト"), std::string::npos) << message;
    EXPECT_NE(message.find("上書きもしません"), std::string::npos) << message;
    EXPECT_EQ(message.find("書き込みのできるフォルダ"), std::string::npos) << message;

    command(IDC_CMD_EXIT);
    HWND box = waitFor("#32770", "Mirvane", 10000);
    ASSERT_TRUE(box) << "終了 asks, the change still unwritten";
    answer(box, IDYES);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == big) << "left byte for byte";
}

// Runs a command on the Unix side, which Wine starts as any program: what
// Windows cannot make here (a small disk of its own, a symbolic link) is
// made there. Wine gives no handle to wait on for a Unix program, so the
// command's output goes to a file once it has succeeded, and that is waited
// for. The output, or "" when the command failed.
std::string runUnix(const std::string& command) {
    static int counter = 0;
    const std::string mark =
        "/tmp/mirvane_e2e_done_" + std::to_string(GetTickCount()) + "_" + std::to_string(++counter);
    const std::string output = mark + ".out";
    std::wstring line = L"Z:\\bin\\sh -c \"" +
                        e2e::toWide("(" + command + ") > " + output + " && echo done >> " + output + " && mv " +
                                    output + " " + mark) +
                        L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return "";
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    const std::string markPath = "Z:" + mark;
    for (int waited = 0; waited < 10000; waited += 50) {
        std::string text = e2e::readFile(markPath);
        if (!text.empty()) {
            DeleteFileW(e2e::toWide(markPath).c_str());
            return text;
        }
        Sleep(50);
    }
    DeleteFileW(e2e::toWide("Z:" + output).c_str());
    return "";
}

// A Unix path in the Windows form, through Wine's drive Z:.
std::string windowsForm(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A fresh folder of the Unix side, removed at the end; with `disk`, a disk
// of 1 MB of its own (a tmpfs, mounted as root) that is unmounted then.
struct UnixFolder {
    std::string unixPath, path;  // path: the Windows form, ending in a backslash
    bool disk;
    explicit UnixFolder(bool smallDisk) : disk(smallDisk) {
        const std::string made = runUnix("d=$(mktemp -d /tmp/mirvane_e2e_XXXXXX) && " +
                                         std::string(disk ? "mount -t tmpfs -o size=1m tmpfs $d && " : "") + "echo $d");
        unixPath = made.substr(0, made.find('\n'));
        path = unixPath.empty() ? "" : windowsForm(unixPath) + "\\";
    }
    bool made() const { return !path.empty(); }
    ~UnixFolder() {
        if (made()) runUnix(std::string(disk ? "umount " + unixPath + "; " : "") + "rm -rf " + unixPath);
    }
};

// The clock's files on a disk with less room than a save needs: each
// confirmed save says to free space, and the close writes both once there is.
TEST_F(Dialogs, AFullDiskIsNamedAsSuchAndTheFilesAreWrittenOnceThereIsRoom) {
    UnixFolder disk(true);
    ASSERT_TRUE(disk.made()) << "a tmpfs needs root";
    const std::string dir = disk.path;
    ASSERT_TRUE(CopyFileW(e2e::wideExePath().c_str(), e2e::toWide(dir + "Mirvane.exe").c_str(), FALSE));
    // Both files larger than the room left, so that a save's write is cut short.
    std::string settings = UserSettings + "[NOTES]\r\n";
    while (settings.size() < 6000) settings += "LINE=0123456789012345678901234567890123456789\r\n";
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", settings));
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    // Fill the disk, then give back one page.
    const std::wstring filler = e2e::toWide(dir + "filler.bin");
    HANDLE f = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    static char block[4096];
    DWORD n = 0;
    while (WriteFile(f, block, sizeof block, &n, nullptr) && n == sizeof block) {
    }
    LARGE_INTEGER end{};
    GetFileSizeEx(f, &end);
    end.QuadPart = end.QuadPart > 4096 ? end.QuadPart - 4096 : 0;
    SetFilePointerEx(f, end, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
    ASSERT_TRUE(start(dir));

    confirmQuickAlarmMessage("tea");
    std::string message = answerBoxIfAny(5000);
    EXPECT_NE(message.find("mirvane.ini"), std::string::npos) << message;
    EXPECT_NE(message.find("空きを作って"), std::string::npos) << message;
    EXPECT_EQ(message.find("書き込みのできるフォルダ"), std::string::npos) << message;
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    message = answerBoxIfAny(5000);
    EXPECT_NE(message.find("alarm.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("空きを作って"), std::string::npos) << message;
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == settings) << "the old file intact";

    DeleteFileW(filler.c_str());
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir, "EZAMSG"), "tea");
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == confirmedAlarmBytes(user));
}

// The local application data folder of the prefix, without a trailing backslash.
std::string localAppData() {
    wchar_t path[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    return e2e::toCp932(path);
}

// Where the files of the folder `dir` ("Z:\tmp\...\") go when it refuses
// them, and where Windows' virtual store would have kept them.
std::string movedFolder(const std::string& dir) { return localAppData() + "\\Mirvane\\Z" + dir.substr(2); }
std::string storeFolder(const std::string& dir) { return localAppData() + "\\VirtualStore" + dir.substr(2); }

// A disk of its own that holds the exe, the user's files as `settings` and
// `alarms` give them, and then refuses every write (remounted read-only).
struct ReadOnlyFolder : UnixFolder {
    bool ready = false;
    ReadOnlyFolder(const std::string& settings, const AlarmTable& alarms) : UnixFolder(true) {
        if (!made()) return;
        ready = CopyFileW(e2e::wideExePath().c_str(), e2e::toWide(path + "Mirvane.exe").c_str(), FALSE) &&
                e2e::writeFile(path + "mirvane.ini", settings) &&
                saveAlarmTable(WideText<MAX_PATH>((path + "alarm.dat").c_str(), MAX_PATH).text, alarms) &&
                runUnix("mount -o remount,ro " + unixPath) != "" &&
                !e2e::writeFile(path + "probe.txt", "x");
    }
    // Detached even while Wine still holds the folder open; the base then
    // finds it unmounted and removes the empty folder.
    ~ReadOnlyFolder() {
        if (made()) runUnix("umount -l " + unixPath);
        disk = false;
    }
};

// The user's message box of a move: both files named at their new place,
// and no failed save.
void expectMoveNotice(const std::string& message, const std::string& moved) {
    EXPECT_NE(message.find(moved + "mirvane.ini"), std::string::npos) << message;
    EXPECT_NE(message.find(moved + "alarm.dat"), std::string::npos) << message;
    EXPECT_EQ(message.find("保存できませんでした"), std::string::npos) << message;
}

// The clock's folder refuses writes: the first confirmed save moves both
// files to the user's own folder and says so once; from then on the files
// are read and written there, also one deleted while the clock runs.
TEST_F(Dialogs, FilesOfAFolderThatRefusesWritesMoveToTheUsersOwnFolder) {
    const AlarmTable user = userAlarms();
    ReadOnlyFolder folder(UserSettings, user);
    if (!folder.made()) GTEST_SKIP() << "a read-only mount needs root";
    ASSERT_TRUE(folder.ready);
    const std::string dir = folder.path, moved = movedFolder(dir);
    ASSERT_TRUE(start(dir));

    confirmQuickAlarmMessage("tea");
    expectMoveNotice(answerBoxIfAny(5000), moved);
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "told once, and the save went through";
    EXPECT_TRUE(fileReads(moved + "alarm.dat", confirmedAlarmBytes(user), 3000));

    ASSERT_TRUE(DeleteFileW(e2e::toWide(moved + "alarm.dat").c_str()));
    confirmAlarmMessage(IDC_ALARM_MESSAGE_1, "again");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "no failed save";
    AlarmTable want = user;
    snprintf(want.entries[1].message, sizeof want.entries[1].message, "again");
    snprintf(want.entries[2].message, sizeof want.entries[2].message, "confirmed");
    EXPECT_TRUE(fileReads(moved + "alarm.dat", alarmBytes(want), 3000)) << "the running record, at the moved place";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(moved, "EZAMSG"), "tea");
    EXPECT_EQ(e2e::profileValue(e2e::readFile(moved + "mirvane.ini"), "MORE", "K", ""), "1") << "the rest came along";
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == UserSettings);

    // The next start reads the moved files and tells nothing again.
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(answerBoxIfAny(2500), "");
    EXPECT_EQ(quickAlarmMessageShown(), "tea") << "the change is kept";
    EXPECT_EQ(closeAndWait(), 0);
}

// The move made by the last save at a close, which cannot ask: the user is
// told at the next start, once.
TEST_F(Dialogs, AMoveAtTheCloseIsToldAtTheNextStart) {
    ReadOnlyFolder folder(UserSettings, userAlarms());
    if (!folder.made()) GTEST_SKIP() << "a read-only mount needs root";
    ASSERT_TRUE(folder.ready);
    const std::string dir = folder.path, moved = movedFolder(dir);
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(closeAndWait(), 0) << "the close asks nothing";
    EXPECT_EQ(e2e::iniValue(moved, "EZAMSG"), "old");
    EXPECT_TRUE(e2e::readFile(moved + "alarm.dat") == alarmBytes(userAlarms()));

    ASSERT_TRUE(start(dir));
    expectMoveNotice(answerBoxIfAny(5000), moved);
    EXPECT_EQ(closeAndWait(), 0);
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(answerBoxIfAny(2500), "") << "told once";
    EXPECT_EQ(closeAndWait(), 0);
}

// A move cut short between its two files (the clock killed), or a moved
// file deleted while the clock was not running: the next start takes that
// file from beside the exe again, never an empty one.
TEST_F(Dialogs, AMovedFileMissingAtTheStartIsTakenFromBesideTheExe) {
    ReadOnlyFolder folder(UserSettings, userAlarms());
    if (!folder.made()) GTEST_SKIP() << "a read-only mount needs root";
    ASSERT_TRUE(folder.ready);
    const std::string dir = folder.path, moved = movedFolder(dir);
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(closeAndWait(), 0);
    ASSERT_TRUE(DeleteFileW(e2e::toWide(moved + "alarm.dat").c_str()));

    ASSERT_TRUE(start(dir));
    answerBoxIfAny(5000);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_TRUE(e2e::readFile(moved + "alarm.dat") == alarmBytes(userAlarms())) << "the user's alarms";
}

// A program without a manifest had its files in Windows' virtual store:
// the clock takes those copies, not the stale ones beside the exe.
TEST_F(Dialogs, TheVirtualStoresCopiesAreTakenOverAtTheStart) {
    ReadOnlyFolder folder(UserSettings, userAlarms());
    if (!folder.made()) GTEST_SKIP() << "a read-only mount needs root";
    ASSERT_TRUE(folder.ready);
    const std::string dir = folder.path, moved = movedFolder(dir), store = storeFolder(dir);
    ASSERT_TRUE(SHCreateDirectoryExW(nullptr, e2e::toWide(store).c_str(), nullptr) == ERROR_SUCCESS);
    std::string stored = UserSettings;
    stored.replace(stored.find("EZAMSG=old"), 10, "EZAMSG=kept");
    ASSERT_TRUE(e2e::writeFile(store + "mirvane.ini", stored));
    AlarmTable storedAlarms = userAlarms();
    snprintf(storedAlarms.entries[0].message, sizeof storedAlarms.entries[0].message, "stored");
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((store + "alarm.dat").c_str(), MAX_PATH).text, storedAlarms));
    ASSERT_TRUE(start(dir));

    expectMoveNotice(answerBoxIfAny(5000), moved);
    EXPECT_EQ(quickAlarmMessageShown(), "kept") << "the virtual store's settings";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(moved, "EZAMSG"), "kept");
    EXPECT_TRUE(e2e::readFile(moved + "alarm.dat") == alarmBytes(storedAlarms));
}

// The clock's files are symbolic links into another folder (one a sync
// client keeps): the saves go through the links to their targets, the
// links stay, and a temporary file left beside a target is cleared there.
TEST_F(Dialogs, FilesThatAreLinksAreSavedThroughThem) {
    UnixFolder folder(false);
    ASSERT_TRUE(folder.made());
    const std::string& unixDir = folder.unixPath;
    ASSERT_NE(runUnix("mkdir " + unixDir + "/synced && ln -s " + unixDir + "/synced/clock.ini " + unixDir +
                      "/mirvane.ini && ln -s " + unixDir + "/synced/clock.dat " + unixDir + "/alarm.dat"),
              "");
    const std::string dir = folder.path, synced = dir + "synced\\";
    ASSERT_TRUE(CopyFileW(e2e::wideExePath().c_str(), e2e::toWide(dir + "Mirvane.exe").c_str(), FALSE));
    ASSERT_TRUE(e2e::writeFile(synced + "clock.ini", UserSettings));
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((synced + "clock.dat").c_str(), MAX_PATH).text, user));
    ASSERT_TRUE(e2e::writeFile(synced + "clock.ini.tmp", "left by a kill"));
    ASSERT_TRUE(start(dir));
    EXPECT_EQ(GetFileAttributesW(e2e::toWide(synced + "clock.ini.tmp").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the leftover beside the target is cleared";

    confirmQuickAlarmMessage("tea");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "no failed save";
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    EXPECT_EQ(answerBoxIfAny(2000), "") << "no failed save";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_NE(e2e::readFile(synced + "clock.ini").find("EZAMSG=tea"), std::string::npos) << "the target has it";
    EXPECT_TRUE(e2e::readFile(synced + "clock.dat") == confirmedAlarmBytes(user)) << "the target has it";
    EXPECT_NE(runUnix("test -L " + unixDir + "/mirvane.ini && test -L " + unixDir + "/alarm.dat"), "")
        << "the links are still links";
}

TEST_F(Dialogs, FilesHeldAtStartAreReadAgainBeforeTheirEditorsOpen) {
    std::string dir = e2e::freshFolder("held_then_edited");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    const AlarmTable user = userAlarms();
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, user));
    HeldFile ini(dir + "mirvane.ini"), alarms(dir + "alarm.dat");
    ASSERT_TRUE(ini.held() && alarms.held());
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(rectIs(0, 0, 106, 48, 0)) << "started on the defaults";
    ini.release();
    alarms.release();

    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitFor("#32770", "簡易アラーム設定");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(e2e::textOf(GetDlgItem(dialog, IDC_QUICK_MESSAGE)), "old") << "the dialog shows the file's values";
    setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), "tea");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(gone(dialog));
    EXPECT_TRUE(iniReads(dir, "EZAMSG", "tea"));
    std::string want = UserSettings;
    want.replace(want.find("EZAMSG=old"), 10, "EZAMSG=tea");
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), want) << "only the quick alarm's key changed";
    EXPECT_TRUE(rectIs(210, 130, 159, 72, 2000)) << "the file's size and place, taken when it was read";

    command(IDC_CMD_ALARM_SETTINGS);
    HWND sheet = waitFor("#32770", AlarmSheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(e2e::textOf(GetDlgItem(page(sheet), IDC_ALARM_MESSAGE_0)), "row 0");
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(gone(sheet));
    settle();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(user)) << "rows 3 to 41 keep their bytes";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), want);
}

TEST_F(Dialogs, ChangesMadeWhileTheFilesAreHeldArePutOverTheUsersFilesAtTheNextMinute) {
    const std::string dir = startWithBothHeld("held_minute");
    const AlarmTable user = userAlarms();

    // Confirmed while both files are still held: neither can be written, the
    // clock says so and keeps what the user changed.
    confirmQuickAlarmMessage("tea");
    std::string message = answerBoxIfAny(5000);
    EXPECT_NE(message.find("設定を保存できませんでした。"), std::string::npos) << message;
    EXPECT_NE(message.find(dir + "mirvane.ini"), std::string::npos) << message;
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    message = answerBoxIfAny(5000);
    EXPECT_NE(message.find("アラームの設定を保存できませんでした。"), std::string::npos) << message;
    EXPECT_NE(message.find(dir + "alarm.dat"), std::string::npos) << message;
    EXPECT_NE(message.find("他のプログラムを閉じて"), std::string::npos) << message;
    // A drag.
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    settle();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat").empty()) << "still held";
    heldIni.release();
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == UserSettings) << "nothing was written meanwhile";

    // At the next minute, silently: the user's files with the changes over
    // them, and the clock at its dragged place in the file's size.
    const std::string want = userSettingsDraggedWithTea();
    AlarmTable wantAlarms = user;
    snprintf(wantAlarms.entries[2].message, sizeof wantAlarms.entries[2].message, "confirmed");
    EXPECT_TRUE(fileReads(dir + "mirvane.ini", want, 65000)) << e2e::readFile(dir + "mirvane.ini");
    EXPECT_TRUE(fileReads(dir + "alarm.dat", alarmBytes(wantAlarms), 3000)) << "the user's rows with the one edit";
    EXPECT_TRUE(rectIs(300, 200, 159, 72, 2000)) << "the drag stays; the file's size is taken";
    EXPECT_FALSE(waitFor("#32770", "Mirvane", 300)) << "no message";

    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), want);
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(wantAlarms));
}

// The clock runs on the user's files; another program holds them while a
// change of each is confirmed, lets go, and the files are deleted (a sync
// tool, the user). The next minute writes what the clock runs with, whole:
// its size, place, colours and chime with the quick alarm's message, and all
// 42 rows with the one edit. The running clock stays as it is.
TEST_F(Dialogs, FilesDeletedWhileChangesWaitGetWhatTheClockRunsWithAtTheNextMinute) {
    awayFromTheMinutesEnd();  // the minute must not turn before the files are gone
    std::string dir = e2e::freshFolder("deleted_waiting");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, userAlarms()));
    ASSERT_TRUE(start(dir));
    ASSERT_TRUE(rectIs(210, 130, 159, 72, 2000)) << "the user's size and place";
    HeldFile ini(dir + "mirvane.ini"), alarms(dir + "alarm.dat");
    ASSERT_TRUE(ini.held() && alarms.held());
    confirmQuickAlarmMessage("tea");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    confirmAlarmMessage(IDC_ALARM_MESSAGE_1, "edited");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    ini.release();
    alarms.release();
    ASSERT_TRUE(DeleteFileW(e2e::toWide(dir + "mirvane.ini").c_str()));
    ASSERT_TRUE(DeleteFileW(e2e::toWide(dir + "alarm.dat").c_str()));

    // A new file holds the clock's section alone: the other one went with the old file.
    std::string want = UserSettings.substr(0, UserSettings.find("[MORE]"));
    want.replace(want.find("EZAMSG=old"), 10, "EZAMSG=tea");
    EXPECT_TRUE(fileReads(dir + "mirvane.ini", want, 65000)) << e2e::readFile(dir + "mirvane.ini");
    EXPECT_TRUE(fileReads(dir + "alarm.dat", userAlarmsWith("edited"), 3000)) << "all 42 rows";
    EXPECT_TRUE(rectIs(210, 130, 159, 72, 0)) << "the clock keeps its size and place";
    EXPECT_FALSE(waitFor("#32770", "Mirvane", 300)) << "no message";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), want);
}

TEST_F(Dialogs, ASettingsFileReleasedWhileTheQuickAlarmIsOpenGetsOnlyItsMessageAtItsOk) {
    std::string dir = e2e::freshFolder("held_quick_ok");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    HeldFile ini(dir + "mirvane.ini");
    ASSERT_TRUE(ini.held());
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitFor("#32770", "簡易アラーム設定");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(e2e::textOf(GetDlgItem(dialog, IDC_QUICK_MESSAGE)), "") << "still held when it opened";
    ini.release();
    setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), "tea");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(gone(dialog));
    std::string want = UserSettings;
    want.replace(want.find("EZAMSG=old"), 10, "EZAMSG=tea");
    EXPECT_TRUE(fileReads(dir + "mirvane.ini", want, 5000)) << e2e::readFile(dir + "mirvane.ini");
    EXPECT_EQ(answerBoxIfAny(300), "") << "it was written";
    EXPECT_TRUE(rectIs(210, 130, 159, 72, 2000)) << "the file's settings, taken as it was read";
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), want);
}

TEST_F(Dialogs, AlarmsConfirmedWhileTheirFileIsHeldAreWrittenAtExitOnceItIsReleased) {
    awayFromTheMinutesEnd();  // no minute change may write them first
    const std::string dir = startWithHeldAlarmsAndConfirm("held_exit_written", "confirmed");
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(userAlarms())) << "not written before the exit";
    command(IDC_CMD_EXIT);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0) << "no question: the last attempt wrote them";
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == userAlarmsWith("confirmed"));
}

TEST_F(Dialogs, ExitWithChangesThatStillCannotBeWrittenAsksFirst) {
    const std::string dir = startWithHeldAlarmsAndConfirm("held_exit_asks", "confirmed");
    ASSERT_EQ(trayIcons(), 1);
    // A quick alarm a few seconds off, to show that the timer still runs after a No.
    armQuickAlarm(8, "still ticking");

    command(IDC_CMD_EXIT);
    HWND box = waitFor("#32770", "Mirvane", 10000);
    ASSERT_TRUE(box) << "終了 asks";
    const std::string question = e2e::textOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(question.find(dir + "alarm.dat"), std::string::npos) << question;
    EXPECT_NE(question.find("保存せずに終了しますか？"), std::string::npos) << question;
    EXPECT_TRUE(GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK));
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON) << "No is the default";
    EXPECT_FALSE(waitFor("#32770", "", 0)) << "the quick alarm has not gone off yet";
    answer(box, IDNO);
    EXPECT_TRUE(gone(box));

    // No: everything runs on, the changes still waiting.
    EXPECT_EQ(e2e::waitExit(clock, 300), -1);
    EXPECT_TRUE(IsWindowVisible(clock.window));
    EXPECT_EQ(trayIcons(), 1);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(clock.window, region), ERROR) << "the face keeps its shape";
    DeleteObject(region);
    HWND popup = waitFor("#32770", "", 20000);
    ASSERT_TRUE(popup) << "the timer runs";
    EXPECT_EQ(e2e::textOf(GetDlgItem(popup, IDC_POPUP_MESSAGE)), "still ticking");
    PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(gone(popup));
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat").empty()) << "still held";

    // Yes: the clock ends with 0 and leaves the file exactly as it was.
    command(IDC_CMD_EXIT);
    box = waitFor("#32770", "Mirvane", 10000);
    ASSERT_TRUE(box) << "asked again";
    answer(box, IDYES);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    EXPECT_EQ(trayIcons(), 0);
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(userAlarms())) << "untouched";
}

// A close from elsewhere (the session's task list, another program) while
// 終了's question is open waits for the answer. After いいえ it is carried
// out as any close from elsewhere: its own silent last attempt, which finds
// the file let go meanwhile, and the clock ends. After はい the clock ends as
// the answer says, leaving the file as it is.
TEST_F(Dialogs, ACloseWhileExitAsksIsCarriedOutAfterTheAnswer) {
    const struct {
        int button;
        bool written;
    } answers[] = {{IDNO, true}, {IDYES, false}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.button == IDNO ? "いいえ" : "はい");
        const std::string dir = startWithHeldAlarmsAndConfirm(a.button == IDNO ? "close_asks_no" : "close_asks_yes",
                                                              "confirmed");
        command(IDC_CMD_EXIT);
        HWND box = waitFor("#32770", "Mirvane", 10000);
        ASSERT_TRUE(box) << "終了 asks";
        PostMessageW(clock.window, WM_CLOSE, 0, 0);
        settle();
        EXPECT_EQ(e2e::waitExit(clock, 300), -1) << "the close waits for the answer";
        heldAlarms.release();
        answer(box, a.button);
        EXPECT_TRUE(gone(box));
        EXPECT_FALSE(waitFor("#32770", "Mirvane", 1000)) << "no second question";
        EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
        EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") ==
                    (a.written ? userAlarmsWith("confirmed") : alarmBytes(userAlarms())));
    }
}

TEST_F(Dialogs, TheEndOfTheSessionAndACloseFromElsewhereMakeTheLastAttemptSilently) {
    const std::string dir = startWithHeldAlarmsAndConfirm("held_silent_end", "first");

    // The end of the session, the file still held, then released.
    DWORD_PTR r;
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &r));
    EXPECT_EQ(answerBoxIfAny(500), "") << "no question at the end of the session";
    heldAlarms.release();
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &r));
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == userAlarmsWith("first")) << "the last attempt wrote them";

    // A close from elsewhere, with new changes and the file held again.
    heldAlarms.hold(dir + "alarm.dat");
    ASSERT_TRUE(heldAlarms.held());
    confirmAlarmMessage(IDC_ALARM_MESSAGE_1, "second");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    PostMessageW(clock.window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(waitFor("#32770", "Mirvane", 2000)) << "no question";
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == userAlarmsWith("first")) << "untouched";
}

// A close from elsewhere while both files are held and changes of each
// wait: the clock cannot ask, so what waits goes to recovery files. The next
// start runs with those changes at once, puts them over the user's files at
// its first minute change and deletes the recovery files.
TEST_F(Dialogs, ACloseThatCannotAskLeavesTheChangesForTheNextStart) {
    const std::string dir = startWithBothHeld("recovered");
    confirmQuickAlarmMessage("tea");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    confirmAlarmMessage(IDC_ALARM_MESSAGE_2, "confirmed");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    settle();

    PostMessageW(clock.window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(waitFor("#32770", "Mirvane", 2000)) << "no question";
    ASSERT_EQ(e2e::waitExit(clock, 15000), 0);
    const std::string settingsKept = e2e::readFile(recoveryOf(dir + "mirvane.ini"));
    const std::string alarmsKept = e2e::readFile(recoveryOf(dir + "alarm.dat"));
    for (const char* field : {"\r\nX=300\r\n", "\r\nY=200\r\n", "\r\nEZAMSG=tea\r\n"})
        EXPECT_NE(settingsKept.find(field), std::string::npos) << settingsKept;
    EXPECT_NE(alarmsKept.find("\r\nROW3.MESSAGE=confirmed\r\n"), std::string::npos) << alarmsKept;
    heldIni.release();
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == UserSettings) << "the user's file as it was";

    e2e::awayFromMinuteZero();
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(rectIs(300, 200, 159, 72, 0)) << "the file's size at the kept place, at once";
    EXPECT_TRUE(fileReads(dir + "mirvane.ini", userSettingsDraggedWithTea(), 5000))
        << e2e::readFile(dir + "mirvane.ini");
    EXPECT_TRUE(fileReads(dir + "alarm.dat", confirmedAlarmBytes(userAlarms()), 3000))
        << "the user's rows with the one edit";
    EXPECT_TRUE(recoveryGone(dir + "mirvane.ini", 3000) && recoveryGone(dir + "alarm.dat", 3000));
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitFor("#32770", "簡易アラーム設定");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(e2e::textOf(GetDlgItem(dialog, IDC_QUICK_MESSAGE)), "tea");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(gone(dialog));
    EXPECT_EQ(closeAndWait(), 0);
}

// The end of the session: the recovery file is on the disk when the clock
// answers that the session may end, whatever comes after. Once the file
// takes the changes, its recovery file goes.
TEST_F(Dialogs, TheEndOfTheSessionWritesTheRecoveryFileBeforeItAnswers) {
    const std::string dir = startWithHeldAlarmsAndConfirm("recovered_session_end", "confirmed");
    DWORD_PTR r = 0;
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &r));
    EXPECT_TRUE(r) << "the session may end";
    EXPECT_NE(e2e::readFile(recoveryOf(dir + "alarm.dat")).find("\r\nROW2.MESSAGE=confirmed\r\n"),
              std::string::npos)
        << "written before the answer";
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &r));
    EXPECT_TRUE(e2e::fileExists(recoveryOf(dir + "alarm.dat"))) << "still held at the last attempt";
    heldAlarms.release();
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == userAlarmsWith("confirmed"));
    EXPECT_FALSE(e2e::fileExists(recoveryOf(dir + "alarm.dat"))) << "its changes are in the file";
}

// A clock that took a recovery file while its file is still held: a change
// confirmed then, to the same field, goes into the recovery file too, so
// that a clock ended without any close (killed) leaves the newest value for
// the next start, never the older one.
TEST_F(Dialogs, ARecoveryFileFollowsTheChangesConfirmedWhileItWaits) {
    const std::string dir = startWithHeldAlarmsAndConfirm("recovered_followed", "first");
    PostMessageW(clock.window, WM_CLOSE, 0, 0);
    ASSERT_EQ(e2e::waitExit(clock, 15000), 0);
    ASSERT_TRUE(e2e::fileExists(recoveryOf(dir + "alarm.dat")));
    ASSERT_TRUE(start(dir));
    confirmAlarmMessage(IDC_ALARM_MESSAGE_1, "second");
    EXPECT_NE(answerBoxIfAny(5000), "") << "the failed save";
    e2e::release(clock);  // ended without a close
    heldAlarms.release();
    e2e::awayFromMinuteZero();
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(fileReads(dir + "alarm.dat", userAlarmsWith("second"), 5000));
    EXPECT_TRUE(recoveryGone(dir + "alarm.dat", 3000));
    EXPECT_EQ(closeAndWait(), 0);
}

// 終了's はい gives the changes up: no recovery file keeps them, not even
// one written when an end of the session was asked for and then called off.
TEST_F(Dialogs, ExitWithYesLeavesNoRecoveryFile) {
    const std::string dir = startWithHeldAlarmsAndConfirm("recovered_exit_yes", "confirmed");
    DWORD_PTR r = 0;
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &r));
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, FALSE, 0, SMTO_NORMAL, 10000, &r));
    ASSERT_TRUE(e2e::fileExists(recoveryOf(dir + "alarm.dat"))) << "written when the session's end was asked";
    command(IDC_CMD_EXIT);
    HWND box = waitFor("#32770", "Mirvane", 10000);
    ASSERT_TRUE(box) << "終了 asks";
    answer(box, IDYES);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0);
    EXPECT_FALSE(e2e::fileExists(recoveryOf(dir + "alarm.dat")));
    heldAlarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(userAlarms())) << "untouched";
}

// What the clock finds under its settings file's recovery name at start: a
// damaged file is deleted and the clock starts on its own file; one that
// names another file is left alone; one that names this file (in another
// case) is taken and goes once the file has its changes.
TEST_F(Dialogs, ARecoveryFileIsTakenOnlyWholeAndOnlyForItsOwnFile) {
    const std::string dir = e2e::freshFolder("recovered_found");
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(makeLocalDataFolder(folder, MAX_PATH));
    std::string upper = dir + "MIRVANE.INI";
    CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    const auto text = [](const std::string& path, const char* fields) {
        return "MIRVANE RECOVERY SETTINGS\r\nFILE=" + path + "\r\n" + fields + "END\r\n";
    };
    const struct {
        const char* what;
        std::string text;
        bool taken, kept;
    } found[] = {
        {"binary garbage", std::string("\x00\x81\xFF\r\nX=1\x00", 10), false, false},
        {"cut short", text(dir + "mirvane.ini", "X=300\r\nY=200\r\n").substr(0, 60), false, false},
        {"a number too large", text(dir + "mirvane.ini", "X=300\r\nSIZE=99999999999\r\n"), false, false},
        {"another folder's file", text("C:\\elsewhere\\mirvane.ini", "X=300\r\nY=200\r\n"), false, true},
        {"this file", text(upper, "X=300\r\nY=200\r\n"), true, false},
    };
    for (const auto& f : found) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
        const std::wstring recovery = recoveryOf(dir + "mirvane.ini");
        ASSERT_TRUE(e2e::writeFile(recovery, f.text));
        e2e::awayFromMinuteZero();
        ASSERT_TRUE(start(dir));
        EXPECT_TRUE(f.taken ? rectIs(300, 200, 159, 72, 0) : rectIs(210, 130, 159, 72, 0));
        EXPECT_TRUE(iniReads(dir, "X", f.taken ? "300" : "210", 5000));
        EXPECT_TRUE(f.kept ? e2e::fileExists(recovery) : recoveryGone(dir + "mirvane.ini", 3000));
        EXPECT_EQ(closeAndWait(), 0);
        DeleteFileW(recovery.c_str());
    }
}

// Another program lets the clock read its files but neither delete nor
// replace them. The user's はい to a reset still takes the defaults at once;
// the clock says it could not save them and keeps them waiting, as any
// confirmed change, until the files are let go.
TEST_F(Dialogs, AResetWhoseFileCannotBeDeletedTakesTheDefaultsAndWritesThemOnceItCan) {
    const std::string dir = e2e::freshFolder("reset_undeletable");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", UserSettings));
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, userAlarms()));
    ASSERT_TRUE(start(dir));
    ASSERT_TRUE(rectIs(210, 130, 159, 72, 2000)) << "the user's settings";
    Sleep(1500);  // past the first tick, which counts as a minute change
    HeldFile ini(dir + "mirvane.ini", FILE_SHARE_READ), alarms(dir + "alarm.dat", FILE_SHARE_READ);
    ASSERT_TRUE(ini.held() && alarms.held());

    const struct {
        UINT command;
        const char* notSaved;
        const char* file;
    } resets[] = {{IDC_CMD_RESET_SETTINGS, "設定を保存できませんでした。", "mirvane.ini"},
                  {IDC_CMD_RESET_ALARMS, "アラームの設定を保存できませんでした。", "alarm.dat"}};
    for (const auto& r : resets) {
        SCOPED_TRACE(r.file);
        command(r.command);
        HWND box = waitFor("#32770", "Mirvane");
        ASSERT_TRUE(box);
        ASSERT_TRUE(answer(box, IDYES));
        EXPECT_TRUE(gone(box));
        const std::string message = answerBoxIfAny(5000);
        EXPECT_NE(message.find(r.notSaved), std::string::npos) << "the failed save is told: " << message;
        EXPECT_NE(message.find(dir + r.file), std::string::npos) << message;
        EXPECT_NE(message.find("他のプログラムを閉じて"), std::string::npos) << message;
    }
    EXPECT_TRUE(rectIs(210, 130, 106, 48, 2000)) << "the default size, at the clock's place";
    EXPECT_TRUE(GetWindowLongW(clock.window, GWL_EXSTYLE) & WS_EX_TOPMOST) << "TOP's default";
    command(IDC_CMD_ALARM_SETTINGS);
    HWND sheet = waitFor("#32770", AlarmSheet);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(e2e::textOf(GetDlgItem(page(sheet), IDC_ALARM_MESSAGE_0)), "") << "the cleared table, not the file's";
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(gone(sheet));
    EXPECT_TRUE(e2e::readFile(dir + "mirvane.ini") == UserSettings) << "nothing written over the held files";
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(userAlarms()));

    // 終了 while they are held asks, as for any change still waiting.
    command(IDC_CMD_EXIT);
    HWND box = waitFor("#32770", "Mirvane", 10000);
    ASSERT_TRUE(box) << "終了 asks";
    const std::string question = e2e::textOf(GetDlgItem(box, 0xFFFF));
    EXPECT_NE(question.find(dir + "mirvane.ini"), std::string::npos) << question;
    EXPECT_NE(question.find(dir + "alarm.dat"), std::string::npos) << question;
    answer(box, IDNO);
    EXPECT_TRUE(gone(box));
    EXPECT_EQ(e2e::waitExit(clock, 300), -1);

    // Let go, the settings file gets every default at the next minute (the
    // clock's place kept, the file's other section too); the alarm file at 終了.
    ini.release();
    EXPECT_TRUE(fileReads(dir + "mirvane.ini", e2e::iniText({"X=210", "Y=130"}) + "[MORE]\r\nK=1\r\n", 65000))
        << e2e::readFile(dir + "mirvane.ini");
    EXPECT_FALSE(waitFor("#32770", "Mirvane", 300)) << "no message";
    alarms.release();
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == alarmBytes(userAlarms())) << "not before 終了";
    command(IDC_CMD_EXIT);
    EXPECT_EQ(e2e::waitExit(clock, 15000), 0) << "no question: the last attempt wrote them";
    EXPECT_TRUE(e2e::readFile(dir + "alarm.dat") == std::string(AlarmFileSize, '\0')) << "the cleared table";
}

TEST_F(Dialogs, TheEndOfTheSessionUnderTheSettingsSheetSavesThePlaceAlone) {
    std::string dir = e2e::freshFolder("session_end_sheet");
    ASSERT_TRUE(start(dir));
    ASSERT_TRUE(SetWindowPos(clock.window, nullptr, 64, 32, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    settle();
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitFor("#32770", "Mirvane 設定");
    ASSERT_TRUE(sheet);
    HWND display = page(sheet);
    ASSERT_TRUE(display);
    SendMessageW(GetDlgItem(display, IDC_DISPLAY_MEDIUM), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(display, IDC_DISPLAY_LARGE), BM_SETCHECK, BST_CHECKED, 0);
    DWORD_PTR r;
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 5000, &r));
    EXPECT_TRUE(r) << "the session may end";
    ASSERT_TRUE(SendMessageTimeoutW(clock.window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 5000, &r));
    EXPECT_EQ(e2e::readFile(dir + "mirvane.ini"), e2e::iniText({"X=64", "Y=32"})) << "the place, not the sheet's edits";
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EXPECT_TRUE(gone(sheet));
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
