// The two property sheets' own Japanese texts.
#pragma once

#include "common/weekday_names.h"

// The every-day form of the name table, for the alarm sheet's weekday lists:
// slot = the stored weekday, 0..6 Sunday..Saturday, 7 is 毎日.
enum { WeekdayEveryDay = 7, WeekdayEveryDaySlots = 8 };
extern const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot];

// The settings sheet: its caption, the titles of its three tabs, and the
// startup-shortcut question.
extern const char SettingsSheetCaption[];
enum { SettingsPageCount = 3 };
extern const char* const SettingsPageTitles[SettingsPageCount];
extern const char StartupShortcutQuestion[];

// The alarm sheet's caption (settings_ui/alarm_texts_ja.cpp).
extern const char AlarmSheetCaption[];
