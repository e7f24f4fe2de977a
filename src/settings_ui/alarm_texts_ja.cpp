// The alarm sheet's own texts, compiled to code page 932 bytes.
#include "settings_ui/sheet_texts.h"

const char AlarmSheetCaption[] = "アラーム＆メッセージ設定";

const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot] = {
    "日", "月", "火", "水", "木", "金", "土", "毎日",
};
