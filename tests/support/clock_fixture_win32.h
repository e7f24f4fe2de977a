// A real clock window for the dialogs' tests: its data files go to a folder
// of the test's own and its tray calls to nowhere.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "common/text_win32.h"
#include "support/recovery_files_win32.h"

namespace testsupport {

inline char* clockDataFolder() {
    static char folder[MAX_PATH];
    return folder;
}

inline DWORD WINAPI clockModulePath(HMODULE, LPWSTR path, DWORD size) {
    std::string p = std::string(clockDataFolder()) + "Mirvane.exe";
    return static_cast<DWORD>(cp932ToWide(p.c_str(), p.size() + 1, path, size));
}

inline BOOL WINAPI noTray(DWORD, PNOTIFYICONDATAW) { return TRUE; }

class TestClock {
public:
    // Makes the clock window with its files in %TEMP%\<folderName>\.
    HWND open(const char* folderName) {
        static bool ready = false;
        if (!ready) {
            INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
            InitCommonControlsEx(&controls);
            registerClockWindowClass(GetModuleHandleA(nullptr));
            ready = true;
        }
        GetTempPathA(MAX_PATH, clockDataFolder());
        lstrcatA(clockDataFolder(), folderName);
        lstrcatA(clockDataFolder(), "\\");
        CreateDirectoryA(clockDataFolder(), nullptr);
        removeFiles();
        clockShell = {noTray, clockModulePath};
        window_ = createClockWindow(GetModuleHandleA(nullptr));
        return window_;
    }
    // Closes the window (which saves the settings) and removes its files.
    void close() {
        if (window_ && IsWindow(window_)) SendMessageA(window_, WM_CLOSE, 0, 0);
        window_ = nullptr;
        // The close posts WM_QUIT to this thread; left there it would end the next modal loop.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        clockShell = clockShellDefaults;
        removeFiles();
        RemoveDirectoryA(clockDataFolder());
    }
    HWND window() const { return window_; }

private:
    static void removeFiles() {
        DeleteFileA((std::string(clockDataFolder()) + "mirvane.ini").c_str());
        DeleteFileA((std::string(clockDataFolder()) + "alarm.dat").c_str());
        removeRecoveryFiles(clockDataFolder());
    }
    HWND window_ = nullptr;
};

}  // namespace testsupport
