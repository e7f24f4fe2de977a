// The soak run's watcher, beside a running Mirvane.exe: presses OK on each
// alarm popup a few seconds after it opened, and once a minute prints how
// many windows the clock shows and the GUI objects its process holds.
//   soak_watch MINUTES
// Each sample line: "sample <second> windows <n> popups <n> closed <n> gdi <n> user <n>"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

const DWORD PopupShownMs = 3000;

struct Windows {
    DWORD processId;
    HWND clock;
    int shown;                  // visible top-level windows of the process
    std::vector<HWND> popups;   // of them, the dialogs the clock owns
};

BOOL CALLBACK collect(HWND w, LPARAM p) {
    Windows* o = reinterpret_cast<Windows*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid != o->processId || !IsWindowVisible(w)) return TRUE;
    ++o->shown;
    wchar_t cls[16] = L"";
    GetClassNameW(w, cls, 16);
    if (GetWindow(w, GW_OWNER) == o->clock && lstrcmpW(cls, L"#32770") == 0) o->popups.push_back(w);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? atoi(argv[1]) : 30;
    HWND clock = nullptr;
    for (int i = 0; i < 200 && !clock; ++i) {
        clock = FindWindowW(L"ZANDOREVIK", L"MIRVANE");
        if (!clock) Sleep(100);
    }
    if (!clock) {
        fprintf(stderr, "no clock window\n");
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(clock, &processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);

    std::map<HWND, DWORD> firstSeen;
    long closed = 0;
    const DWORD start = GetTickCount();
    DWORD nextSample = start;
    for (;;) {
        const DWORD now = GetTickCount();
        Windows seen{processId, clock, 0, {}};
        EnumWindows(collect, reinterpret_cast<LPARAM>(&seen));
        for (HWND popup : seen.popups) {
            auto at = firstSeen.emplace(popup, now).first;
            if (now - at->second >= PopupShownMs) {
                SendMessageTimeoutW(GetDlgItem(popup, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr);
                firstSeen.erase(at);
                ++closed;
            }
        }
        if (now - nextSample < 0x80000000u) {
            DWORD gdi = process ? GetGuiResources(process, GR_GDIOBJECTS) : 0;
            DWORD user = process ? GetGuiResources(process, GR_USEROBJECTS) : 0;
            printf("sample %lu windows %d popups %zu closed %ld gdi %lu user %lu\n", (now - start) / 1000,
                   seen.shown, seen.popups.size(), closed, gdi, user);
            fflush(stdout);
            nextSample += 60000;
            if ((now - start) / 60000 >= static_cast<DWORD>(minutes)) break;
        }
        if (!IsWindow(clock)) break;
        Sleep(250);
    }
    if (process) CloseHandle(process);
    return 0;
}
