// Times an exe's start to its first shown window: starts it N times from a
// folder, polls for a visible top-level window of the new process, closes it
// with WM_CLOSE and waits for it to end. Prints each time and the median.
//   startup_timer.exe <exe path> [runs]
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK findShown(HWND w, LPARAM p) {
    Search* s = reinterpret_cast<Search*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->processId && IsWindowVisible(w)) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

double seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
    // The arguments in UTF-16, as the platform holds them: the exe's path
    // may name any folder, whatever the system's code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) {
        std::fprintf(stderr, "usage: startup_timer <exe> [runs]\n");
        return 2;
    }
    int runs = argc > 2 ? static_cast<int>(std::wcstol(argv[2], nullptr, 10)) : 10;
    if (runs < 1) runs = 1;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> shownAfter, closedAfter;
    for (int i = 0; i < runs; ++i) {
        // CreateProcessW may write into its command line.
        std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        LARGE_INTEGER t0, t1, t2;
        QueryPerformanceCounter(&t0);
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            std::fprintf(stderr, "cannot start %ls\n", argv[1]);
            return 1;
        }
        Search s{pi.dwProcessId, nullptr};
        while (!s.found && WaitForSingleObject(pi.hProcess, 1) == WAIT_TIMEOUT)
            EnumWindows(findShown, reinterpret_cast<LPARAM>(&s));
        QueryPerformanceCounter(&t1);
        if (!s.found) {
            std::fprintf(stderr, "run %d: the process ended without a shown window\n", i + 1);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            return 1;
        }
        PostMessageW(s.found, WM_CLOSE, 0, 0);
        WaitForSingleObject(pi.hProcess, 30000);
        QueryPerformanceCounter(&t2);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        shownAfter.push_back(seconds(t0, t1, frequency));
        closedAfter.push_back(seconds(t1, t2, frequency));
        std::printf("run %2d: shown after %.3f s, ended %.3f s after WM_CLOSE\n", i + 1, shownAfter.back(),
                    closedAfter.back());
    }
    std::sort(shownAfter.begin(), shownAfter.end());
    std::sort(closedAfter.begin(), closedAfter.end());
    std::printf("start-up to the first shown window: median %.3f s, best %.3f s, worst %.3f s (%d runs)\n",
                shownAfter[shownAfter.size() / 2], shownAfter.front(), shownAfter.back(), runs);
    std::printf("close to process end: median %.3f s\n", closedAfter[closedAfter.size() / 2]);
    return 0;
}
