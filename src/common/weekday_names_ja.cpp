// The shared weekday and half-day names, compiled to code page 932 bytes.
#include "common/weekday_names.h"

const char WeekdayNames[WeekdayTimeSlots][WeekdayNameSlot] = {
    "日", "月", "火", "水", "木", "金", "土", "午前", "午後",
};

const char* weekdayName(int dayOfWeek) {
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? WeekdayNames[dayOfWeek] : "";
}

const char* halfDayName(int hour) { return WeekdayNames[hour < 12 ? WeekdayAm : WeekdayPm]; }
