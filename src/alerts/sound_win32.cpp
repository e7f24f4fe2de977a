// The sound player: one sound at a time, stopped before anything new starts.
#include "alerts/sound_win32.h"

#include "alerts/sound.h"
#include "common/cp932.h"
#include "common/text_win32.h"

uint16_t midiDeviceId = 0;

namespace {

// The sequencer `midiDeviceId` names is open (between a successful open and
// the next stop).
bool sequencerOpen = false;

void playMidi(HWND window, const wchar_t* path) {
    MCI_OPEN_PARMSW open = {};
    open.lpstrDeviceType = L"sequencer";
    open.lpstrElementName = path;
    if (winmmCalls.mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                                  reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return;  // unplayable or missing: silent, and the old id stays
    midiDeviceId = static_cast<uint16_t>(open.wDeviceID);
    sequencerOpen = true;

    MCI_PLAY_PARMS playFrom = {};
    playFrom.dwCallback = reinterpret_cast<DWORD_PTR>(window);
    playFrom.dwFrom = 0;
    winmmCalls.mciSendCommand(midiDeviceId, MCI_PLAY, MCI_NOTIFY | MCI_FROM,
                              reinterpret_cast<DWORD_PTR>(&playFrom));
}

}  // namespace

void play(HWND window, const char* path, uint32_t waveDevices, uint32_t midiDevices) {
    // The path may come from a file field without a terminator: the platform
    // only ever sees a terminated copy of at most one field's width.
    char file[SoundPathCapacity];
    copyField(file, sizeof file, path ? path : "", SoundPathCapacity);
    SoundKind kind = soundKindOf(file);
    stop(waveDevices, midiDevices);
    const bool wave = kind == SoundKind::Wave && waveDevices != 0, midi = kind == SoundKind::Midi && midiDevices != 0;
    if (!wave && !midi) return;
    // The stored path is code page 932 whatever the system's; the platform
    // takes it in UTF-16 (one unit for each character, and the terminator).
    const WideText<SoundPathCapacity> wide(file, sizeof file);
    // Where the file has a short (8.3) name the player gets that: Wine's
    // player opens a file through the system's code page, which may lack
    // a character of the name (表 on an English system).
    wchar_t shortName[MAX_PATH];
    const DWORD n = GetShortPathNameW(wide.text, shortName, MAX_PATH);
    const wchar_t* name = n > 0 && n < MAX_PATH ? shortName : wide.text;
    if (wave)
        winmmCalls.sndPlaySound(name, SND_ASYNC);
    else
        playMidi(window, name);
}

void stop(uint32_t waveDevices, uint32_t midiDevices) {
    if (midiDevices != 0) {
        MCI_GENERIC_PARMS generic = {};
        winmmCalls.mciSendCommand(midiDeviceId, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic));
        winmmCalls.mciSendCommand(midiDeviceId, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&generic));
        sequencerOpen = false;
    }
    if (waveDevices != 0) winmmCalls.sndPlaySound(nullptr, 0);
}

bool endsCurrentPiece(WPARAM code, LPARAM device) {
    return (code == MCI_NOTIFY_SUCCESSFUL || code == MCI_NOTIFY_FAILURE) && sequencerOpen &&
           static_cast<uint16_t>(device) == midiDeviceId;
}
