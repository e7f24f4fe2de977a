// The clock window driven in-process: start-up, the tray record, the menu's
// start state, dragging, painting, the close sequence, the shell's restart and
// the session's end. The data files go to a folder of the test's own, and the
// tray calls to a recorder.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "alerts/popup_win32.h"
#include "alerts/quick_alarm.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/held_files_win32.h"
#include "app/tray_icon_win32.h"
#include "common/local_time_win32.h"
#include "common/text_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/full_screen_win32.h"
#include "desktop/message_filter_win32.h"
#include "desktop/layered_probe_win32.h"
#include "desktop/layered_win32.h"
#include "common/face_mode.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "store/kept_changes.h"
#include "store/settings.h"
#include "support/held_objects_win32.h"
#include "support/recovery_files_win32.h"

namespace {

// An icon's width and height, as the system made it.
std::pair<int, int> iconSize(HICON icon) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return {-1, -1};
    BITMAP bm = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // Without a colour image the mask holds both halves, one above the other.
    return {bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
}

char moduleFolder[MAX_PATH];

DWORD WINAPI fakeModuleFileName(HMODULE, LPWSTR path, DWORD size) {
    std::string p = std::string(moduleFolder) + "Mirvane.exe";
    return static_cast<DWORD>(cp932ToWide(p.c_str(), p.size() + 1, path, size));
}

// Tray calls and sound stops, in one list so that their order shows.
std::vector<std::string> events;
std::vector<TrayRecord> trayCalls;
std::vector<DWORD> trayMessages;
// A shell that is not ready yet (at logon) refuses every call.
bool shellRefuses = false;

BOOL WINAPI recordTray(DWORD message, PNOTIFYICONDATAW data) {
    trayMessages.push_back(message);
    TrayRecord copy;
    std::memcpy(&copy, data, sizeof copy);
    trayCalls.push_back(copy);
    events.push_back(message == NIM_ADD ? "tray add" : message == NIM_DELETE ? "tray delete" : "tray other");
    return shellRefuses ? FALSE : TRUE;
}
BOOL WINAPI recordSnd(LPCWSTR path, UINT) {
    events.push_back(path ? "snd play" : "snd stop");
    return TRUE;
}
MCIERROR WINAPI recordMci(MCIDEVICEID, UINT message, DWORD_PTR, DWORD_PTR) {
    events.push_back(message == MCI_STOP ? "mci stop" : message == MCI_CLOSE ? "mci close" : "mci other");
    return 0;
}

std::string readWhole(const std::string& path) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "<missing>";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(f);
    return text;
}

void writeWhole(const std::string& path, const std::string& text) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
    DWORD written;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
}

// A settings file with every key: the defaults of a new file, changed by `changes` ("KEY=value" lines).
std::string iniText(const std::vector<std::string>& changes) {
    const char* keys[][2] = {{"X", "0"},           {"Y", "0"},        {"BACKCOLOR", "0"}, {"STRCOLOR", "65535"},
                             {"MSGCOLOR", "255"},  {"TOP", "1"},      {"SIZE", "2"},      {"MODE", "1"},
                             {"SIGNAL", "0"},      {"SIGNALFILE", ""}, {"TRANSPARENT", "3"}, {"TASKTRAY", "1"},
                             {"HIDE", "0"},        {"EZAFILE", ""},   {"EZAMSG", ""},     {"GDIP", "1"},
                             {"ALPHA", "160"}};
    std::string text = "[GENERAL]\r\n";
    for (auto& k : keys) {
        std::string line = std::string(k[0]) + "=" + k[1];
        for (const std::string& c : changes)
            if (c.compare(0, std::strlen(k[0]) + 1, std::string(k[0]) + "=") == 0) line = c;
        text += line + "\r\n";
    }
    return text;
}

// A module path that filled the whole buffer: cut, so it names no real folder.
DWORD WINAPI cutModuleFileName(HMODULE, LPWSTR path, DWORD size) {
    std::string p = std::string(moduleFolder) + std::string(400, 'x') + ".exe";
    cp932ToWide(p.c_str(), p.size() + 1, path, size);
    return size;
}

// Answers No to each message box of the clock that is open on this thread.
int boxesSeen = 0;
BOOL CALLBACK answerNo(HWND w, LPARAM) {
    char caption[32] = "";
    GetWindowTextA(w, caption, sizeof caption);
    if (IsWindowVisible(w) && std::strcmp(caption, "Mirvane") == 0) {
        ++boxesSeen;
        PostMessageA(w, WM_COMMAND, IDNO, 0);
    }
    return TRUE;
}
void CALLBACK answerBoxesNo(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), answerNo, 0); }

class ClockWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerClockWindowClass(GetModuleHandleA(nullptr)); }

    void SetUp() override {
        GetTempPathA(MAX_PATH, moduleFolder);
        lstrcatA(moduleFolder, "clock_window_test\\");
        CreateDirectoryA(moduleFolder, nullptr);
        DeleteFileA(iniPath().c_str());
        DeleteFileA(alarmPath().c_str());
        testsupport::removeRecoveryFiles(moduleFolder);
        events.clear();
        trayCalls.clear();
        trayMessages.clear();
        shellRefuses = false;
        clockShell = {recordTray, fakeModuleFileName};
    }
    void TearDown() override {
        if (window && IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
        drainQuit();
        clockShell = clockShellDefaults;
        winmmCalls = winmmCallsDefaults;
        DeleteFileA(iniPath().c_str());
        DeleteFileA(alarmPath().c_str());
        testsupport::removeRecoveryFiles(moduleFolder);
        RemoveDirectoryA(moduleFolder);
    }

    std::string iniPath() const { return std::string(moduleFolder) + "mirvane.ini"; }
    std::string alarmPath() const { return std::string(moduleFolder) + "alarm.dat"; }
    int iniInt(const char* key) { return GetPrivateProfileIntA("GENERAL", key, -9999, iniPath().c_str()); }

    HWND create() {
        window = createClockWindow(GetModuleHandleA(nullptr));
        return window;
    }
    void close() {
        SendMessageA(window, WM_CLOSE, 0, 0);
        quitCode = drainQuit();
    }
    // The close posts WM_QUIT to this thread; left there it would end the next modal loop.
    static int drainQuit() {
        MSG msg;
        int code = -1;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) code = static_cast<int>(msg.wParam);
        return code;
    }
    bool tempHideGreyed() const {
        UINT state = GetMenuState(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
    }

    HWND window = nullptr;
    int quitCode = -1;
};

TEST_F(ClockWindow, StartWithoutFilesFillsTheState) {
    ASSERT_TRUE(create());
    EXPECT_NE(readWhole(iniPath()), "<missing>");
    EXPECT_EQ(readWhole(alarmPath()).size(), 14028u);

    const AppState& s = appState;
    EXPECT_EQ(s.instance, GetModuleHandleA(nullptr));
    ASSERT_TRUE(s.menuHandle);
    EXPECT_EQ(s.popupMenu, GetSubMenu(s.menuHandle, 0));
    EXPECT_TRUE(s.layeredAvailable);
    EXPECT_EQ(std::wstring(s.iniPath), WideText<MAX_PATH>(iniPath().c_str(), MAX_PATH).text);
    EXPECT_EQ(std::wstring(s.alarmPath), WideText<MAX_PATH>(alarmPath().c_str(), MAX_PATH).text);
    EXPECT_EQ(s.timerId, 1u);
    EXPECT_FALSE(s.ssvSuppressed);
    EXPECT_FALSE(s.tempHidden);
    EXPECT_EQ(s.quickRemainingMs, 0u);

    // One surface at the largest face, holding the bitmap.
    ASSERT_TRUE(s.faceSurface && s.faceBitmap);
    BITMAP bm;
    ASSERT_TRUE(GetObjectA(s.faceBitmap, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 159);
    EXPECT_EQ(bm.bmHeight, 72);
    EXPECT_EQ(GetCurrentObject(s.faceSurface, OBJ_BITMAP), s.faceBitmap);
    EXPECT_TRUE(s.baseRegion);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(window, shape), ERROR);
    DeleteObject(shape);

    // The window: placed and sized, on top, no taskbar button, layered at the default alpha.
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 106);
    EXPECT_EQ(r.bottom - r.top, 48);
    LONG ex = GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME),
              static_cast<DWORD>(WS_POPUP));
    testsupport::LayeredAttributes a = testsupport::readLayeredAttributes(window);
    ASSERT_TRUE(a.read);
    EXPECT_EQ(a.alpha, 160);
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));

    // Not shown until the entry shows it; the sound devices are counted once it is shown.
    EXPECT_FALSE(IsWindowVisible(window));
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(s.waveDevices, waveOutGetNumDevs());
    EXPECT_EQ(s.midiDevices, midiOutGetNumDevs());
}

