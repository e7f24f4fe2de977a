// The clock out of the topmost band while another program is in full screen,
// driven by the shell's application-bar notice (ABN_FULLSCREENAPP), by the
// clock's own program losing the foreground, by the end of the full-screen
// program and by the minute change; nothing is polled.
#include "desktop/full_screen_win32.h"

#include "desktop/full_screen.h"

const wchar_t AppBarNoticeName[] = L"Mirvane.AppBarNotice";
const AppBarCalls appBarCallsDefaults = {SHAppBarMessage};
AppBarCalls appBarCalls = appBarCallsDefaults;

const wchar_t ProgramEndedNoticeName[] = L"Mirvane.FullScreenProgramEnded";
const ProgramWaitCalls programWaitCallsDefaults = {OpenProcess, RegisterWaitForSingleObject, UnregisterWaitEx,
                                                   CloseHandle};
ProgramWaitCalls programWaitCalls = programWaitCallsDefaults;

static_assert(sizeof(APPBARDATA) == 36, "the 32-bit application-bar record");

namespace {

struct FullScreenWatch {
    UINT noticeMessage;
    UINT endedMessage;
    bool ahead;       // a full-screen window of another program is in front
    HWND fullScreen;  // that window
};
FullScreenWatch watch;

// The wait on the process of that window; all empty when there is none.
struct ProgramWait {
    DWORD processId;
    HANDLE process;
    HANDLE wait;
};
ProgramWait programWait;

// Not cleared by unwatchFullScreen: the band is still decided after the close.
FullScreenClient client;

// TOP as the clock has it now; off until a client tells.
int32_t clockTop() { return client.top ? client.top() : 0; }

const UINT KeepPlace = SWP_NOMOVE | SWP_NOSIZE;
// How long after losing the foreground the clock looks at the window in front again.
const UINT SecondLookMs = 400;

void registerAppBar(HWND window) {
    // A bar that never asks for a place takes none of the screen; it is there
    // for the notice alone.
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    bar.hWnd = window;
    bar.uCallbackMessage = watch.noticeMessage;
    appBarCalls.appBarMessage(ABM_NEW, &bar);
}

ForegroundFacts readWindow(HWND w) {
    ForegroundFacts f = {};
    if (!w || !IsWindow(w)) return f;
    f.exists = true;
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    f.ownProcess = process == GetCurrentProcessId();
    f.visible = IsWindowVisible(w) != FALSE;
    f.style = static_cast<uint32_t>(GetWindowLongPtrW(w, GWL_STYLE));
    f.exStyle = static_cast<uint32_t>(GetWindowLongPtrW(w, GWL_EXSTYLE));
    if (GetClassNameW(w, f.className, sizeof f.className / sizeof f.className[0]) <= 0) f.className[0] = L'\0';
    RECT r;
    if (GetWindowRect(w, &r)) f.rect = ScreenRect{r.left, r.top, r.right, r.bottom};
    return f;
}

// The monitor `window` lies on (the nearest when it lies on none).
ScreenRect monitorOf(HWND window) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return ScreenRect{0, 0, 0, 0};
    const RECT& m = info.rcMonitor;
    return ScreenRect{m.left, m.top, m.right, m.bottom};
}

BOOL CALLBACK findFullScreen(HWND w, LPARAM found) {
    // Most top-level windows are hidden ones (input methods, messages, the
    // programs' own helpers): passed over at the cost of one call each, which
    // under Wine is a request to its server.
    if (!IsWindowVisible(w) || !programFillsMonitor(readWindow(w), monitorOf(w))) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool topmostNow(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

void stepAside(HWND window) {
    // Placed just behind a full-screen window that is not topmost itself,
    // which takes the clock out of the band in the same step; out of the band
    // at its top otherwise (under a topmost one). Raising the clock first and
    // lowering it after would show it over the full-screen window for a
    // moment, and under Wine for good.
    HWND full = watch.fullScreen;
    const bool behind = full && IsWindow(full) && !(GetWindowLongPtrW(full, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(window, behind ? full : HWND_NOTOPMOST, 0, 0, 0, 0, KeepPlace | SWP_NOACTIVATE);
    // The popups are the clock's own windows, and a window leaving the band
    // takes its own windows with it; an alarm still comes on top.
    if (client.raiseOwnPopups) client.raiseOwnPopups();
}

void carryOut(HWND window, BandStep step, UINT flags = 0) {
    switch (step) {
    case BandStep::None: break;
    case BandStep::Topmost: SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, KeepPlace | flags); break;
    case BandStep::NotTopmost: SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, KeepPlace | flags); break;
    case BandStep::StepAside: stepAside(window); break;
    case BandStep::ComeBack: SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, KeepPlace | SWP_NOACTIVATE); break;
    }
}

// On a thread of the system's pool: nothing but a message to the clock's thread.
VOID CALLBACK programEnded(PVOID window, BOOLEAN) {
    PostMessageW(static_cast<HWND>(window), watch.endedMessage, 0, 0);
}

void stopWaiting() {
    ProgramWait& p = programWait;
    // INVALID_HANDLE_VALUE: back once a callback under way has finished, so
    // that none comes after and the process handle may go.
    if (p.wait) programWaitCalls.unregisterWait(p.wait, INVALID_HANDLE_VALUE);
    if (p.process) programWaitCalls.closeHandle(p.process);
    p = ProgramWait{};
}

// The wait follows the window the clock stands aside for. A process that
// cannot be opened (a program running with higher rights) is not waited on:
// the look at each minute change remains.
void waitForProgramOf(HWND window, HWND full) {
    DWORD id = 0;
    if (full) GetWindowThreadProcessId(full, &id);
    if (id != 0 && id == programWait.processId) return;
    stopWaiting();
    if (id == 0 || watch.endedMessage == 0) return;
    HANDLE process = programWaitCalls.openProcess(SYNCHRONIZE, FALSE, id);
    if (!process) return;
    HANDLE wait = nullptr;
    if (!programWaitCalls.registerWait(&wait, process, programEnded, window, INFINITE, WT_EXECUTEONLYONCE) ||
        !wait) {
        programWaitCalls.closeHandle(process);
        return;
    }
    programWait = ProgramWait{id, process, wait};
}

void lookAtForeground(HWND window) {
    HWND front = GetForegroundWindow();
    const ForegroundFacts facts = readWindow(front);
    watch.ahead = fullScreenAfterNotice(facts, readWindow(watch.fullScreen), monitorOf(window));
    if (!watch.ahead) watch.fullScreen = nullptr;
    else if (!facts.ownProcess) watch.fullScreen = front;
    waitForProgramOf(window, watch.ahead ? watch.fullScreen : nullptr);
    carryOut(window, bandAtNotice(clockTop(), watch.ahead, topmostNow(window)));
}

}  // namespace

