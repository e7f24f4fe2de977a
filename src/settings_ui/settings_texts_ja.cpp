// The settings sheet's own texts, compiled to code page 932 bytes.
#include "settings_ui/sheet_texts.h"

// Defines the settings sheet's wording as constant byte strings; each refusal format takes one
// "%s", a box name.
const char SettingsSheetCaption[] = "Mirvane 設定";

const char* const SettingsPageTitles[SettingsPageCount] = {"設定", "設定 2", "鳴らし方", "About"};

const char StartupShortcutQuestion[] = "スタートアップにショートカットを作成しますか？";

const char RepeatMinutesBoxName[] = "最長";
const char QuietFromBoxName[] = "時から";
const char QuietToBoxName[] = "時まで";
const char RepeatMinutesRefusalFormat[] = "「%s」の分には、1 から 60 までの数を入れてください。";
const char HourRefusalFormat[] = "「%s」の時刻には、0 から 23 までの数を入れてください。";
// The start box's name is spelled out here, so it must change together with QuietFromBoxName.
const char SameHoursRefusalFormat[] =
    "「時から」と「%s」が同じ時刻です。\n"
    "鳴らさない時間帯の始まりと終わりを、違う時刻にしてください。";