TEST_F(ClockWindow, TrayRecordIsTheSecondWideLayout) {
    ASSERT_TRUE(create());
    // Version 3 of the tray's messages is asked for right after the add.
    ASSERT_EQ(trayMessages, (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    for (const TrayRecord& t : trayCalls) {
        EXPECT_EQ(t.cbSize, 936u);
        EXPECT_EQ(t.hWnd, window);
        EXPECT_EQ(t.uID, 1u);
        EXPECT_EQ(t.uFlags, 7u);
        EXPECT_EQ(t.uCallbackMessage, 0x8001u);
        EXPECT_TRUE(t.hIcon);
        EXPECT_EQ(std::wstring(t.szTip), L"MIRVANE");
        EXPECT_EQ(t.uVersion, 3u);
        // No balloon and no state: the fields of the second layout stay empty.
        EXPECT_EQ(t.dwState | t.dwStateMask | t.dwInfoFlags, 0u);
        EXPECT_EQ(t.szInfo[0] | t.szInfoTitle[0], 0);
    }
    // The image of the system's small-icon size (16 x 16 at 96 DPI), not a
    // larger one for the shell to shrink.
    EXPECT_EQ(iconSize(trayCalls[0].hIcon),
              std::make_pair(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
}

TEST_F(ClockWindow, TheClockAndItsDigitPanesAreWideWindows) {
    writeWhole(iniPath(), iniText({"TRANSPARENT=1"}));  // hatched: the digits have panes of their own
    ASSERT_TRUE(create());
    EXPECT_TRUE(IsWindowUnicode(window));
    int panes = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++panes)
        EXPECT_TRUE(IsWindowUnicode(child)) << "pane " << panes;
    EXPECT_GT(panes, 0);
}

TEST_F(ClockWindow, ClassHasTheLargeAndTheSmallIcon) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), ClockWindowClass, &wc));
    ASSERT_TRUE(wc.hIcon);
    ASSERT_TRUE(wc.hIconSm);
    EXPECT_EQ(iconSize(wc.hIcon), std::make_pair(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    EXPECT_EQ(iconSize(wc.hIconSm), std::make_pair(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
}

// A change of scale gives the class and the tray the image drawn for the
// small-icon size at the new scale, and frees the one they held once both
// have the new one: however often the scale changes, no icon is left behind.
TEST_F(ClockWindow, ScaleChangeHandsOverTheSmallIconAndFreesTheOld) {
    ASSERT_TRUE(create());
    auto classIcon = [&] { return reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM)); };
    const HICON atStart = classIcon();
    ASSERT_EQ(iconSize(atStart), std::make_pair(16, 16));
    const int iconsBefore = testsupport::heldIcons();
    const struct {
        int dpi, side;
    } scales[] = {{144, 24}, {192, 32}, {120, 20}, {144, 24}, {96, 16}};
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : scales) {
            SCOPED_TRACE(c.dpi);
            const HICON before = classIcon();
            trayCalls.clear();
            const int side = MulDiv(53, c.dpi, 96);
            RECT suggested = {100, 100, 100 + side, 100 + side / 2};
            SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
            const HICON now = classIcon();
            EXPECT_EQ(iconSize(now), std::make_pair(c.side, c.side));
            EXPECT_EQ(appState.trayData.hIcon, now);
            ASSERT_EQ(trayCalls.size(), 1u);
            EXPECT_EQ(trayMessages.back(), static_cast<DWORD>(NIM_MODIFY));
            EXPECT_EQ(trayCalls[0].hIcon, now) << "the tray is shown the new icon";
            ICONINFO info;
            EXPECT_FALSE(GetIconInfo(before, &info)) << "the icon they held is freed";
        }
    }
    EXPECT_EQ(testsupport::heldIcons(), iconsBefore);
}

TEST_F(ClockWindow, VisibilityFlagsAtStart) {
    struct {
        int taskTray, hide;
        bool greyed;
        int hideAfter;
        bool visible;
        bool trayAdded;
    } cases[] = {
        {1, 0, false, 0, true, true},
        {1, 1, true, 1, false, true},
        {0, 1, true, 0, true, false},
        {0, 0, true, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("TASKTRAY=" + std::to_string(c.taskTray) + " HIDE=" + std::to_string(c.hide));
        trayMessages.clear();
        writeWhole(iniPath(), iniText({"TASKTRAY=" + std::to_string(c.taskTray), "HIDE=" + std::to_string(c.hide)}));
        ASSERT_TRUE(create());
        EXPECT_EQ(tempHideGreyed(), c.greyed);
        EXPECT_EQ(liveSettings.hide, c.hideAfter);
        using Calls = std::vector<DWORD>;
        EXPECT_EQ(trayMessages, (c.trayAdded ? Calls{NIM_ADD, NIM_SETVERSION} : Calls{}));
        appState.waveDevices = appState.midiDevices = 77;  // none of the machine's counts
        showClockWindowAtStart(window, SW_SHOWNORMAL);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visible);
        // Shown or not, the sound devices are counted.
        EXPECT_EQ(appState.waveDevices, waveOutGetNumDevs());
        EXPECT_EQ(appState.midiDevices, midiOutGetNumDevs());
        close();
        EXPECT_EQ(iniInt("HIDE"), c.hideAfter) << "the close writes the corrected flag";
        EXPECT_EQ(trayMessages, (c.trayAdded ? Calls{NIM_ADD, NIM_SETVERSION, NIM_DELETE} : Calls{}))
            << "the icon is removed at close when it was added";
    }
}

TEST_F(ClockWindow, EveryPointDragsAndEveryMoveCounts) {
    ASSERT_TRUE(create());
    for (LPARAM at : {MAKELPARAM(0, 0), MAKELPARAM(50, 20), MAKELPARAM(2000, 2000)})
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, at), HTCAPTION);
    appState.moved = false;
    SetWindowPos(window, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(appState.moved);
}

