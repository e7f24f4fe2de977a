// The alarm sheet's value rules: what a slot shows for a row, what OK writes.
#include "settings_ui/alarm_sheet.h"

#include "common/cp932.h"
#include "dialogs/dialog_helpers.h"
#include "res/resource.h"

// Converts between a stored alarm row and the values its controls show, without calling any window
// function. When a page opens, alarmSlotView and loadSoundDraft read the row; on OK,
// writeAlarmSlot fills it again, taking the sound path from the draft and the rest from the
// controls. The table is indexed by slot, so its order must match the one alarmRow counts in.
const AlarmSlotIds AlarmSlotControls[AlarmSlotsPerPage] = {
    {IDC_ALARM_SET_0, IDC_ALARM_WEEKDAY_0, IDC_ALARM_HOUR_0, IDC_ALARM_HOUR_SPIN_0, IDC_ALARM_MINUTE_0,
     IDC_ALARM_MINUTE_SPIN_0, IDC_ALARM_FILE_0, IDC_ALARM_MESSAGE_0},
    {IDC_ALARM_SET_1, IDC_ALARM_WEEKDAY_1, IDC_ALARM_HOUR_1, IDC_ALARM_HOUR_SPIN_1, IDC_ALARM_MINUTE_1,
     IDC_ALARM_MINUTE_SPIN_1, IDC_ALARM_FILE_1, IDC_ALARM_MESSAGE_1},
    {IDC_ALARM_SET_2, IDC_ALARM_WEEKDAY_2, IDC_ALARM_HOUR_2, IDC_ALARM_HOUR_SPIN_2, IDC_ALARM_MINUTE_2,
     IDC_ALARM_MINUTE_SPIN_2, IDC_ALARM_FILE_2, IDC_ALARM_MESSAGE_2},
};

namespace {
// The weekday list holds 日 .. 土 and 毎日.
const uint16_t LastWeekdayIndex = 7;
}  // namespace

int slotOfFileButton(int controlId) {
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot)
        if (AlarmSlotControls[slot].file == controlId) return slot;
    // onPageCommand takes -1 as a click on another control and leaves it unhandled.
    return -1;
}

AlarmSlotView alarmSlotView(const AlarmEntry& row) {
    AlarmSlotView view;
    view.checked = row.enabled != 0;
    view.hour = row.hour > AlarmHourLast ? AlarmHourLast : row.hour;
    view.minute = row.minute > AlarmMinuteLast ? AlarmMinuteLast : row.minute;
    // Not clamped like the time: a stored 9 shows no day, and OK then stores 65535 unless one is
    // picked.
    view.weekday = row.weekday <= LastWeekdayIndex ? row.weekday : NoSelection;
    copyWholeChars(view.message, sizeof view.message, row.message, sizeof row.message);
    return view;
}

void loadSoundDraft(const AlarmEntry& row, char (&draft)[AlarmPathSize]) {
    copyWholeChars(draft, sizeof draft, row.soundFile, sizeof row.soundFile);
}

void writeAlarmSlot(const AlarmSlotState& state, const char* draft, AlarmEntry& row) {
    row.enabled = state.checked ? 1 : 0;
    copyWholeChars(row.soundFile, sizeof row.soundFile, draft, AlarmPathSize);
    // The list's "none" (-1) is kept as its 16 low bits, 65535, which no day matches.
    row.weekday = static_cast<uint16_t>(state.weekdaySelection);
    // An answer with its high half set counts as an error: 0x10005 stores 23, not 5.
    row.hour = static_cast<uint16_t>(upDownValue(state.hourAnswer, AlarmHourLast));
    row.minute = static_cast<uint16_t>(upDownValue(state.minuteAnswer, AlarmMinuteLast));
    copyWholeChars(row.message, sizeof row.message, state.message, state.messageCapacity);
}
