// The alarm sheet's own texts, compiled to code page 932 bytes.
#include "settings_ui/dialog_texts.h"

const char AlarmSheetCaption[] = "アラーム＆メッセージ設定";
