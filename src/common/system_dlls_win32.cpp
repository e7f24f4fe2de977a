// DLLs from the system folder only, and the winmm table filled from there.
#include "common/system_dlls_win32.h"

#include <commctrl.h>

#include <cwchar>

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

namespace {

HMODULE kernel32() { return GetModuleHandleW(L"kernel32.dll"); }

// Stand-ins: the first call loads winmm, then hands the call on.
BOOL WINAPI firstSndPlaySound(LPCWSTR path, UINT flags) {
    loadWinmm();
    return winmmCalls.sndPlaySound(path, flags);
}
MCIERROR WINAPI firstMciSendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    loadWinmm();
    return winmmCalls.mciSendCommand(device, message, flags, parameters);
}
UINT WINAPI firstWaveOutGetNumDevs() {
    loadWinmm();
    return winmmCalls.waveOutGetNumDevs();
}
UINT WINAPI firstMidiOutGetNumDevs() {
    loadWinmm();
    return winmmCalls.midiOutGetNumDevs();
}
DWORD WINAPI firstTimeGetTime() {
    loadWinmm();
    return winmmCalls.timeGetTime();
}

// Without winmm: silent, as with no sound device.
BOOL WINAPI silentSndPlaySound(LPCWSTR, UINT) { return FALSE; }
MCIERROR WINAPI silentMciSendCommand(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR) { return MCIERR_DEVICE_NOT_INSTALLED; }
UINT WINAPI noDevices() { return 0; }
DWORD WINAPI tickCount() { return GetTickCount(); }

// One entry: its stand-in, its name in winmm and what it falls back to.
template <typename Function>
void fill(Function& entry, Function standIn, HMODULE winmm, const char* name, Function fallback) {
    if (entry != standIn) return;  // a test's recorder stays
    const Function found = systemFunction<Function>(winmm, name);
    entry = found ? found : fallback;
}

}  // namespace

const WinmmCalls winmmCallsDefaults = {firstSndPlaySound, firstMciSendCommand, firstWaveOutGetNumDevs,
                                       firstMidiOutGetNumDevs, firstTimeGetTime};
WinmmCalls winmmCalls = winmmCallsDefaults;

void limitDllSearchToSystem() {
    const auto setDefault = systemFunction<BOOL(WINAPI*)(DWORD)>(kernel32(), "SetDefaultDllDirectories");
    if (!setDefault) return;  // an older system: loadSystemLibrary still names the full path
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE loadSystemLibrary(const wchar_t* name) {
    // The search flags came with AddDllDirectory (Vista and 7 with KB2533623).
    HMODULE kernel = kernel32();
    if (kernel && GetProcAddress(kernel, "AddDllDirectory"))
        return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Else the full path; the altered search looks for the DLL's own
    // dependencies beside it, in the system folder.
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    const size_t nameLength = std::wcslen(name);
    if (length == 0 || length + 1 + nameLength >= MAX_PATH) return nullptr;
    path[length] = L'\\';
    std::wmemcpy(path + length + 1, name, nameLength + 1);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

bool loadWinmm() {
    // Loaded once and kept for the whole run: a sound may still play at the end.
    static bool tried = false;
    static HMODULE winmm = nullptr;
    if (!tried) {
        tried = true;
        winmm = loadSystemLibrary(L"winmm.dll");
    }
    fillWinmmCalls(winmm);
    return winmm != nullptr;
}

HMODULE loadCommonControls() {
    static bool tried = false;
    static HMODULE controls = nullptr;
    if (tried) return controls;
    tried = true;
    // By its name alone, from the system folder: the manifest's redirection to version 6
    // comes before any search, where a full path would bypass it.
    HMODULE kernel = kernel32();
    controls = kernel && GetProcAddress(kernel, "AddDllDirectory")
                   ? LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)
                   : LoadLibraryW(L"comctl32.dll");
    const auto init = systemFunction<BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*)>(controls, "InitCommonControlsEx");
    if (init) {
        // The dialogs' trackbars and up-down controls need their classes.
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
        init(&classes);
    }
    return controls;
}

void fillWinmmCalls(HMODULE winmm) {
    WinmmCalls& c = winmmCalls;
    const WinmmCalls& d = winmmCallsDefaults;
    fill(c.sndPlaySound, d.sndPlaySound, winmm, "sndPlaySoundW", silentSndPlaySound);
    fill(c.mciSendCommand, d.mciSendCommand, winmm, "mciSendCommandW", silentMciSendCommand);
    fill(c.waveOutGetNumDevs, d.waveOutGetNumDevs, winmm, "waveOutGetNumDevs", noDevices);
    fill(c.midiOutGetNumDevs, d.midiOutGetNumDevs, winmm, "midiOutGetNumDevs", noDevices);
    fill(c.timeGetTime, d.timeGetTime, winmm, "timeGetTime", tickCount);
}
