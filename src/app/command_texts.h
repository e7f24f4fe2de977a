// The texts of the clock's own message boxes; their caption is the dialogs'
// MessageBoxCaption (dialogs/dialog_texts.h).
#pragma once

extern const char ResetSettingsQuestion[];
extern const char ResetAlarmsQuestion[];
extern const char BothHiddenWarning[];
