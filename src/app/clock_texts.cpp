// The tray tip, from the shared weekday and half-day names, and the quick
// alarm's line under it.
#include "app/clock_texts.h"

#include <cstdio>

#include "common/cp932.h"
#include "common/weekday_names.h"

namespace {

// The tip until the first minute change: the window's title.
const char TipTitle[] = "MIRVANE";

const uint32_t MinuteMs = 60000;

}  // namespace

size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now) {
    if (outSize == 0) return 0;
    int n = snprintf(out, outSize, "%d/%d/%s %s %d:%02d", now.month, now.day, weekdayName(now.dayOfWeek),
                     halfDayName(now.hour), hourOfHalfDay(now.hour), now.minute);
    return endFormattedText(out, outSize, n);
}

int quickTipMinutes(uint32_t remainingMs) {
    if (remainingMs == 0) return QuickTipNone;
    if (remainingMs < MinuteMs) return QuickTipSoon;
    // Rounded up, so that the line never promises more time than is left.
    return static_cast<int>(remainingMs / MinuteMs + (remainingMs % MinuteMs != 0));
}

size_t formatQuickTipLine(char* out, size_t outSize, int quickTip) {
    if (outSize == 0) return 0;
    int n = 0;
    if (quickTip == QuickTipSoon) n = snprintf(out, outSize, "%s", QuickTipSoonText);
    else if (quickTip > 0) n = snprintf(out, outSize, QuickTipMinutesFormat, quickTip);
    else out[0] = '\0';
    return endFormattedText(out, outSize, n);
}

size_t formatClockTip(char* out, size_t outSize, const ClockTime& now, bool timeKnown, int quickTip) {
    if (outSize == 0) return 0;
    size_t n = timeKnown ? formatTrayTip(out, outSize, now)
                         : endFormattedText(out, outSize, snprintf(out, outSize, "%s", TipTitle));
    if (quickTip == QuickTipNone || n + 1 >= outSize) return n;
    out[n++] = '\n';
    return n + formatQuickTipLine(out + n, outSize - n, quickTip);
}
