// The local time as the face, the tick and the popup read it, once per use.
#pragma once

struct ClockTime {
    int month;            // 1..12
    int day;              // 1..31
    int dayOfWeek;        // 0 = Sunday
    int hour;             // 0..23
    int minute;           // 0..59
    int second;           // 0..59
    int year = 0;         // e.g. 2026; left out where only the time of day matters
    int millisecond = 0;  // 0..999
};
