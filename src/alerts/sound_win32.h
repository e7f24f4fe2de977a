// Playing and stopping the alarm, chime and quick-alarm sounds through winmm.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

// The player calls winmm through winmmCalls (common/system_dlls_win32.h),
// where a test may put recorders: the order of the MCI commands is the
// behaviour.
#include "common/system_dlls_win32.h"

// The sequencer opened last. Set by every successful open and never cleared,
// so a later stop goes to a device that may already be closed, where it does
// nothing.
extern uint16_t midiDeviceId;

// Stops whatever plays, then starts `path` asynchronously: ".wav" on the
// waveform player when there is a wave device, ".mid" on the MCI sequencer
// when there is a MIDI device, with MM_MCINOTIFY to `window` at its end.
// Anything else only stops.
void play(HWND window, const char* path, uint32_t waveDevices, uint32_t midiDevices);

// Stops and closes the sequencer (when there is a MIDI device), then the
// waveform sound (when there is a wave device).
void stop(uint32_t waveDevices, uint32_t midiDevices);

// Whether an MM_MCINOTIFY (its wParam and lParam) tells of the end of the
// piece playing now: played through or failed, from the sequencer open now.
// A stop aborts a piece, and the notice of that comes later, when another
// sound may already be playing; such a notice, or one from a device closed
// since, must not stop the new sound.
bool endsCurrentPiece(WPARAM code, LPARAM device);
