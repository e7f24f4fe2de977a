// The clock window: start-up, painting from the offscreen face, dragging,
// the close sequence, the shell's restart, the session's end, and a second
// start of the program.
#include "app/clock_window_win32.h"

#include <mmsystem.h>
#include <windowsx.h>

#include <cstring>

#include "alerts/popup_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_paths.h"
#include "app/app_state.h"
#include "app/clock_texts.h"
#include "app/commands_win32.h"
#include "app/data_folder_win32.h"
#include "app/face_window_win32.h"
#include "app/held_files_win32.h"
#include "app/recovery_win32.h"
#include "app/small_icon_win32.h"
#include "app/startup_rules.h"
#include "app/tick_win32.h"
#include "app/tray_icon_win32.h"
#include "app/window_rules.h"
#include "common/local_time_win32.h"
#include "common/system_dlls_win32.h"
#include "desktop/accessible_name_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/full_screen_win32.h"
#include "desktop/layered_win32.h"
#include "desktop/message_filter_win32.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "store/guarded_save.h"
#include "store/settings.h"

const wchar_t ClockWindowClass[] = L"ZANDOREVIK";
const wchar_t ClockWindowTitle[] = L"MIRVANE";
const wchar_t ShowClockMessageName[] = L"Mirvane.ShowClock";

