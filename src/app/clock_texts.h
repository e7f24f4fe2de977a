// The tray icon's tip text: the date and time, and while a quick alarm counts
// down a second line with the minutes it has left.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/clock_time.h"

// "5/21/日 午後 3:07": always the 12-hour form, whatever the face shows.
// Always terminates `out` and never leaves half a double-byte character at a
// cut; returns the length written.
size_t formatTrayTip(char* out, size_t outSize, const ClockTime& now);

// What the tip's quick alarm line shows: no line (nothing armed), "まもなく"
// (under a minute left), or else the minutes left, rounded up: 60000 ms is
// 1 minute, 60001 ms 2.
enum { QuickTipNone = 0, QuickTipSoon = -1 };
int quickTipMinutes(uint32_t remainingMs);

// "簡易アラーム あと 5 分" or "簡易アラーム まもなく"; empty for QuickTipNone.
// Terminates and cuts as formatTrayTip does; returns the length written.
size_t formatQuickTipLine(char* out, size_t outSize, int quickTip);

// The whole tip: its first line the date and time of `now`, or "MIRVANE"
// while no minute change has been seen (`timeKnown` false); then, while a
// quick alarm counts down, a line break ("\n", which the shell shows as one)
// and the quick alarm's line.
size_t formatClockTip(char* out, size_t outSize, const ClockTime& now, bool timeKnown, int quickTip);

// The texts of the quick alarm's line (code page 932).
extern const char QuickTipMinutesFormat[];  // takes the minutes as %d
extern const char QuickTipSoonText[];
