// The settings dialogs' own texts, compiled to code page 932 bytes.
#include "settings_ui/dialog_texts.h"

const char SoundFileDialogTitle[] = "ファイル選択";

// 毎日 is the longest entry: four bytes in code page 932 and a terminator, so WeekdayNameSlot must
// be at least 5.
const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot] = {
    "日", "月", "火", "水", "木", "金", "土", "毎日",
};