namespace {

// The first tick comes a second after start, so that an alarm or a chime of
// the minute the clock starts in still goes off; each tick then arms the next.
const UINT FirstTickMs = 1000;

// The shell broadcasts this after it has restarted; its tray is empty then.
UINT taskbarCreatedMessage = 0;
UINT showClockMessage = 0;

void buildDataPaths() {
    wchar_t module[MAX_PATH];
    DWORD n = clockShell.getModuleFileName(nullptr, module, MAX_PATH);
    // A full buffer means the path was cut; no file is named after a cut path.
    if (n == 0 || n >= MAX_PATH) module[0] = L'\0';
    else module[n] = L'\0';
    if (!module[0] || !dataPathBeside(module, MAX_PATH, L"mirvane.ini", appState.iniPath, MAX_PATH) ||
        !dataPathBeside(module, MAX_PATH, L"alarm.dat", appState.alarmPath, MAX_PATH)) {
        appState.iniPath[0] = L'\0';
        appState.alarmPath[0] = L'\0';
    }
}

void fillTrayData(HWND window) {
    TrayRecord& t = appState.trayData;
    std::memset(&t, 0, sizeof t);
    t.cbSize = sizeof t;
    t.hWnd = window;
    t.uID = TRAY_ICON_ID;
    t.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    t.uCallbackMessage = WM_TRAY_CALLBACK;
    t.hIcon = smallClockIcon(appState.instance);
    t.uVersion = NOTIFYICON_VERSION;
    static_assert(sizeof ClockWindowTitle <= sizeof t.szTip, "the first tip is the title");
    std::memcpy(t.szTip, ClockWindowTitle, sizeof ClockWindowTitle);
}

// What the full-screen watch asks of the clock: its TOP setting as it is now,
// and its alarm popups raised back on top after it stepped aside.
int32_t settingsTop() { return liveSettings.top; }

BOOL CALLBACK raiseAlarmPopup(HWND w, LPARAM) {
    if (isAlarmPopup(w) && IsWindowVisible(w))
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void raiseAlarmPopups() { EnumThreadWindows(GetCurrentThreadId(), raiseAlarmPopup, 0); }

const FullScreenClient clockAsFullScreenClient = {settingsTop, raiseAlarmPopups};

LRESULT onCreate(HWND window) {
    AppState& s = appState;
    ClockSettings& settings = liveSettings;
    s.instance = reinterpret_cast<HINSTANCE>(GetWindowLongW(window, GWL_HINSTANCE));
    s.menuHandle = LoadMenuW(s.instance, MAKEINTRESOURCEW(IDM_MIRVANE));
    s.popupMenu = s.menuHandle ? GetSubMenu(s.menuHandle, 0) : nullptr;
    // Before the settings: their defaults depend on it.
    s.layeredAvailable = layeredInit(window);
    buildDataPaths();
    placeDataFiles();
    forgetKeptChanges();
    noteLoad(settingsGuard, loadSettings(s.iniPath, settings, s.layeredAvailable));
    takeRecoveredSettings();

    correctAgainstMonitors(settings, s.layeredAvailable);
    s.ssvSuppressed = false;
    s.tempHidden = false;
    s.moved = false;
    s.quickRemainingMs = 0;
    s.alertRecent = false;
    s.startFinished = false;
    s.tipQuickLine = QuickTipNone;  // the tip is the title alone
    s.menuOpen = false;
    s.trayCallbacks = TrayCallbackMemory{};
    s.popupReach = PopupReachMemory{};
    s.openDialogs = 0;
    s.closePending = false;
    s.filesFinished = false;
    s.trayIconShown = false;
    s.trayRetriesLeft = 0;
    // A layered window is not drawn at all until it has its attributes, so
    // they come before the window is first shown.
    layeredApply(window, 0, windowAlphaFor(settings.transparent, settings.alpha), LWA_ALPHA);
    noteLoad(alarmsGuard, loadAlarmTable(s.alarmPath, liveAlarms));
    takeRecoveredAlarms();

    const int unit = faceUnit(window);  // makes the offscreen surface
    s.baseRegion = buildBaseRegion(s.faceSurface, unit, settings.transparent);
    SetWindowPos(window, HWND_TOP, settings.x, settings.y, faceWidth(unit), faceHeight(unit), 0);
    redrawClockFace(window, readLocalTime());
    watchFullScreen(window, clockAsFullScreenClient);
    if (settings.top) applyClockBand(window);

    StartupVisibility visibility = startupVisibility(settings.taskTray, settings.hide);
    if (visibility.greyTempHide && s.menuHandle)
        EnableMenuItem(s.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | MF_GRAYED);
    if (visibility.clearHide) settings.hide = 0;

    // The window's scale may not be the system's the class was made at.
    takeSmallIconAt(window, dpiForWindow(window), false);
    fillTrayData(window);
    if (visibility.addTrayIcon) putTrayIcon(window);
    taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    showClockMessage = RegisterWindowMessageW(ShowClockMessageName);
    // The shell and a second start are programs of lower integrity than a
    // clock run as administrator.
    const UINT fromShellOrSecondStart[] = {taskbarCreatedMessage, RegisterWindowMessageW(AppBarNoticeName),
                                           showClockMessage};
    allowFromLowerIntegrity(window, fromShellOrSecondStart, sizeof fromShellOrSecondStart / sizeof(UINT));
    s.timerId = SetTimer(window, ClockTimerId, FirstTickMs, nullptr);
    return 0;
}

LRESULT onPaint(HWND window) {
    // The face is rendered only when the minute or the settings change; a
    // paint just copies what is already there.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc && appState.faceSurface)
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, appState.faceSurface, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    EndPaint(window, &ps);
    return 0;
}

LRESULT onClose(HWND window) {
    AppState& s = appState;
    // Not under a sheet or a message box of the clock: the close waits for
    // the last of them.
    if (dialogOpen()) {
        s.closePending = true;
        return 0;
    }
    if (s.timerId != 0) {
        KillTimer(window, s.timerId);
        s.timerId = 0;
    }
    KillTimer(window, TrayRetryTimerId);
    stop(s.waveDevices, s.midiDevices);
    if (liveSettings.taskTray) clockShell.shellNotifyIcon(NIM_DELETE, trayRecord());
    unwatchFullScreen(window);
    if (s.ssvSuppressed) {
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
        s.ssvSuppressed = false;
    }
    if (s.faceSurface) DeleteDC(s.faceSurface);
    if (s.faceBitmap) DeleteObject(s.faceBitmap);
    s.faceSurface = nullptr;
    s.faceBitmap = nullptr;
    // The platform releases the region it was handed; the base region is ours.
    SetWindowRgn(window, nullptr, TRUE);
    s.windowRegion = nullptr;
    if (s.baseRegion) DeleteObject(s.baseRegion);
    s.baseRegion = nullptr;
    if (s.menuHandle) DestroyMenu(s.menuHandle);
    s.menuHandle = nullptr;
    s.popupMenu = nullptr;
    // The last attempt at both files, unless 終了 has made it already; what
    // it could not write is left for the next start.
    if (!s.filesFinished) {
        finishFiles(window);
        keepWaitingChanges();
    }
    layeredRelease();
    DestroyWindow(window);
    return 0;
}

LRESULT onQueryEndSession() {
    // The session may end without another message reaching the clock: what
    // waits is on the disk before the answer.
    keepWaitingChanges();
    return TRUE;
}

LRESULT onEndSession(HWND window, bool ending) {
    // The close sequence does not run when the session ends, so a position
    // dragged since the last minute change, or changes waiting for a held
    // file, would be lost: the same last attempt, silently, and what it could
    // not write left for the next start.
    if (ending) {
        finishFiles(window);
        keepWaitingChanges();
    }
    return 0;
}

// The time may have jumped: a tick at once. Not before the start has
// finished: until the sound devices are counted an alarm would go off silent
// and use up its minute, and the first tick catches up anyway.
void onTimeJump(HWND window, TickCause cause) {
    if (appState.startFinished) onTimer(window, cause);
}

LRESULT onPowerBroadcast(HWND window, WPARAM event) {
    // Back from sleep: the face and the alarms of the minutes slept through
    // catch up at once rather than at the next boundary. The notice of the
    // sleep keeps a time change on waking from being taken for the user's.
    if (event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND) onTimeJump(window, TickCause::TimeJump);
    if (event == PBT_APMSUSPEND) appState.suspendNoticed = true;
    return TRUE;
}

// Shift+F10 or the Apps key; the mouse's request after a right-click is
// the platform's, as the press has opened the menu already.
LRESULT onContextMenu(HWND window, WPARAM wParam, LPARAM lParam) {
    if (GET_X_LPARAM(lParam) != -1 || GET_Y_LPARAM(lParam) != -1)
        return DefWindowProcW(window, WM_CONTEXTMENU, wParam, lParam);
    onMenuKeys(window, MenuAsker::ClockKeys);
    return 0;
}

// The tray icon's retry timer; false for the clock's other timers.
bool onTrayRetryTimer(HWND window, WPARAM timer) {
    if (timer != TrayRetryTimerId) return false;
    if (retryTrayIcon(window)) followTrayIcon(window);
    return true;
}

LRESULT onTaskbarCreated(HWND window) {
    // A restarted shell has forgotten the icon; with the clock hidden it is the
    // user's only way back. It has forgotten the application bar as well.
    if (liveSettings.taskTray) {
        putTrayIcon(window);
        followTrayIcon(window);
    }
    rewatchFullScreen(window);
    return 0;
}

}  // namespace

// A wide class: every window text, message and dialog of the clock is UTF-16,
// whatever the system's code page.
bool registerClockWindowClass(HINSTANCE instance) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = 0;
    wc.lpfnWndProc = clockWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MIRVANE));
    wc.hIconSm = smallClockIcon(instance);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = ClockWindowClass;
    return RegisterClassExW(&wc) != 0;
}

