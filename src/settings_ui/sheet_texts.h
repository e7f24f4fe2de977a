// The two property sheets' own Japanese texts.
#pragma once

#include "common/weekday_names.h"

// The every-day form of the name table, for the alarm sheet's weekday lists:
// slot = the stored weekday, 0..6 Sunday..Saturday, 7 is 毎日.
enum { WeekdayEveryDay = 7, WeekdayEveryDaySlots = 8 };
extern const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot];

// The settings sheet: its caption, the titles of its four tabs, and the
// startup-shortcut question.
extern const char SettingsSheetCaption[];
enum { SettingsPageCount = 4 };
extern const char* const SettingsPageTitles[SettingsPageCount];
extern const char StartupShortcutQuestion[];

// The sound page's number boxes by the labels beside them, and the notices
// that refuse one, with "%s" for its name: minutes or an hour out of range,
// and the end of the quiet hours the same as their start.
extern const char RepeatMinutesBoxName[];
extern const char QuietFromBoxName[];
extern const char QuietToBoxName[];
extern const char RepeatMinutesRefusalFormat[];
extern const char HourRefusalFormat[];
extern const char SameHoursRefusalFormat[];

// The alarm sheet's caption (settings_ui/alarm_texts_ja.cpp).
extern const char AlarmSheetCaption[];
