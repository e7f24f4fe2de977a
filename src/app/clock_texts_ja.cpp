// The clock's own Japanese texts, compiled to code page 932 bytes.
#include "app/clock_texts.h"

#include <cstdio>

#include "common/cp932.h"

const char WeekdayNames[WeekdayTimeSlots][WeekdayNameSlot] = {
    "日", "月", "火", "水", "木", "金", "土", "午前", "午後",
};

const char WeekdayNamesEveryDay[WeekdayEveryDaySlots][WeekdayNameSlot] = {
    "日", "月", "火", "水", "木", "金", "土", "毎日",
};

const char SoundFileDialogTitle[] = "ファイル選択";

namespace {

const char TrayTipFormat[] = "%d/%d/%s %s %d:%02d";
const char PopupDateFormat[] = "%d 月 %d 日 %s曜日 %s %d 時 %d 分";

// A day of the week outside 0..6 has no name rather than reading past the table.
const char* weekdayName(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? WeekdayNames[dayOfWeek] : "";
}

const char* halfDayName(int hour) { return WeekdayNames[hour < 12 ? WeekdayAm : WeekdayPm]; }

int hourOfHalfDay(int hour) { return hour < 12 ? hour : hour - 12; }

// snprintf cuts at a byte; a lead byte left alone at the end would swallow the
// terminator when the text is shown, so it goes too.
size_t finishCut(char* out, size_t outSize, int written) {
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    size_t len = static_cast<size_t>(written);
    if (len < outSize) return len;
    len = outSize - 1;
    size_t i = 0;
    while (i < len) {
        if (isCp932Lead(static_cast<unsigned char>(out[i]))) {
            if (i + 1 >= len) break;
            i += 2;
        } else {
            ++i;
        }
    }
    out[i] = '\0';
    return i;
}

}  // namespace

size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now) {
    if (outSize == 0) return 0;
    int n = snprintf(out, outSize, TrayTipFormat, now.month, now.day, weekdayName(now.dayOfWeek),
                     halfDayName(now.hour), hourOfHalfDay(now.hour), now.minute);
    return finishCut(out, outSize, n);
}

size_t formatPopupDate(char* out, size_t outSize, const ClockTime& now) {
    if (outSize == 0) return 0;
    int n = snprintf(out, outSize, PopupDateFormat, now.month, now.day, weekdayName(now.dayOfWeek),
                     halfDayName(now.hour), hourOfHalfDay(now.hour), now.minute);
    return finishCut(out, outSize, n);
}
