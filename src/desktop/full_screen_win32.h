// The clock out of the topmost band while another program is in full screen:
// the shell's application-bar notice, the foreground window read against the
// clock's monitor, and the one decision of the clock's z-order band; and the
// look at every window that the quiet chime asks for.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>

// The registered message that the shell's application-bar notices come as.
extern const wchar_t AppBarNoticeName[];

// The shell's application-bar call. The program leaves it as it is; an
// in-process test may record it, and must put the default back.
struct AppBarCalls {
    UINT_PTR(WINAPI* appBarMessage)(DWORD message, PAPPBARDATA data);
};
extern AppBarCalls appBarCalls;
extern const AppBarCalls appBarCallsDefaults;

// What the watch asks of the clock: whether it is set to be on top (TOP, read
// at each decision, since a settings change may turn it), and to raise its
// own popups back into the topmost band after the clock left it (a window
// leaving the band takes its own windows with it).
struct FullScreenClient {
    int32_t (*top)();
    void (*raiseOwnPopups)();
};

// At the clock window's creation: registers it with the shell for the
// full-screen notice and, once the message loop runs, looks at the window in
// front (a program may be in full screen already). `client` stays in use
// until the next watch.
void watchFullScreen(HWND window, const FullScreenClient& client);
// After the shell has restarted: it has forgotten the registration.
void rewatchFullScreen(HWND window);
// In the close sequence.
void unwatchFullScreen(HWND window);

bool isAppBarNotice(UINT message);
void onAppBarNotice(HWND window, WPARAM notice);

// While a full-screen window of another program is ahead (the clock out of
// the topmost band for it), the clock waits on that window's process: a
// thread of the system's pool posts
// this registered message to the clock window when the process ends, so that
// the loops of the menu, the sheets and the message boxes deliver it too, and
// the clock looks at the window in front again.
extern const wchar_t ProgramEndedNoticeName[];
bool isProgramEndedNotice(UINT message);
void onProgramEnded(HWND window);
// At each minute change, which wakes the clock anyway: while a full-screen
// window is ahead it looks again, for one that closed or left full screen
// while its program runs on, or a program it could not wait on.
void lookAgainAtMinuteChange(HWND window);

// The calls of that wait. The program leaves them as they are; an in-process
// test may record them or make one fail, and must put the defaults back.
struct ProgramWaitCalls {
    HANDLE(WINAPI* openProcess)(DWORD access, BOOL inherit, DWORD processId);
    BOOL(WINAPI* registerWait)(PHANDLE wait, HANDLE object, WAITORTIMERCALLBACK callback, PVOID context,
                               ULONG ms, ULONG flags);
    BOOL(WINAPI* unregisterWait)(HANDLE wait, HANDLE completionEvent);
    BOOL(WINAPI* closeHandle)(HANDLE object);
};
extern ProgramWaitCalls programWaitCalls;
extern const ProgramWaitCalls programWaitCallsDefaults;

// The clock's program has come to the foreground or lost it: a loss looks at
// the window in front now and once more a moment later (a timer of its own).
void onActivateApp(HWND window, bool active);
// The timer of that second look; false for any other timer.
enum { FullScreenLookTimerId = 2 };
bool onFullScreenLookTimer(HWND window, WPARAM timer);

// The clock's band for TOP and a full-screen window ahead, at start-up and at
// every re-layout: the only place that makes the clock topmost. `flags` go
// with the z-order change (SWP_NOACTIVATE for a re-layout that must not
// activate the clock).
void applyClockBand(HWND window, UINT flags = 0);
// The z-order flags of a move or resize of the clock: while it stands aside it
// keeps its place behind the full-screen window.
UINT clockMoveFlags();
// Whether the clock stands out of the topmost band for a full-screen window.
bool clockSteppedAside();

// Whether a window of another program fills the monitor it lies on, any
// monitor, in front or not (slides on a projector while the presenter's
// notes are in front), by the rule of programFillsMonitor. Looked at when
// asked only, whatever TOP is.
bool otherWindowFillsAMonitor();
