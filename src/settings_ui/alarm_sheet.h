// What the alarm sheet's pages show for their rows and what OK writes back:
// the page and slot numbering, the slot's control numbers, and the bounds.
#pragma once
#include <cstddef>
#include <cstdint>

#include "store/alarms.h"

enum {
    AlarmPageCount = 14,
    AlarmSlotsPerPage = 3,
    AlarmPathSize = sizeof(AlarmEntry::soundFile),
    AlarmMessageSize = sizeof(AlarmEntry::message),
};
static_assert(AlarmPageCount * AlarmSlotsPerPage == AlarmCount, "the pages hold every row");

// The spinners' ranges start at 0 and end here.
const uint16_t AlarmHourLast = 23;
const uint16_t AlarmMinuteLast = 59;

// The weekday stored when the list has no selection: the list's -1 in 16 bits.
const uint16_t NoWeekday = 0xFFFF;
// The list's answer for no selection, and what it is told to show none.
const int32_t NoSelection = -1;

// The row a page's slot edits: page 0 holds rows 0..2, page 13 rows 39..41.
inline int alarmRow(int pageIndex, int slot) { return AlarmSlotsPerPage * pageIndex + slot; }

// The controls of one slot on a page.
struct AlarmSlotIds {
    int set;         // "セット" check box
    int weekday;     // weekday list
    int hour;        // hour edit
    int hourSpin;    // its up-down
    int minute;      // minute edit
    int minuteSpin;  // its up-down
    int file;        // "アラーム" button
    int message;     // message edit
};
extern const AlarmSlotIds AlarmSlotControls[AlarmSlotsPerPage];

// The slot whose "アラーム" button has this number, or -1.
int slotOfFileButton(int controlId);

// What a slot shows for its row when the page opens.
struct AlarmSlotView {
    bool checked;
    int32_t hour;         // 0..23: a stored hour beyond shows as 23
    int32_t minute;       // 0..59
    int32_t weekday;      // list index 0..7, or NoSelection for a stored value beyond 7
    char message[AlarmMessageSize];  // terminated, whatever the field held
};
AlarmSlotView alarmSlotView(const AlarmEntry& row);

// The sound path a row's draft starts from: terminated within its 260 bytes
// even when the field is not.
void loadSoundDraft(const AlarmEntry& row, char (&draft)[AlarmPathSize]);

// A slot's controls as OK reads them.
struct AlarmSlotState {
    bool checked;
    int32_t weekdaySelection;  // the list's selected index, NoSelection for none
    uint32_t hourAnswer;       // the hour up-down's answer to "position?"
    uint32_t minuteAnswer;
    const char* message;       // the message edit's text as read ...
    size_t messageCapacity;    // ... in a buffer of this size
};

// Writes every field of the row: the draft as its sound path, the message cut
// to 63 bytes at a whole character.
void writeAlarmSlot(const AlarmSlotState& state, const char* draft, AlarmEntry& row);