void watchFullScreen(HWND window, const FullScreenClient& watcher) {
    client = watcher;
    stopWaiting();
    watch = FullScreenWatch{};
    watch.noticeMessage = RegisterWindowMessageW(AppBarNoticeName);
    if (watch.noticeMessage == 0) return;
    watch.endedMessage = RegisterWindowMessageW(ProgramEndedNoticeName);
    registerAppBar(window);
    // The shell tells only of changes: a program already in full screen is
    // looked at once the clock is shown.
    PostMessageW(window, watch.noticeMessage, ABN_FULLSCREENAPP, 0);
}

void rewatchFullScreen(HWND window) {
    if (watch.noticeMessage != 0) registerAppBar(window);
}

void unwatchFullScreen(HWND window) {
    if (watch.noticeMessage == 0) return;
    KillTimer(window, FullScreenLookTimerId);
    APPBARDATA bar = {};
    bar.cbSize = sizeof bar;
    bar.hWnd = window;
    appBarCalls.appBarMessage(ABM_REMOVE, &bar);
    stopWaiting();
    watch = FullScreenWatch{};
}

bool isAppBarNotice(UINT message) { return watch.noticeMessage != 0 && message == watch.noticeMessage; }

bool isProgramEndedNotice(UINT message) { return watch.endedMessage != 0 && message == watch.endedMessage; }

void onProgramEnded(HWND window) {
    // A message posted before the wait was given up may come late: the look
    // finds what is in front now and waits on it again if need be.
    stopWaiting();
    if (watch.noticeMessage != 0) lookAtForeground(window);
}

void lookAgainAtMinuteChange(HWND window) {
    if (watch.noticeMessage != 0 && watch.ahead) lookAtForeground(window);
}

void onAppBarNotice(HWND window, WPARAM notice) {
    // The notice's own flag is not trusted: the shell sends it for every
    // monitor and for its own desktop; the window in front decides.
    if (notice == ABN_FULLSCREENAPP) lookAtForeground(window);
}

void onActivateApp(HWND window, bool active) {
    // Lost to another program's window, which may be in full screen. Before
    // start-up is over and after the close the clock watches nothing.
    if (active || watch.noticeMessage == 0) return;
    if (GetForegroundWindow()) lookAtForeground(window);
    // The program losing the foreground hears of it while the other is still
    // coming to the front: the window in front may not be known yet, or may
    // still be the one that goes. One more look a moment later, once.
    SetTimer(window, FullScreenLookTimerId, SecondLookMs, nullptr);
}

bool onFullScreenLookTimer(HWND window, WPARAM timer) {
    if (timer != FullScreenLookTimerId) return false;
    KillTimer(window, FullScreenLookTimerId);
    if (watch.noticeMessage != 0 && GetForegroundWindow()) lookAtForeground(window);
    return true;
}

void applyClockBand(HWND window, UINT flags) {
    carryOut(window, bandAtLayout(clockTop(), watch.ahead, topmostNow(window)), flags);
}

UINT clockMoveFlags() { return clockSteppedAside() ? SWP_NOZORDER | SWP_NOACTIVATE : 0; }

bool clockSteppedAside() { return steppedAside(clockTop(), watch.ahead); }

bool otherWindowFillsAMonitor() {
    bool found = false;
    EnumWindows(findFullScreen, reinterpret_cast<LPARAM>(&found));
    return found;
}
