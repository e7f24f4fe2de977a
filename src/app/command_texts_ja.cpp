// The texts of the clock's own message boxes, compiled to code page 932 bytes.
#include "app/command_texts.h"

const char ResetSettingsQuestion[] = "設定を初期化しますか？";
const char ResetAlarmsQuestion[] = "アラームの設定を初期化しますか？";
const char BothHiddenWarning[] = "タスクトレイのアイコンと時計本体を同時に非表示にする事はできません。\n\n時計を表示します。";
