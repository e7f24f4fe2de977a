// The quick alarm's line of the tray tip, compiled to code page 932 bytes.
#include "app/clock_texts.h"

const char QuickTipMinutesFormat[] = "簡易アラーム あと %d 分";
const char QuickTipSoonText[] = "簡易アラーム まもなく";
