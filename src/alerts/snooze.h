// Snoozes chosen on alarm popups, decided without the platform: the list of
// those waiting, which is due, when the next is, and what becomes of those
// that fell due while the machine slept.
#pragma once
#include <cstddef>
#include <cstdint>

// The menu's choices, in the menu's order; their command numbers are in
// res/resource.h and their texts in snoozeMenuTexts.
enum { SnoozeChoiceCount = 3 };
struct SnoozeChoice {
    unsigned command;
    unsigned minutes;
};
extern const SnoozeChoice snoozeChoices[SnoozeChoiceCount];
// "5 分後にもう一度" and the others, code page 932.
extern const char* const snoozeMenuTexts[SnoozeChoiceCount];
// The minutes of a menu command; 0 for any other command.
unsigned snoozeMinutesOf(unsigned command);
// The first and shortest choice.
enum : unsigned { ShortestSnoozeMinutes = 5 };

// At most this many wait at once; a further one is refused.
enum { SnoozeCapacity = 16 };
// Alerts follow one another at least this far apart, so that a sound is not
// cut off by the next at once.
enum : uint32_t { AlertSpacingMs = 3000 };

// Room for one path field (260 bytes, possibly unterminated) and one message
// field (64 bytes, likewise), each with its terminator.
enum { SnoozeSoundRoom = 261, SnoozeMessageRoom = 65 };

// One snooze: what comes again, and when, on the timeGetTime counter.
struct Snooze {
    uint32_t since;   // the counter when it was chosen (or last put off)
    uint32_t waitMs;  // how long after `since` it is due
    char sound[SnoozeSoundRoom];
    char message[SnoozeMessageRoom];
};

// The waiting snoozes, in the order they were chosen. Kept in memory only:
// a restart forgets them.
struct SnoozeList {
    Snooze entries[SnoozeCapacity];
    int count;
};
extern SnoozeList waitingSnoozes;

inline bool snoozesFull(const SnoozeList& list) { return list.count >= SnoozeCapacity; }

// Adds a snooze due `minutes` after `timeNow`: the sound path and the message
// (fields of at most `soundSize` and `messageSize` bytes, terminated or not;
// null for none). False, with the list unchanged, when it is full.
bool addSnooze(SnoozeList& list, uint32_t timeNow, unsigned minutes, const char* sound, size_t soundSize,
               const char* message, size_t messageSize);

// How long from `timeNow` until the first waiting snooze is due: 0 when one
// is due already. False when none waits.
bool nextSnoozeDue(const SnoozeList& list, uint32_t timeNow, uint32_t* dueInMs);

// One tick's look at the list at `timeNow`, in the order the snoozes were
// chosen. A snooze more than `latestMs` past its moment (the machine slept,
// the clock stalled) is dropped unheard, as a missed alarm is. Of those due,
// the first goes off now when `waitMs` is 0 (no other alert is in its way):
// it is taken out into `fired` and true is returned. The other due snoozes
// are put off, the first of them by `waitMs` (by AlertSpacingMs when one went
// off now), each further one AlertSpacingMs after the one before. The
// counter's wrap does no harm: only differences of it are looked at.
bool takeDueSnooze(SnoozeList& list, uint32_t timeNow, uint32_t latestMs, uint32_t waitMs, Snooze* fired);
