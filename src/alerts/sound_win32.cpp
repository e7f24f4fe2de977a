// The sound player: one sound at a time, stopped before anything new starts.
#include "alerts/sound_win32.h"

#include <cstdlib>
#include <cstring>

#include "alerts/sound.h"
#include "common/cp932.h"
#include "common/text_win32.h"
#include "res/resource.h"

uint16_t midiDeviceId = 0;
SoundRepeat soundRepeat = {};

namespace {

// The sequencer `midiDeviceId` names is open (between a successful open and
// the next stop).
bool sequencerOpen = false;

// Counts the sequencer's opens; every stop counts one too, so that an open
// that comes back after a stop or another sound is known to be stale.
uint32_t sequencerOpening = 0;

// The last alert number handed out; numbers go round past 0.
uint32_t lastAlert = 0;

// What the opening thread needs, its own copy: the thread frees it.
struct SequencerOpen {
    HWND window;
    uint32_t opening;
    wchar_t path[MAX_PATH];
};

void closeSequencer(MCIDEVICEID device) {
    MCI_GENERIC_PARMS generic = {};
    winmmCalls.mciSendCommand(device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic));
}

void playPieceFromStart(HWND window) {
    MCI_PLAY_PARMS playFrom = {};
    playFrom.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    playFrom.dwFrom = 0;
    winmmCalls.mciSendCommand(midiDeviceId, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&playFrom));
}

// The open waits for the sequencer (about 1.7 s on Windows 11), so it runs
// here, off the clock's thread, which goes on answering its windows.
DWORD WINAPI openSequencer(void* parameter) {
    SequencerOpen* request = static_cast<SequencerOpen*>(parameter);
    MCI_OPEN_PARMSW open = {};
    open.lpstrDeviceType = L"sequencer";
    open.lpstrElementName = request->path;
    const bool opened = winmmCalls.mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                                  reinterpret_cast<DWORD_PTR>(&open)) == 0;
    const LPARAM device = opened ? static_cast<LPARAM>(open.wDeviceID) : 0;
    // A window gone meanwhile takes no message: the device is closed here.
    if (!PostMessageW(request->window, WM_SEQUENCER_OPENED, request->opening, device) && opened)
        closeSequencer(open.wDeviceID);
    free(request);
    return 0;
}

void playMidi(HWND window, const wchar_t* path) {
    if (!window) return;  // nothing could take the open's result
    SequencerOpen* request = static_cast<SequencerOpen*>(calloc(1, sizeof(SequencerOpen)));
    if (!request) return;
    request->window = window;
    request->opening = ++sequencerOpening;
    wcsncpy(request->path, path, MAX_PATH - 1);
    HANDLE thread = CreateThread(nullptr, 0, openSequencer, request, 0, nullptr);
    if (thread) CloseHandle(thread);
    else openSequencer(request);  // no thread to be had: late rather than silent
}

// Whether the file opens and begins as a file of its kind: only such a
// file may loop.
bool playableFile(const wchar_t* name, SoundKind kind) {
    HANDLE file = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    unsigned char head[SoundHeaderSize];
    DWORD read = 0;
    const bool got = ReadFile(file, head, sizeof head, &read, nullptr) != FALSE;
    CloseHandle(file);
    return got && soundFileIs(kind, head, read);
}

uint32_t startRepeat(uint32_t repeatMs, uint32_t timeNow) {
    if (++lastAlert == 0) ++lastAlert;
    soundRepeat = SoundRepeat{true, lastAlert, timeNow, repeatMs};
    return lastAlert;
}

}  // namespace

uint32_t play(HWND window, const char* path, uint32_t waveDevices, uint32_t midiDevices, uint32_t repeatMs,
              uint32_t timeNow) {
    // The path may come from a file field without a terminator: the platform
    // only ever sees a terminated copy of at most one field's width.
    char file[SoundPathCapacity];
    copyField(file, sizeof file, path ? path : "", SoundPathCapacity);
    SoundKind kind = soundKindOf(file);
    stop(waveDevices, midiDevices);
    const bool wave = kind == SoundKind::Wave && waveDevices != 0, midi = kind == SoundKind::Midi && midiDevices != 0;
    if (!wave && !midi) return 0;
    // The stored path is code page 932 whatever the system's; the platform
    // takes it in UTF-16 (one unit for each character, and the terminator).
    const WideText<SoundPathCapacity> wide(file, sizeof file);
    // Where the file has a short (8.3) name the player gets that: Wine's
    // player opens a file through the system's code page, which may lack
    // a character of the name (表 on an English system).
    wchar_t shortName[MAX_PATH];
    const DWORD n = GetShortPathNameW(wide.text, shortName, MAX_PATH);
    const wchar_t* name = n > 0 && n < MAX_PATH ? shortName : wide.text;
    // Asynchronous calls report nothing: whether the file can loop is
    // known before it starts.
    const uint32_t alert = repeatMs != 0 && playableFile(name, kind) ? startRepeat(repeatMs, timeNow) : 0;
    if (wave)
        winmmCalls.sndPlaySound(name, alert ? SND_ASYNC | SND_LOOP : SND_ASYNC);
    else
        playMidi(window, name);
    return alert;
}

void stop(uint32_t waveDevices, uint32_t midiDevices) {
    soundRepeat = SoundRepeat{};
    ++sequencerOpening;
    if (midiDevices != 0) {
        MCI_GENERIC_PARMS generic = {};
        winmmCalls.mciSendCommand(midiDeviceId, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic));
        closeSequencer(midiDeviceId);
        sequencerOpen = false;
    }
    if (waveDevices != 0) winmmCalls.sndPlaySound(nullptr, 0);
}

void answerRepeat(uint32_t alert, uint32_t waveDevices, uint32_t midiDevices) {
    if (alert != 0 && soundRepeat.active && soundRepeat.alert == alert) stop(waveDevices, midiDevices);
}

void onSequencerOpened(HWND window, WPARAM opening, LPARAM device) {
    if (device == 0) {
        // Unplayable after all: silent, the old id stays, and nothing repeats.
        if (opening == sequencerOpening) soundRepeat = SoundRepeat{};
        return;
    }
    const MCIDEVICEID opened = static_cast<MCIDEVICEID>(device);
    if (opening != sequencerOpening) {
        closeSequencer(opened);
        return;
    }
    midiDeviceId = static_cast<uint16_t>(opened);
    sequencerOpen = true;
    playPieceFromStart(window);
}

bool endsCurrentPiece(WPARAM code, LPARAM device) {
    return (code == MCI_NOTIFY_SUCCESSFUL || code == MCI_NOTIFY_FAILURE) && sequencerOpen &&
           static_cast<uint16_t>(device) == midiDeviceId;
}

bool playPieceAgain(HWND window, WPARAM code) {
    if (code != MCI_NOTIFY_SUCCESSFUL || !soundRepeat.active || !sequencerOpen) return false;
    playPieceFromStart(window);
    return true;
}
