// The tray tip with its quick alarm line, the popup's date line and the
// weekday tables, as code page 932 bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "alerts/popup.h"
#include "app/clock_texts.h"
#include "app/tick.h"
#include "common/weekday_names.h"
#include "settings_ui/sheet_texts.h"

namespace {

// One moment and the two texts it must give. The values of now run month, day, weekday counted
// from 0 for 日, hour, minute and a last one that shows in neither text.
struct TextCase {
    ClockTime now;
    const char* tip;
    const char* date;
};

// Every weekday comes up once. Hours run from 0 to 11 in each half of the day, so hour 12 reads 午後
// 0 and hour 0 reads 午前 0. The tip pads minutes to two digits (3:07), the date line does not (7
// 分).
const TextCase Cases[] = {
    {{5, 21, 0, 15, 7, 0}, "5/21/日 午後 3:07", "5 月 21 日 日曜日 午後 3 時 7 分"},
    {{12, 31, 6, 23, 59, 59}, "12/31/土 午後 11:59", "12 月 31 日 土曜日 午後 11 時 59 分"},
    {{1, 1, 1, 12, 0, 0}, "1/1/月 午後 0:00", "1 月 1 日 月曜日 午後 0 時 0 分"},
    {{1, 2, 2, 0, 0, 0}, "1/2/火 午前 0:00", "1 月 2 日 火曜日 午前 0 時 0 分"},
    {{7, 9, 3, 0, 5, 0}, "7/9/水 午前 0:05", "7 月 9 日 水曜日 午前 0 時 5 分"},
    {{3, 4, 4, 12, 30, 0}, "3/4/木 午後 0:30", "3 月 4 日 木曜日 午後 0 時 30 分"},
    {{10, 10, 5, 11, 9, 0}, "10/10/金 午前 11:09", "10 月 10 日 金曜日 午前 11 時 9 分"},
};

TEST(ClockTexts, TipAndDateLine) {
    for (const TextCase& c : Cases) {
        char out[64];
        // The filler makes a missing terminator show: the comparison would run on into the x
        // bytes.
        memset(out, 'x', sizeof out);
        // The result counts bytes without the terminator, so each kanji adds two.
        EXPECT_EQ(formatTrayTip(out, sizeof out, c.now), strlen(c.tip));
        EXPECT_STREQ(out, c.tip);
        memset(out, 'x', sizeof out);
        EXPECT_EQ(formatPopupDate(out, sizeof out, c.now), strlen(c.date));
        EXPECT_STREQ(out, c.date);
    }
}

// A started minute counts as a whole one: 60001 ms gives 2, while 1 to 59999 ms give QuickTipSoon
// instead of 1. The largest 32-bit value must give 71583; adding 59999 to it in 32 bits before
// dividing would wrap round to 59998 and give 0.
TEST(ClockTexts, QuickAlarmLineRoundsTheMinutesUp) {
    struct {
        uint32_t remainingMs;
        int minutes;
        const char* line;
    } cases[] = {
        {0, QuickTipNone, ""},
        {1, QuickTipSoon, "簡易アラーム まもなく"},
        {59999, QuickTipSoon, "簡易アラーム まもなく"},
        {60000, 1, "簡易アラーム あと 1 分"},
        {60001, 2, "簡易アラーム あと 2 分"},
        {119999, 2, "簡易アラーム あと 2 分"},
        {86400000, 1440, "簡易アラーム あと 1440 分"},
        {(1440 * 60 + 59) * 1000, 1441, "簡易アラーム あと 1441 分"},  // the longest the dialog arms
        {4294967295u, 71583, "簡易アラーム あと 71583 分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remainingMs);
        EXPECT_EQ(quickTipMinutes(c.remainingMs), c.minutes);
        char out[64];
        memset(out, 'x', sizeof out);
        // The two special values go through the same call as real minute counts; QuickTipNone must
        // leave an empty text of length 0.
        EXPECT_EQ(formatQuickTipLine(out, sizeof out, c.minutes), strlen(c.line));
        EXPECT_STREQ(out, c.line);
    }
}

// While the time is not known the name stands in for the first line and the given moment is
// ignored. The line break comes only with a quick alarm line after it.
TEST(ClockTexts, WholeTipPutsTheQuickAlarmOnASecondLine) {
    const ClockTime saturday{12, 31, 6, 23, 59, 0};
    struct {
        const char* what;
        bool timeKnown;
        int quickTip;
        const char* tip;
    } cases[] = {
        {"no quick alarm", true, QuickTipNone, "12/31/土 午後 11:59"},
        {"minutes left", true, 5, "12/31/土 午後 11:59\n簡易アラーム あと 5 分"},
        {"the longest tip", true, 1441, "12/31/土 午後 11:59\n簡易アラーム あと 1441 分"},
        {"under a minute", true, QuickTipSoon, "12/31/土 午後 11:59\n簡易アラーム まもなく"},
        {"before the first minute change", false, QuickTipNone, "MIRVANE"},
        {"armed before the first minute change", false, 2, "MIRVANE\n簡易アラーム あと 2 分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tick's own buffer: every tip fits it whole.
        char out[TrayTipSize];
        memset(out, 'x', sizeof out);
        EXPECT_EQ(formatClockTip(out, sizeof out, saturday, c.timeKnown, c.quickTip), strlen(c.tip));
        EXPECT_STREQ(out, c.tip);
    }
    // A cut in the second line keeps whole characters: "MIRVANE\n" and 簡.
    char cut[11];
    // 8 bytes up to the line break, 2 for 簡 and the terminator fill all 11; the next character
    // would need two more.
    EXPECT_EQ(formatClockTip(cut, sizeof cut, saturday, false, 3), 10u);
    EXPECT_STREQ(cut, "MIRVANE\n簡");
    // The name's 7 bytes and the terminator use up the buffer.
    char noRoom[8];
    EXPECT_EQ(formatClockTip(noRoom, sizeof noRoom, saturday, false, 3), 7u);
    EXPECT_STREQ(noRoom, "MIRVANE") << "no line break without room for the line";
}

TEST(ClockTexts, LiteralsAreCodePage932) {
    // 午前 in code page 932, and 日 whose trail byte is no ASCII character.
    EXPECT_STREQ(WeekdayNames[WeekdayAm], "\x8C\xDF\x91\x4F");
    EXPECT_STREQ(WeekdayNames[0], "\x93\xFA");
    EXPECT_STREQ(WeekdayNamesEveryDay[WeekdayEveryDay], "毎日");
    EXPECT_STREQ(WeekdayNames[WeekdayPm], "午後");
    for (int d = 0; d < 7; ++d) EXPECT_STREQ(WeekdayNames[d], WeekdayNamesEveryDay[d]);
    // Each entry is an array of fixed size inside the table, not a pointer to a literal.
    EXPECT_EQ(sizeof WeekdayNames[0], 256u);
}

TEST(ClockTexts, CutNeverSplitsACharacter) {
    ClockTime now{5, 21, 0, 15, 7, 0};
    // "5/21/" is 5 bytes, then 日 is two: a 7-byte buffer holds "5/21/" and
    // must not keep the lone lead byte.
    char out[7];
    memset(out, 'x', sizeof out);
    EXPECT_EQ(formatTrayTip(out, sizeof out, now), 5u);
    EXPECT_STREQ(out, "5/21/");
    // One byte more than above lets 日 in: 5 + 2 and the terminator. The rest of the tip is
    // dropped.
    char eight[8];
    EXPECT_EQ(formatTrayTip(eight, sizeof eight, now), 7u);
    EXPECT_STREQ(eight, "5/21/日");
    char one[1] = {'x'};
    // Room for the terminator alone: the text is empty but still ended.
    EXPECT_EQ(formatPopupDate(one, sizeof one, now), 0u);
    EXPECT_EQ(one[0], '\0');
}

// A weekday past either end of the table must give an empty name, with the text around it
// unchanged: the tip keeps its slash and space, the date line its 曜日.
TEST(ClockTexts, OutOfRangeWeekdayHasNoName) {
    char out[64];
    formatTrayTip(out, sizeof out, ClockTime{5, 21, 9, 15, 7, 0});
    EXPECT_STREQ(out, "5/21/ 午後 3:07");
    formatPopupDate(out, sizeof out, ClockTime{5, 21, -1, 15, 7, 0});
    EXPECT_STREQ(out, "5 月 21 日 曜日 午後 3 時 7 分");
}

}  // namespace
