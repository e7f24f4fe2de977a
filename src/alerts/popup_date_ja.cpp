// The alarm popup's date line, compiled to code page 932 bytes.
#include <cstdio>

#include "alerts/popup.h"
#include "common/cp932.h"
#include "common/weekday_names.h"

size_t formatPopupDate(char* out, size_t outSize, const ClockTime& now) {
    if (outSize == 0) return 0;
    int n = snprintf(out, outSize, "%d 月 %d 日 %s曜日 %s %d 時 %d 分", now.month, now.day,
                     weekdayName(now.dayOfWeek), halfDayName(now.hour), hourOfHalfDay(now.hour), now.minute);
    return endFormattedText(out, outSize, n);
}
