// The sound player: one sound at a time, stopped before anything new starts.
#include "alerts/sound_win32.h"

#include "alerts/sound.h"
#include "common/cp932.h"

uint16_t midiDeviceId = 0;

namespace {

// The sequencer `midiDeviceId` names is open (between a successful open and
// the next stop).
bool sequencerOpen = false;

void playMidi(HWND window, const char* path) {
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = "sequencer";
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
    if (kind == SoundKind::Wave && waveDevices != 0)
        winmmCalls.sndPlaySound(file, SND_ASYNC);
    else if (kind == SoundKind::Midi && midiDevices != 0)
        playMidi(window, file);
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
