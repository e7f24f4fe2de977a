// Mirvane.exe's entry: one instance at a time, the clock window, the message loop.
#include <windows.h>

#include "app/clock_window_win32.h"
#include "common/system_dlls_win32.h"
#include "desktop/dpi_win32.h"

namespace {
// Kernel object names are UTF-16 whichever call names them: the same mutex
// as ever.
const wchar_t InstanceMutexName[] = L"Mutex_Mirvane";

// A start that gives way to a running clock shows nothing itself; it asks
// that clock to show itself, and lets it take the foreground this start was
// given, so that starting the program again brings a hidden clock back.
int giveWayToRunningClock() {
    HWND running = FindWindowW(ClockWindowClass, nullptr);
    if (!running) return 0;
    DWORD processId = 0;
    GetWindowThreadProcessId(running, &processId);
    if (processId) AllowSetForegroundWindow(processId);
    const UINT showClock = RegisterWindowMessageW(ShowClockMessageName);
    if (showClock) PostMessageW(running, showClock, 0, 0);
    return 0;
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
    // Before anything else is loaded: no DLL from the program's folder.
    limitDllSearchToSystem();
    HANDLE running = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, InstanceMutexName);
    if (running) {
        CloseHandle(running);
        return giveWayToRunningClock();
    }
    HANDLE instanceMutex = CreateMutexW(nullptr, FALSE, InstanceMutexName);
    const DWORD mutexError = GetLastError();
    // Two starts at the same moment can both miss the other's mutex above;
    // the one whose create found it already there gives way. A mutex that
    // exists but may not be opened belongs to an instance running with other
    // rights: it writes the same files, so this start gives way too.
    if (instanceMutex && mutexError == ERROR_ALREADY_EXISTS) {
        CloseHandle(instanceMutex);
        return giveWayToRunningClock();
    }
    if (!instanceMutex && mutexError == ERROR_ACCESS_DENIED) return giveWayToRunningClock();

    // Before any window: a window keeps the awareness it was made with.
    requestDpiAwareness();

    int exitCode = 0;
    if (previousInstance == nullptr && !registerClockWindowClass(instance)) {
        // No window can be made: end silently.
    } else if (HWND window = createClockWindow(instance)) {
        showClockWindowAtStart(window, showCommand);
        MSG msg;
        BOOL got;
        while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) dispatchClockMessage(msg);
        if (got == 0) exitCode = static_cast<int>(msg.wParam);
    }
    // Without a window there is nothing to wait for: the mutex is given back
    // at once, so that the next start is not turned away by a process that
    // shows nothing.

    if (instanceMutex) {
        ReleaseMutex(instanceMutex);
        CloseHandle(instanceMutex);
    }
    return exitCode;
}
