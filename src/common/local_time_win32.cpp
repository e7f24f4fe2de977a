// The local time read from the platform.
#include "common/local_time_win32.h"

ClockTime toClockTime(const SYSTEMTIME& st) {
    ClockTime t = {};
    t.month = st.wMonth;
    t.day = st.wDay;
    t.dayOfWeek = st.wDayOfWeek;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.year = st.wYear;
    t.millisecond = st.wMilliseconds;
    return t;
}

ClockTime readLocalTime() {
    SYSTEMTIME st;
    // One call fills the whole record, so date and time belong to one instant; separate reads
    // around midnight could pair the old day with hour 0.
    GetLocalTime(&st);
    return toClockTime(st);
}
