// Times an exe's start to its first shown window: starts it N times from a
// folder, polls for a visible top-level window of the new process, closes it
// with WM_CLOSE and waits for it to end. Prints each time and the median.
//   startup_timer.exe <exe path> [runs]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_timer <exe> [runs]\n");
        return 2;
    }
    int runs = argc > 2 ? std::atoi(argv[2]) : 10;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> shownAfter, closedAfter;
    for (int i = 0; i < runs; ++i) {
        char command[MAX_PATH + 4];
        std::snprintf(command, sizeof command, "\"%s\"", argv[1]);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        LARGE_INTEGER t0, t1, t2;
        QueryPerformanceCounter(&t0);
        if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            std::fprintf(stderr, "cannot start %s\n", argv[1]);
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
        PostMessageA(s.found, WM_CLOSE, 0, 0);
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
