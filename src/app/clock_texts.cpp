// The tray tip, from the shared weekday and half-day names.
#include "app/clock_texts.h"

#include <cstdio>

#include "common/cp932.h"
#include "common/weekday_names.h"

size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now) {
    if (outSize == 0) return 0;
    int n = snprintf(out, outSize, "%d/%d/%s %s %d:%02d", now.month, now.day, weekdayName(now.dayOfWeek),
                     halfDayName(now.hour), hourOfHalfDay(now.hour), now.minute);
    return endFormattedText(out, outSize, n);
}
