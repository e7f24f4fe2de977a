// The weekday and half-day names that the tray tip and the popup's date line
// share, in the time form of the name table.
#pragma once

#include "common/clock_time.h"

enum { WeekdayNameSlot = 256 };

// Slots 0..6 are Sunday..Saturday (the platform's day of the week), 7 is 午前,
// 8 is 午後; each slot a terminated code page 932 text.
enum { WeekdayAm = 7, WeekdayPm = 8, WeekdayTimeSlots = 9 };
extern const char WeekdayNames[WeekdayTimeSlots][WeekdayNameSlot];

// The name of a day of the week; one outside 0..6 has none (an empty text)
// rather than reading past the table.
const char* weekdayName(int dayOfWeek);

// 午前 below 12 o'clock, 午後 from 12 on.
const char* halfDayName(int hour);

// The hour within its half of the day, 0..11.
inline int hourOfHalfDay(int hour) { return hour < 12 ? hour : hour - 12; }
