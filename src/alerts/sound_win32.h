// Playing and stopping the alarm, chime and quick-alarm sounds through winmm.
#pragma once
#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

#include "alerts/sound_repeat.h"

// The player calls winmm through winmmCalls (common/system_dlls_win32.h),
// where a test may put recorders: the order of the MCI commands is the
// behaviour.
#include "common/system_dlls_win32.h"

// The sequencer opened last. Set by every successful open and never cleared,
// so a later stop goes to a device that may already be closed, where it does
// nothing.
extern uint16_t midiDeviceId;

// The alert's sound that repeats now, if any (alerts/sound_repeat.h).
extern SoundRepeat soundRepeat;

// Stops whatever plays, then starts `path` asynchronously: ".wav" on the
// waveform player when there is a wave device, ".mid" on the MCI sequencer
// when there is a MIDI device, with MM_MCINOTIFY to `window` at its end.
// Anything else only stops. The sequencer opens on a thread of its own (its
// open may take seconds) and posts WM_SEQUENCER_OPENED to `window`, which
// hands it to onSequencerOpened; without a window no MIDI file plays.
// With `repeatMs` above 0 the sound goes on until it is stopped, `repeatMs`
// at most from `timeNow` (the tick ends it), when the file is a wave or MIDI
// file; one that is not plays as with 0 (a wave path gives the platform's
// default sound, once). Returns the alert number of the repeating sound, 0
// when it plays once.
uint32_t play(HWND window, const char* path, uint32_t waveDevices, uint32_t midiDevices, uint32_t repeatMs = 0,
              uint32_t timeNow = 0);

// Stops and closes the sequencer (when there is a MIDI device), then the
// waveform sound (when there is a wave device). Ends a repeat, and a
// sequencer still opening is closed as soon as it has opened.
void stop(uint32_t waveDevices, uint32_t midiDevices);

// The OK of the popup of alert `alert` (0: an alert whose sound plays once):
// stops the sound when it is that alert's and repeats now. A sound played
// once, or another alert's, plays on.
void answerRepeat(uint32_t alert, uint32_t waveDevices, uint32_t midiDevices);

// WM_SEQUENCER_OPENED: plays the piece just opened from its start, with
// MM_MCINOTIFY to `window`; closes it when a stop or another sound came
// meanwhile.
void onSequencerOpened(HWND window, WPARAM opening, LPARAM device);

// Whether an MM_MCINOTIFY (its wParam and lParam) tells of the end of the
// piece playing now: played through or failed, from the sequencer open now.
// A stop aborts a piece, and the notice of that comes later, when another
// sound may already be playing; such a notice, or one from a device closed
// since, must not stop the new sound.
bool endsCurrentPiece(WPARAM code, LPARAM device);

// After endsCurrentPiece: a piece played through whose alert repeats starts
// again from its beginning, with MM_MCINOTIFY to `window`. False when it
// does not repeat (the caller stops it).
bool playPieceAgain(HWND window, WPARAM code);
