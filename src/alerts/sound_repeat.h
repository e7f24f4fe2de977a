// An alert's sound that goes on until it is answered or its time is up, and
// what a file's first bytes say about whether it can be played at all.
#pragma once
#include <cstddef>
#include <cstdint>

#include "alerts/sound.h"

// The sound of the alert that repeats now. Starts cleared; any stop of the
// player clears it, and a new alert's sound takes its place.
struct SoundRepeat {
    bool active;
    uint32_t alert;      // the alert's number (never 0), so that only its own popup's OK answers it
    uint32_t startedAt;  // timeGetTime when the sound began
    uint32_t lengthMs;   // how long it may go on unanswered
};

// REPEAT's minutes as the time a sound may go on: 0 (play once) for 0 and
// below, at most RepeatMaxMinutes.
uint32_t repeatLengthMs(int32_t repeatMinutes);

// How long `repeat` still goes on at `timeNow`; 0 when it does not repeat
// or its time is up. The millisecond counter's wrap does no harm.
uint32_t repeatLeftMs(const SoundRepeat& repeat, uint32_t timeNow);

// How many first bytes of a file soundFileIs looks at.
enum { SoundHeaderSize = 12 };

// Whether the first `size` bytes of a file are those of a `kind` file: a
// RIFF WAVE file, or a standard MIDI file ("MThd"; a RIFF RMID file also
// plays on the sequencer). A looped sound that cannot be played would be
// the platform's default sound without end, so only such files loop.
bool soundFileIs(SoundKind kind, const unsigned char* head, size_t size);
