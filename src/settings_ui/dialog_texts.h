// The settings dialogs' own Japanese texts.
#pragma once

#include "common/weekday_names.h"

// Title of the sound-file chooser.
extern const char SoundFileDialogTitle[];

// The every-day form of the name table, for the alarm sheet's weekday lists:
// slot = the stored weekday, 0..6 Sunday..Saturday, 7 is 毎日.
enum { WeekdayEveryDay = 7, WeekdayEveryDaySlots = 8 };
extern const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot];

// The settings sheet: its caption, the titles of its three tabs, and the
// startup-shortcut question with the program's message-box caption.
extern const char SettingsSheetCaption[];
enum { SettingsPageCount = 3 };
extern const char* const SettingsPageTitles[SettingsPageCount];
extern const char StartupShortcutQuestion[];
extern const char MessageBoxCaption[];

// The names of the fields whose texts are checked, as their labels and group
// boxes show them, for the notice that names the field.
extern const char MessageFieldName[];
extern const char AlarmFileFieldName[];
extern const char ChimeFileFieldName[];

// The notices when what the user typed or chose cannot be kept in code page
// 932: a typed text and a typed sound path, with "%s" for the field's name,
// and a file chosen in the sound-file chooser.
extern const char TypedTextRefusalFormat[];
extern const char TypedPathRefusalFormat[];
extern const char ChosenPathNotHeldText[];
extern const char ChosenPathTooLongText[];

// The alarm sheet's caption (settings_ui/alarm_texts_ja.cpp).
extern const char AlarmSheetCaption[];
