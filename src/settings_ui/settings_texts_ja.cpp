// The settings sheet's own texts, compiled to code page 932 bytes.
#include "settings_ui/sheet_texts.h"

const char SettingsSheetCaption[] = "Mirvane 設定";

const char* const SettingsPageTitles[SettingsPageCount] = {"設定", "設定 2", "About"};

const char StartupShortcutQuestion[] = "スタートアップにショートカットを作成しますか？";