TEST_F(ClockWindow, CloseSequence) {
    writeWhole(iniPath(), iniText({"TOP=7", "SIGNALFILE=C:\\snd\\bell.wav"}));
    ASSERT_TRUE(create());
    winmmCalls.sndPlaySound = recordSnd;
    winmmCalls.mciSendCommand = recordMci;
    appState.midiDevices = 1;  // so that the stop of the sequencer shows too
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    appState.ssvSuppressed = true;
    SetWindowPos(window, nullptr, 321, 123, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    events.clear();

    close();
    EXPECT_EQ(events, (std::vector<std::string>{"mci stop", "mci close", "snd stop", "tray delete"}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(quitCode, 0);
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    EXPECT_TRUE(active) << "the screen saver is made active again";
    EXPECT_FALSE(appState.faceSurface);
    EXPECT_FALSE(appState.faceBitmap);
    EXPECT_FALSE(appState.baseRegion);
    EXPECT_FALSE(appState.menuHandle);

    // Position and every other setting written back.
    EXPECT_EQ(readWhole(iniPath()), iniText({"X=321", "Y=123", "TOP=7", "SIGNALFILE=C:\\snd\\bell.wav"}));
    // The user32 handle is given back: alpha requests do nothing any more.
    HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(layeredApply(other, 0, 100, LWA_ALPHA), 0);
    DestroyWindow(other);
}

TEST_F(ClockWindow, ASettingsFileUnreadableAtStartGetsOnlyTheDragAtTheEnd) {
    std::string original = iniText({"X=40", "Y=30", "SIZE=3"});
    writeWhole(iniPath(), original);
    // Held open without sharing, as another program might.
    HANDLE lock = CreateFileA(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(create());
    EXPECT_EQ(liveSettings.size, 2) << "running on the defaults";
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(readWhole(iniPath()), "<missing>") << "still held: nothing changed, nothing tried";
    CloseHandle(lock);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(readWhole(iniPath()), original) << "nothing changed: the defaults are never written";
    SetWindowPos(window, nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    close();
    EXPECT_EQ(readWhole(iniPath()), iniText({"X=200", "Y=100", "SIZE=3"})) << "the drag over the user's file";
}

TEST_F(ClockWindow, AHiddenClockTakesTheFilesPlaceWhenTheFileIsReadAgain) {
    std::string original = iniText({"X=210", "Y=130", "HIDE=1"});
    writeWhole(iniPath(), original);
    HANDLE lock = CreateFileA(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(create());
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    ASSERT_TRUE(IsWindowVisible(window)) << "shown on the defaults";
    CloseHandle(lock);
    catchUpHeldFiles(window);  // the next minute reads the file
    EXPECT_FALSE(IsWindowVisible(window)) << "hidden, as the file says";
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 210);
    EXPECT_EQ(r.top, 130);
    close();
    EXPECT_EQ(readWhole(iniPath()), original) << "the user's place, not the defaults' taken for a drag";
}

// The user's files, read at the start; then another program holds them
// while a change is confirmed, lets go, and the files are deleted (a sync
// tool, the user). The next minute writes what the clock runs with, whole:
// never the defaults with the one change over them.
TEST_F(ClockWindow, FilesDeletedWhileChangesWaitGetTheRecordsTheClockRunsWith) {
    const std::string user = iniText({"X=210", "Y=130", "BACKCOLOR=255", "STRCOLOR=16777215", "SIZE=3",
                                      "SIGNAL=15", "SIGNALFILE=C:\\chime.wav", "EZAMSG=old"});
    writeWhole(iniPath(), user);
    static AlarmTable rows;
    clearAlarmTable(rows);
    for (int r = 0; r < AlarmCount; ++r) std::snprintf(rows.entries[r].message, 64, "row %d", r);
    static unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(rows, bytes);
    writeWhole(alarmPath(), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    ASSERT_TRUE(create());
    ASSERT_EQ(liveSettings.size, 3);
    RECT before;
    GetWindowRect(window, &before);

    HANDLE iniLock = CreateFileA(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE alarmLock = CreateFileA(alarmPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_TRUE(iniLock != INVALID_HANDLE_VALUE && alarmLock != INVALID_HANDLE_VALUE);
    static ClockSettings shown;
    shown = liveSettings;
    std::strcpy(liveSettings.ezaMsg, "tea");  // the quick alarm's OK
    keepSettingsChanges(keptSettings, shown, liveSettings, QuickAlarmFields);
    EXPECT_FALSE(savePositionAndSettings(window, SaveReason::Deliberate));
    static AlarmTable shownRows;
    shownRows = liveAlarms;
    std::strcpy(liveAlarms.entries[1].message, "edited");
    keepAlarmChanges(keptAlarms, shownRows, liveAlarms);
    EXPECT_FALSE(saveAlarms(SaveReason::Deliberate));
    CloseHandle(iniLock);
    CloseHandle(alarmLock);
    ASSERT_TRUE(DeleteFileA(iniPath().c_str()) && DeleteFileA(alarmPath().c_str()));

    catchUpHeldFiles(window);  // the next minute
    EXPECT_EQ(readWhole(iniPath()), iniText({"X=210", "Y=130", "BACKCOLOR=255", "STRCOLOR=16777215", "SIZE=3",
                                             "SIGNAL=15", "SIGNALFILE=C:\\chime.wav", "EZAMSG=tea"}));
    std::strcpy(rows.entries[1].message, "edited");
    writeAlarmBytes(rows, bytes);
    EXPECT_TRUE(readWhole(alarmPath()) == std::string(reinterpret_cast<const char*>(bytes), sizeof bytes))
        << "all 42 rows; row 5 reads \"" << liveAlarms.entries[5].message << "\"";
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the clock keeps its size and place";
    EXPECT_EQ(liveSettings.size, 3);
    EXPECT_FALSE(settingsChangesWaiting() || alarmChangesWaiting());
    close();
}

// A drag whose minute found the file held waits as a change; the first
// minute at which the file can be written writes it, not only the close.
TEST_F(ClockWindow, ADragTheMinuteCouldNotWriteIsWrittenAtALaterMinute) {
    writeWhole(iniPath(), iniText({"X=40", "Y=30", "SIZE=3"}));
    ASSERT_TRUE(create());
    HANDLE lock = CreateFileA(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    SetWindowPos(window, nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(savePositionAndSettings(window, SaveReason::Routine, SaveAttempts));  // the minute's save
    EXPECT_TRUE(settingsChangesWaiting()) << "終了 would ask";
    catchUpHeldFiles(window);
    CloseHandle(lock);
    EXPECT_EQ(readWhole(iniPath()), iniText({"X=40", "Y=30", "SIZE=3"})) << "still held at that minute";
    catchUpHeldFiles(window);  // the next minute, the file free
    EXPECT_EQ(readWhole(iniPath()), iniText({"X=200", "Y=100", "SIZE=3"}));
    EXPECT_FALSE(settingsChangesWaiting());
    close();
}

TEST_F(ClockWindow, RestartedShellGetsTheIconAgain) {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    for (int taskTray : {1, 0}) {
        SCOPED_TRACE("TASKTRAY=" + std::to_string(taskTray));
        writeWhole(iniPath(), iniText({"TASKTRAY=" + std::to_string(taskTray), "HIDE=1"}));
        ASSERT_TRUE(create());
        trayMessages.clear();
        trayCalls.clear();
        EXPECT_EQ(SendMessageA(window, taskbarCreated, 0, 0), 0);
        if (taskTray) {
            // A new icon to that shell, which has to be asked for version 3 again.
            ASSERT_EQ(trayMessages, (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
            EXPECT_EQ(trayCalls[0].hWnd, window);
            EXPECT_EQ(trayCalls[0].uID, 1u);
            EXPECT_EQ(trayCalls[1].uVersion, 3u);
        } else {
            EXPECT_TRUE(trayMessages.empty());
        }
        close();
    }
}

TEST_F(ClockWindow, AnIconTheShellRefusesLeavesTheClockInSight) {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    const UINT showClock = RegisterWindowMessageW(ShowClockMessageName);
    writeWhole(iniPath(), iniText({"HIDE=1"}));
    shellRefuses = true;
    ASSERT_TRUE(create());
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window)) << "set hidden, but with no icon to come back by";
    SendMessageA(window, taskbarCreated, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "refused again";
    SendMessageA(window, showClock, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window)) << "a second start";

    // Once the shell takes the icon, the clock goes out of sight as set.
    shellRefuses = false;
    trayMessages.clear();
    SendMessageA(window, taskbarCreated, 0, 0);
    EXPECT_EQ(trayMessages, (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    EXPECT_FALSE(IsWindowVisible(window));
    SendMessageA(window, showClock, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window)) << "the icon is the way back now";
    close();
    EXPECT_EQ(iniInt("HIDE"), 1) << "the setting itself is the user's and stays";
}

// A file held at start and read later with HIDE=1 hides the clock only
// while its icon is in the tray.
TEST_F(ClockWindow, AHeldFileReadLaterHidesTheClockOnlyWithItsIcon) {
    writeWhole(iniPath(), iniText({"HIDE=1"}));
    HANDLE lock = CreateFileA(iniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    shellRefuses = true;
    ASSERT_TRUE(create());
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    ASSERT_TRUE(IsWindowVisible(window)) << "the defaults show the clock";
    CloseHandle(lock);
    catchUpHeldFiles(window);  // the next minute
    EXPECT_EQ(liveSettings.hide, 1) << "the file's settings taken";
    EXPECT_TRUE(IsWindowVisible(window)) << "set hidden, but with no icon to come back by";
    close();
}

TEST_F(ClockWindow, ARefusedIconIsTriedAgainAFewTimesAndNeverOnceItIsIn) {
    auto adds = [] { return static_cast<int>(std::count(trayMessages.begin(), trayMessages.end(), DWORD(NIM_ADD))); };
    // Refused every time: a few tries, each armed by the one before.
    shellRefuses = true;
    ASSERT_TRUE(create());
    // Shown, as a start shows it, so that no try has a hidden clock to bring
    // up (with the catch-up tick that comes with it).
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    EXPECT_EQ(adds(), 1);
    int tries = 0;
    while (KillTimer(window, TrayRetryTimerId) && tries <= TrayRetries) {
        const uint16_t lastMinute = appState.lastMinute;
        SendMessageA(window, WM_TIMER, TrayRetryTimerId, 0);
        EXPECT_EQ(appState.lastMinute, lastMinute) << "no tick of the clock";
        ++tries;
    }
    EXPECT_EQ(tries, TrayRetries);
    EXPECT_EQ(adds(), 1 + TrayRetries);
    EXPECT_EQ(std::count(trayMessages.begin(), trayMessages.end(), DWORD(NIM_SETVERSION)), 0)
        << "no version asked of an icon the shell does not have";
    close();

    // Taken at the second try: nothing is armed after it.
    ASSERT_TRUE(create());
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    trayMessages.clear();
    ASSERT_TRUE(KillTimer(window, TrayRetryTimerId));
    shellRefuses = false;
    SendMessageA(window, WM_TIMER, TrayRetryTimerId, 0);
    EXPECT_EQ(trayMessages, (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    EXPECT_FALSE(KillTimer(window, TrayRetryTimerId));
    close();

    // Taken through the shell's restart while a try was armed.
    shellRefuses = true;
    ASSERT_TRUE(create());
    shellRefuses = false;
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_FALSE(KillTimer(window, TrayRetryTimerId));
    close();

    // Taken at once: nothing is armed.
    ASSERT_TRUE(create());
    EXPECT_FALSE(KillTimer(window, TrayRetryTimerId));
}

// The message filter's calls: window, message, action, status.
struct FilterCall {
    HWND window;
    UINT message;
    DWORD action;
    void* status;
    bool operator==(const FilterCall& o) const {
        return window == o.window && message == o.message && action == o.action && status == o.status;
    }
};
std::vector<FilterCall> filterCalls;
BOOL WINAPI recordFilter(HWND window, UINT message, DWORD action, void* status) {
    filterCalls.push_back({window, message, action, status});
    return TRUE;
}
ChangeMessageFilterFn findRecorder() { return recordFilter; }
ChangeMessageFilterFn findNothing() { return nullptr; }

TEST_F(ClockWindow, RunAsAdministratorItHearsTheShellAndASecondStart) {
    filterCalls.clear();
    messageFilterCalls.find = findRecorder;
    HWND made = create();
    messageFilterCalls = messageFilterCallsDefaults;
    ASSERT_TRUE(made);
    const DWORD allow = 1;  // MSGFLT_ALLOW
    EXPECT_EQ(filterCalls, (std::vector<FilterCall>{
                               {window, RegisterWindowMessageW(L"TaskbarCreated"), allow, nullptr},
                               {window, RegisterWindowMessageW(AppBarNoticeName), allow, nullptr},
                               {window, RegisterWindowMessageW(ShowClockMessageName), allow, nullptr},
                           }));
    close();

    // A system without the filter: nothing to call, and the clock starts all the same.
    messageFilterCalls.find = findNothing;
    made = create();
    messageFilterCalls = messageFilterCallsDefaults;
    EXPECT_TRUE(made);
    close();
    // Where the platform has it (this Wine does), it takes the clock's messages.
    if (ChangeMessageFilterFn real = messageFilterCallsDefaults.find()) {
        ASSERT_TRUE(create());
        EXPECT_TRUE(real(window, RegisterWindowMessageW(ShowClockMessageName), allow, nullptr));
    }
}

// The real shell's answers, by message.
std::vector<std::pair<DWORD, BOOL>> shellAnswers;
BOOL WINAPI realTray(DWORD message, PNOTIFYICONDATAW data) {
    BOOL answer = Shell_NotifyIconW(message, data);
    shellAnswers.push_back({message, answer});
    return answer;
}

TEST_F(ClockWindow, RestartedShellReachesTheRealTray) {
    // Through the real shell call, the restart message is answered like any
    // add, and the shell takes the record and its version.
    clockShell.shellNotifyIcon = realTray;
    shellAnswers.clear();
    ASSERT_TRUE(create());
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, trayRecord())) << "the icon was added at start";
    SendMessageA(window, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, trayRecord()));
    // This shell never restarted, so it refuses the second add as a duplicate;
    // the icon it has takes a change, so the clock knows it is there.
    using Answers = std::vector<std::pair<DWORD, BOOL>>;
    EXPECT_EQ(shellAnswers, (Answers{{NIM_ADD, TRUE}, {NIM_SETVERSION, TRUE}, {NIM_ADD, FALSE}, {NIM_MODIFY, TRUE},
                                     {NIM_SETVERSION, TRUE}}));
    EXPECT_TRUE(appState.trayIconShown);
    close();
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, trayRecord())) << "the icon is gone after close";
}

// The files of a folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> filesIn(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.emplace_back(found.cFileName, readWhole(folder + found.cFileName));
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return files;
}

TEST_F(ClockWindow, CutModulePathNamesNoFile) {
    clockShell.getModuleFileName = cutModuleFileName;
    // Started from a folder holding a ".tmp" of the user's: a save named
    // after an empty path would make, truncate or delete exactly that file.
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    std::string current = std::string(moduleFolder) + "current\\";
    CreateDirectoryA(current.c_str(), nullptr);
    writeWhole(current + ".tmp", "the user's own");
    writeWhole(current + "notes.txt", "more");
    const auto before = filesIn(current);
    ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
    ASSERT_TRUE(create());
    EXPECT_STREQ(appState.iniPath, L"");
    EXPECT_STREQ(appState.alarmPath, L"");
    // The clock runs on its defaults and writes nothing anywhere near.
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 106);
    // Dragged, then 終了: with no file to name, nothing to ask (a box would be
    // answered No and keep the clock running).
    SetWindowPos(window, nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT_PTR answering = SetTimer(nullptr, 0, 100, answerBoxesNo);
    boxesSeen = 0;
    SendMessageA(window, WM_COMMAND, IDC_CMD_EXIT, 0);
    KillTimer(nullptr, answering);
    EXPECT_EQ(boxesSeen, 0);
    EXPECT_FALSE(IsWindow(window));
    quitCode = drainQuit();
    EXPECT_EQ(quitCode, 0);
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((std::string(moduleFolder) + "*").c_str(), &found);
    int files = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    EXPECT_EQ(files, 0);
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(filesIn(current), before) << "a file appeared, changed or vanished in the current folder";
    DeleteFileA((current + ".tmp").c_str());
    DeleteFileA((current + "notes.txt").c_str());
    RemoveDirectoryA(current.c_str());
}

FARPROC WINAPI noLayeredFunction(HMODULE, LPCSTR) { return nullptr; }

TEST_F(ClockWindow, StartWithoutLayeredWindows) {
    // An alpha face stored on a platform that lacks layered windows.
    writeWhole(iniPath(), iniText({"TRANSPARENT=3", "GDIP=1", "ALPHA=200"}));
    layeredCalls.getProcAddress = noLayeredFunction;
    HWND made = create();
    layeredCalls = layeredCallsDefaults;
    ASSERT_TRUE(made);
    EXPECT_FALSE(appState.layeredAvailable);
    EXPECT_EQ(liveSettings.transparent, Hatched);
    EXPECT_EQ(liveSettings.gdip, 0);
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window));
    close();
    EXPECT_EQ(iniInt("TRANSPARENT"), 1);
    EXPECT_EQ(iniInt("GDIP"), 0);
    EXPECT_EQ(iniInt("ALPHA"), 200);
}

TEST_F(ClockWindow, EndOfSessionSavesThePosition) {
    ASSERT_TRUE(create());
    SetWindowPos(window, nullptr, 222, 111, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(SendMessageA(window, WM_ENDSESSION, FALSE, 0), 0);
    EXPECT_EQ(iniInt("X"), 0) << "a cancelled end of session saves nothing";
    EXPECT_EQ(SendMessageA(window, WM_ENDSESSION, TRUE, 0), 0);
    EXPECT_EQ(iniInt("X"), 222);
    EXPECT_EQ(iniInt("Y"), 111);
}

TEST_F(ClockWindow, PaintCopiesTheFaceSurfaceOnly) {
    // Opaque and fully shown, at a place of its own on the screen.
    writeWhole(iniPath(), iniText({"TRANSPARENT=0", "X=400", "Y=300", "SIZE=3"}));
    ASSERT_TRUE(create());
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    // Paint a mark of the test's own into the surface: a paint must show it unchanged.
    RECT left = {0, 0, 80, 72}, right = {80, 0, 159, 72};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(appState.faceSurface, &left, red);
    FillRect(appState.faceSurface, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    // What the window holds now, read back from its own surface.
    HDC dc = GetDC(window);
    COLORREF atLeft = GetPixel(dc, 40, 36);
    COLORREF atRight = GetPixel(dc, 120, 36);
    ReleaseDC(window, dc);
    EXPECT_EQ(atLeft, RGB(255, 0, 0));
    EXPECT_EQ(atRight, RGB(0, 0, 255));
}

TEST_F(ClockWindow, TimeChangeAndResumeTickAtOnce) {
    ASSERT_TRUE(create());
    struct {
        UINT message;
        WPARAM wParam;
        bool ticks;
    } cases[] = {
        {WM_TIMECHANGE, 0, true},
        {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, true},
        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, true},
        {WM_POWERBROADCAST, PBT_APMSUSPEND, false},
    };
    showClockWindowAtStart(window, SW_SHOWNORMAL);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.wParam));
        // A minute other than the last one seen: a tick now is a minute change,
        // which rewrites the tray tip.
        appState.lastMinute = static_cast<uint16_t>((readLocalTime().minute + 1) % 60);
        trayMessages.clear();
        SendMessageA(window, c.message, c.wParam, 0);
        bool modified = !trayMessages.empty() && trayMessages.back() == NIM_MODIFY;
        EXPECT_EQ(modified, c.ticks);
    }
    EXPECT_EQ(appState.timerId, 1u) << "the tick armed the one timer again";
}

BOOL CALLBACK collectPopupsOf(HWND w, LPARAM p) {
    auto* found = reinterpret_cast<std::pair<HWND, std::vector<HWND>>*>(p);
    if (GetWindow(w, GW_OWNER) == found->first && isAlarmPopup(w)) found->second.push_back(w);
    return TRUE;
}

TEST_F(ClockWindow, PopupAnswersEnterInTheMainLoop) {
    ASSERT_TRUE(create());
    // The loop as the program runs it, or as a plain loop without the dialog manager.
    auto pump = [](bool program) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (program) {
                dispatchClockMessage(msg);
            } else {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    };
    for (bool program : {false, true}) {
        SCOPED_TRACE(program ? "the program's loop" : "a plain loop");
        showAlarmPopup(window, GetModuleHandleA(nullptr), "key", 0, RGB(0, 128, 0));
        std::pair<HWND, std::vector<HWND>> found{window, {}};
        EnumThreadWindows(GetCurrentThreadId(), collectPopupsOf, reinterpret_cast<LPARAM>(&found));
        ASSERT_EQ(found.second.size(), 1u);
        HWND popup = found.second[0];
        EXPECT_FALSE(isAlarmPopup(window));
        // Esc is a cancel, which leaves the popup open; Enter presses OK.
        PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        pump(program);
        EXPECT_TRUE(IsWindow(popup));
        PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
        pump(program);
        EXPECT_EQ(IsWindow(popup) == FALSE, program);
        if (IsWindow(popup)) DestroyWindow(popup);
    }
}

// A time change and a resume arrive while the start waits on the shell for
// the tray icon (sent from inside its add, before any sound device is
// counted): neither ticks, so the start minute's alarm is not spent silent.
// Once the start has finished, the first jump fires it with its sound.
BOOL WINAPI traySendingJumps(DWORD message, PNOTIFYICONDATAW data) {
    if (message == NIM_ADD) {
        SendMessageW(data->hWnd, WM_TIMECHANGE, 0, 0);
        SendMessageW(data->hWnd, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    }
    return recordTray(message, data);
}
UINT WINAPI oneDevice() { return 1; }
UINT WINAPI noDevice() { return 0; }

TEST_F(ClockWindow, NoTickBeforeTheStartHasFinished) {
    clockShell.shellNotifyIcon = traySendingJumps;
    winmmCalls.sndPlaySound = recordSnd;
    winmmCalls.waveOutGetNumDevs = oneDevice;
    winmmCalls.midiOutGetNumDevs = noDevice;
    const std::wstring alarms = WideText<MAX_PATH>(alarmPath().c_str(), MAX_PATH).text;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ClockTime now = readLocalTime();
        static AlarmTable table;
        table = AlarmTable{};
        table.entries[0] = AlarmEntry{1, 7, static_cast<uint16_t>(now.hour), static_cast<uint16_t>(now.minute),
                                      "Z:\\start.wav", "start"};
        ASSERT_TRUE(saveAlarmTable(alarms.c_str(), table));
        // As in a new process: no device counted, and a minute not yet seen.
        appState.waveDevices = 0;
        appState.midiDevices = 0;
        appState.lastMinute = static_cast<uint16_t>((now.minute + 1) % 60);
        appState.lastChangeKnown = false;
        events.clear();
        ASSERT_TRUE(create());
        auto popups = [this] {
            std::pair<HWND, std::vector<HWND>> found{window, {}};
            EnumThreadWindows(GetCurrentThreadId(), collectPopupsOf, reinterpret_cast<LPARAM>(&found));
            return found.second.size();
        };
        EXPECT_EQ(popups(), 0u) << "no alarm during the start";
        EXPECT_FALSE(appState.lastChangeKnown) << "the start minute is not used up";

        showClockWindowAtStart(window, SW_SHOWNORMAL);
        SendMessageW(window, WM_TIMECHANGE, 0, 0);
        if (readLocalTime().minute != now.minute) {  // the minute turned: again
            close();
            continue;
        }
        EXPECT_EQ(popups(), 1u) << "after the start a jump ticks at once";
        EXPECT_EQ(std::count(events.begin(), events.end(), std::string("snd play")), 1) << "with the alarm's sound";
        return;
    }
    GTEST_SKIP() << "the minute kept turning";
}

}  // namespace
