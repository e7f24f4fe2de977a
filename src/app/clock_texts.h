// The clock's own Japanese texts: weekday names, the tray tip and the popup's date line.
#pragma once
#include <cstddef>

#include "face/face_mode.h"

enum { WeekdayNameSlot = 256 };

// The time form: slots 0..6 are Sunday..Saturday, 7 is 午前, 8 is 午後.
enum { WeekdayAm = 7, WeekdayPm = 8, WeekdayTimeSlots = 9 };
extern const char WeekdayNames[WeekdayTimeSlots][WeekdayNameSlot];

// The every-day form of the alarm sheet: slot = the stored weekday, 7 is 毎日.
enum { WeekdayEveryDay = 7, WeekdayEveryDaySlots = 8 };
extern const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot];

// Title of the sound-file chooser.
extern const char SoundFileDialogTitle[];

// "5/21/日 午後 3:07": always the 12-hour form, whatever the face shows.
// Both formatters always terminate `out` and never leave half a double-byte
// character at a cut; they return the length written.
size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now);

// "5 月 21 日 日曜日 午後 3 時 7 分".
size_t formatPopupDate(char* out, size_t outSize, const ClockTime& now);
