// The snooze menu's items, compiled to code page 932 bytes.
#include "alerts/snooze.h"

const char* const snoozeMenuTexts[SnoozeChoiceCount] = {
    "5 分後にもう一度",
    "10 分後にもう一度",
    "30 分後にもう一度",
};