HWND createClockWindow(HINSTANCE instance) {
    return CreateWindowExW(WS_EX_TOOLWINDOW, ClockWindowClass, ClockWindowTitle, WS_POPUP, CW_USEDEFAULT,
                           CW_USEDEFAULT, faceWidth(1), faceHeight(1), nullptr, nullptr, instance, nullptr);
}

// What the face does not need comes once it is on the screen, before the message loop: the
// sound devices are counted (loading winmm and with it the system's sound drivers is the
// longest step of a start, and nothing sounds before the first tick, which the loop brings),
// and the common controls of the dialogs are loaded, so that no dialog waits for them.
void finishStart() {
    loadWinmm();  // from the system folder; without it the clock runs silent
    appState.waveDevices = winmmCalls.waveOutGetNumDevs();
    appState.midiDevices = winmmCalls.midiOutGetNumDevs();
    loadCommonControls();
    appState.startFinished = true;
}

void showClockWindowAtStart(HWND window, int showCommand) {
    if (clockOutOfSight(liveSettings.taskTray, liveSettings.hide, false, appState.trayIconShown)) {
        showClockWindow(window, false);
    } else {
        ShowWindow(window, showCommand);
        UpdateWindow(window);
    }
    finishStart();
}

void dispatchClockMessage(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (isAlarmPopup(root) && IsDialogMessageW(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

LRESULT CALLBACK clockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(window);
    case WM_PAINT: return onPaint(window);
    case WM_MOVE: appState.moved = true; return 0;
    case WM_NCHITTEST: return HTCAPTION;  // every point drags the clock
    case WM_TIMER:
        if (!onFullScreenLookTimer(window, wParam) && !onTrayRetryTimer(window, wParam)) onTimer(window);
        return 0;
    case WM_TIMECHANGE: onTimeJump(window, TickCause::TimeSet); return 0;  // the next boundary has moved
    case WM_POWERBROADCAST: return onPowerBroadcast(window, wParam);
    case WM_GETDPISCALEDSIZE: return onGetDpiScaledSize(window, wParam, lParam);
    case WM_DPICHANGED: return onDpiChanged(window, wParam, lParam);
    case WM_COMMAND: onCommand(window, LOWORD(wParam)); return 0;
    case WM_NCRBUTTONDOWN: openContextMenu(window); return 0;
    case WM_CONTEXTMENU: return onContextMenu(window, wParam, lParam);
    case WM_TRAY_CALLBACK: onTrayCallback(window, lParam); return 0;
    case WM_GETOBJECT: return answerGetObject(window, wParam, lParam, clockFaceName);  // the time, not the title
    case MM_MCINOTIFY: onMciNotify(window, wParam, lParam); return 0;
    case WM_SEQUENCER_OPENED: onSequencerOpened(window, wParam, lParam); return 0;
    case WM_QUERYENDSESSION: return onQueryEndSession();
    case WM_ENDSESSION: return onEndSession(window, wParam != FALSE);
    case WM_ACTIVATEAPP: onActivateApp(window, wParam != FALSE); return 0;
    case WM_CLOSE: return onClose(window);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage) return onTaskbarCreated(window);
    if (isAppBarNotice(message)) {
        onAppBarNotice(window, wParam);
        return 0;
    }
    if (isProgramEndedNotice(message)) {
        onProgramEnded(window);
        return 0;
    }
    if (showClockMessage != 0 && message == showClockMessage) {
        onShowRequest(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
