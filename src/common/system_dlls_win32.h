// DLLs taken from the system folder only, and the winmm calls of the program.
// Windows looks for a DLL that is not one of its known DLLs in the program's
// own folder first, so a winmm.dll left beside the clock would run in it: the
// exe does not import winmm, and loads it here by its system path.
#pragma once
#include <windows.h>
#include <mmsystem.h>

// From here on, the DLLs the process loads come from the system folder only
// (never the program's folder or the current one), where the system can be
// told so (SetDefaultDllDirectories, looked up at run time).
void limitDllSearchToSystem();

// `name` (for instance L"winmm.dll") loaded from the system folder, its own
// dependencies too; null when it cannot be.
HMODULE loadSystemLibrary(const wchar_t* name);

// The function `name` of a loaded DLL as a pointer of type Function; null
// when the DLL is null or lacks it.
template <typename Function>
Function systemFunction(HMODULE module, const char* name) {
    FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// The winmm functions the program calls, all through this table. Each entry
// starts as a stand-in that loads winmm from the system folder on first use
// and puts the real function in every entry still holding its stand-in. When
// winmm cannot be loaded (or lacks a function) the entry stays silent: no
// devices, nothing played, and the time from GetTickCount (same unit, same
// wrap). A test may put recorders in entries and must put back
// `winmmCallsDefaults` (or what it saved) afterwards. The text calls are the
// wide ones: sndPlaySoundW, and mciSendCommandW, which reads its open record
// as MCI_OPEN_PARMSW.
struct WinmmCalls {
    BOOL(WINAPI* sndPlaySound)(LPCWSTR path, UINT flags);
    MCIERROR(WINAPI* mciSendCommand)(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);
    UINT(WINAPI* waveOutGetNumDevs)();
    UINT(WINAPI* midiOutGetNumDevs)();
    DWORD(WINAPI* timeGetTime)();
};
extern WinmmCalls winmmCalls;
extern const WinmmCalls winmmCallsDefaults;

// Loads winmm now (the program does so at start, once its window is shown), so that
// nothing is loaded later from inside a message handler. Returns whether the
// real winmm is in use.
bool loadWinmm();

// loadWinmm's second half: every entry still holding its stand-in gets
// `winmm`'s function, or the silent one when `winmm` is null or lacks it.
void fillWinmmCalls(HMODULE winmm);

// The common controls (comctl32, the side-by-side version 6 the manifest asks for), loaded once
// and kept, with the classes of the dialogs' controls registered (ICC_WIN95_CLASSES). The exe does
// not import comctl32, whose loading (its classes, the theme) would take a good part of a start:
// the clock loads it once its face is shown, and whatever makes a dialog or a sheet asks here
// first. Null when it cannot be loaded.
HMODULE loadCommonControls();
