// The waiting snoozes: adding one, the next due, and a tick's look at them.
#include "alerts/snooze.h"

#include <cstring>

#include "common/cp932.h"
#include "res/resource.h"

// Snoozes sit packed at the front of a fixed array: addSnooze appends, takeDueSnooze takes out or
// re-times those whose wait is over, and nextSnoozeDue only reads. Due times are judged by the
// unsigned difference of timeNow and since, compared with waitMs. Nothing here locks the list, so
// calls on one list must not overlap.
SnoozeList waitingSnoozes;

const SnoozeChoice snoozeChoices[SnoozeChoiceCount] = {
    {IDC_SNOOZE_5, ShortestSnoozeMinutes},
    {IDC_SNOOZE_10, 10},
    {IDC_SNOOZE_30, 30},
};

unsigned snoozeMinutesOf(unsigned command) {
    for (const SnoozeChoice& c : snoozeChoices)
        if (c.command == command) return c.minutes;
    return 0;
}

namespace {

// Needs 0 <= index < count; for the last entry the length comes to zero and only the count drops.
void removeAt(SnoozeList& list, int index) {
    // The rest move up, so that the list stays in the order of choosing.
    std::memmove(&list.entries[index], &list.entries[index + 1], sizeof(Snooze) * (list.count - index - 1));
    --list.count;
}

}  // namespace

bool addSnooze(SnoozeList& list, uint32_t timeNow, unsigned minutes, const char* sound, size_t soundSize,
               const char* message, size_t messageSize) {
    if (snoozesFull(list) || list.count < 0) return false;
    Snooze& s = list.entries[list.count];
    s.since = timeNow;
    s.waitMs = minutes * 60000u;
    copyField(s.sound, sizeof s.sound, sound ? sound : "", sound ? soundSize : 1);
    copyField(s.message, sizeof s.message, message ? message : "", message ? messageSize : 1);
    ++list.count;
    return true;
}

bool nextSnoozeDue(const SnoozeList& list, uint32_t timeNow, uint32_t* dueInMs) {
    bool any = false;
    uint32_t soonest = 0;
    for (int i = 0; i < list.count; ++i) {
        const Snooze& s = list.entries[i];
        const uint32_t elapsed = timeNow - s.since;
        // An overdue entry counts as 0 here, since the unsigned subtraction would otherwise wrap
        // to a huge wait.
        const uint32_t left = s.waitMs > elapsed ? s.waitMs - elapsed : 0;
        if (!any || left < soonest) soonest = left;
        any = true;
    }
    if (any && dueInMs) *dueInMs = soonest;
    return any;
}

bool takeDueSnooze(SnoozeList& list, uint32_t timeNow, uint32_t latestMs, uint32_t waitMs, Snooze* fired) {
    bool took = false;
    int i = 0;
    while (i < list.count) {
        Snooze& s = list.entries[i];
        const uint32_t elapsed = timeNow - s.since;
        if (elapsed < s.waitMs) {
            ++i;
            continue;
        }
        if (elapsed - s.waitMs > latestMs) {
            // The next entry has moved into slot i, so i stays.
            removeAt(list, i);
            continue;
        }
        if (waitMs == 0) {
            // Copied before removal, because s refers to the slot that removeAt overwrites.
            if (fired) *fired = s;
            removeAt(list, i);
            took = true;
            // Nonzero from here on, so one call fires at most one snooze: of three due, the second
            // waits 3000 ms and the third 6000.
            waitMs = AlertSpacingMs;
            continue;
        }
        // Restarting from now also resets the lateness measured against latestMs.
        s.since = timeNow;
        s.waitMs = waitMs;
        waitMs += AlertSpacingMs;
        ++i;
    }
    return took;
}
