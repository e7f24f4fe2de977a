// The day and half-day names and the popup's date line as the user reads
// them, in UTF-16: what the program's code page 932 texts must show whatever
// the system's code page.
#pragma once
#include <string>

#include "common/clock_time.h"

namespace testsupport {

inline std::wstring dayName(int dayOfWeek) {
    static const wchar_t* const days[] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
    return dayOfWeek >= 0 && dayOfWeek <= 6 ? days[dayOfWeek] : L"";
}

inline std::wstring halfDayName(int hour) { return hour < 12 ? L"午前" : L"午後"; }

// "5 月 21 日 日曜日 午後 3 時 7 分"
inline std::wstring popupDateLine(const ClockTime& t) {
    return std::to_wstring(t.month) + L" 月 " + std::to_wstring(t.day) + L" 日 " + dayName(t.dayOfWeek) + L"曜日 " +
           halfDayName(t.hour) + L" " + std::to_wstring(t.hour % 12) + L" 時 " + std::to_wstring(t.minute) + L" 分";
}

}  // namespace testsupport
