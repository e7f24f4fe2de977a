// The start-up corrections of the loaded settings, field by field.
#include "app/startup_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks how correctStartupSettings brings loaded clock settings back into range, first against
// one desktop rectangle and then against a list of monitors. In the table tests a row starts from
// sane(), changes a field or a place, is corrected once and has the result compared, so rows share
// no state. The place tables go through expectPlaces, which calls the overload taking a pointer
// and a count. At 96 DPI the clock's top left corner is held 80 pixels short of the right edge and
// 40 short of the bottom, so on this 800 x 600 desktop the largest x and y are 720 and 560.
const DesktopRect Desktop{0, 0, 800, 600};

// The place 100, 100 lies inside 0 to 720 and 0 to 560, so the corrections leave it alone until a
// test moves it. It is set after setDefaultSettings, which keeps the tests independent of where
// the defaults put the clock.
ClockSettings sane() {
    ClockSettings s;
    setDefaultSettings(s, true);
    s.x = 100;
    s.y = 100;
    return s;
}

// Both members are plain function pointers, so the lambdas in the table can't capture anything.
// That is why the expected numbers are written inside them instead of standing in a column.
struct Case {
    const char* what;
    void (*set)(ClockSettings&);
    // Passed on as the last argument of correctStartupSettings. When it is false, transparent 3
    // falls to 1 and gdip is cleared with it, while transparent 2 keeps its gdip.
    bool layered;
    void (*expect)(const ClockSettings&);
};

// Rows sit close to the limits to catch an off-by-one: x 719 stays, 720 is the limit itself, and
// alpha 15 rises to 16 while 16 stays. Size goes to the nearer end of 1 to 3. The INT32_MAX row
// would expose code that adds to x before comparing, since that sum overflows 32 bits.
TEST(StartupRules, CorrectEachFieldInTurn) {
    const Case cases[] = {
        {"x -30 to 0", [](ClockSettings& s) { s.x = -30; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.x, 0); }},
        {"x 900 to 720", [](ClockSettings& s) { s.x = 900; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.x, 720); }},
        {"x 720 to 720", [](ClockSettings& s) { s.x = 720; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.x, 720); }},
        {"x 719 kept", [](ClockSettings& s) { s.x = 719; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.x, 719); }},
        {"x 0 kept", [](ClockSettings& s) { s.x = 0; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.x, 0); }},
        {"y -1 to 0", [](ClockSettings& s) { s.y = -1; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.y, 0); }},
        {"y 700 to 560", [](ClockSettings& s) { s.y = 700; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.y, 560); }},
        {"x at the limit of 32 bits", [](ClockSettings& s) { s.x = INT32_MAX; }, true,
         [](const ClockSettings& s) { EXPECT_EQ(s.x, 720); }},
        {"alpha 0 to 16", [](ClockSettings& s) { s.alpha = 0; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.alpha, 16); }},
        {"alpha 15 to 16", [](ClockSettings& s) { s.alpha = 15; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.alpha, 16); }},
        {"alpha 16 kept", [](ClockSettings& s) { s.alpha = 16; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.alpha, 16); }},
        {"size 0 to 1", [](ClockSettings& s) { s.size = 0; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.size, 1); }},
        {"size -4 to 1", [](ClockSettings& s) { s.size = -4; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.size, 1); }},
        {"size 7 to 3", [](ClockSettings& s) { s.size = 7; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.size, 3); }},
        {"size 2 kept", [](ClockSettings& s) { s.size = 2; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.size, 2); }},
        {"mode 5 to 1", [](ClockSettings& s) { s.mode = 5; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.mode, 1); }},
        {"mode 0 kept", [](ClockSettings& s) { s.mode = 0; }, true, [](const ClockSettings& s) { EXPECT_EQ(s.mode, 0); }},
        {"Alpha without layered windows", [](ClockSettings& s) { s.transparent = 3; s.gdip = 1; }, false,
         [](const ClockSettings& s) { EXPECT_EQ(s.transparent, 1); EXPECT_EQ(s.gdip, 0); }},
        {"Alpha with layered windows kept", [](ClockSettings& s) { s.transparent = 3; s.gdip = 1; }, true,
         [](const ClockSettings& s) { EXPECT_EQ(s.transparent, 3); EXPECT_EQ(s.gdip, 1); }},
        {"gdip without Alpha kept", [](ClockSettings& s) { s.transparent = 2; s.gdip = 1; }, false,
         [](const ClockSettings& s) { EXPECT_EQ(s.transparent, 2); EXPECT_EQ(s.gdip, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so a correction made in one row can't hide a missing one in the
        // next.
        ClockSettings s = sane();
        c.set(s);
        correctStartupSettings(s, Desktop, c.layered);
        c.expect(s);
    }
}

// With 0x7E in every byte, an integer alpha is well above its lower limit of 16, and layered
// windows are on, so neither alpha nor the transparency pair has a reason to change. The place is
// set to 10, 10 to keep it valid, which leaves mode and size as the two expected corrections.
TEST(StartupRules, TouchNoOtherField) {
    ClockSettings s;
    std::memset(&s, 0x7E, sizeof s);  // every field out of its range
    s.x = 10;
    s.y = 10;
    ClockSettings before = s;
    correctStartupSettings(s, Desktop, true);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.size, 3);
    // The two expected corrections are undone first, so the byte comparison fails if anything else
    // in the structure moved, including a field added later that this test doesn't name.
    s.mode = before.mode;
    s.size = before.size;
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
}

TEST(StartupRules, TinyDesktopPutsTheClockAtZero) {
    // Narrower than the margin: the smaller of x and R is negative.
    ClockSettings s = sane();
    // The limits here are 60 - 80 = -20 and 30 - 40 = -10. Taking the smaller value gives -20 and
    // -10, and raising to the left and top edge must come after that to end at 0, 0; in the other
    // order the clock would stay at a negative place.
    s.x = 50;
    s.y = 50;
    correctStartupSettings(s, DesktopRect{0, 0, 60, 30}, true);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
}

// A saved place against the monitors, and where the corrections put it.
struct PlaceCase {
    const char* what;
    std::vector<DesktopRect> monitors;
    int32_t x, y, wantX, wantY;
    // Last and with a default, so that rows about the place alone can leave it out and run at size
    // 1.
    int32_t size = 1;
};

// N is deduced from the table, so rows can be added without keeping a count. Layered windows are
// always on here, which keeps the transparency rule out of the place tests.
template <size_t N>
void expectPlaces(const PlaceCase (&cases)[N]) {
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClockSettings s = sane();
        s.x = c.x;
        s.y = c.y;
        s.size = c.size;
        correctStartupSettings(s, c.monitors.data(), c.monitors.size(), true);
        EXPECT_EQ(s.x, c.wantX);
        EXPECT_EQ(s.y, c.wantY);
    }
}

// The monitor is chosen first and its own margins applied after. In the L-shaped pair the point
// 2500, 900 is 580 pixels right of the primary monitor but 300 below the second, so the second
// wins and y becomes 600 - 40 = 560. The point 1700, 1500 is 420 below the primary and farther
// from the second, so y becomes 1080 - 40 = 1040. Coordinates left of or above the primary are
// negative and valid, so a plain clamp to 0 would break those rows.
TEST(StartupRules, TheClockStaysOnItsMonitor) {
    const DesktopRect primary{0, 0, 1920, 1080};
    const PlaceCase cases[] = {
        {"one monitor", {primary}, 1900, 1070, 1840, 1040},
        {"a second monitor to the right", {primary, {1920, 0, 3200, 1024}}, 2500, 500, 2500, 500},
        {"...pulled in from its own right edge", {primary, {1920, 0, 3200, 1024}}, 3190, 1020, 3120, 984},
        {"a second monitor to the left", {primary, {-1280, 0, 0, 1024}}, -1000, 300, -1000, 300},
        {"...at its own left edge", {primary, {-1280, 0, 0, 1024}}, -1280, 0, -1280, 0},
        {"a second monitor above", {primary, {0, -768, 1024, 0}}, 100, -700, 100, -700},
        {"an L-shaped pair: a point in the hole goes to the nearer monitor", {primary, {1920, 0, 3200, 600}},
         2500, 900, 2500, 560},
        {"...and left of it to the other", {primary, {1920, 0, 3200, 600}}, 1700, 1500, 1700, 1040},
        {"the monitor is gone: the nearest one's left edge", {primary}, -1000, 300, 0, 300},
        {"gone, above and left of a monitor that starts elsewhere", {{1920, 200, 3200, 1224}}, 100, 50, 1920, 200},
    };
    expectPlaces(cases);
}

// At 144 DPI the margins are 80 * 144 / 96 = 120 and 40 * 144 / 96 = 60, so 1920 x 1080 gives the
// limits 1800 and 1020, and 1799, 1019 is kept. With mixed scales the margins come from the
// monitor holding the point: 3839 gives 3840 - 120 = 3720, but 1919 gives 1920 - 80 = 1840.
TEST(StartupRules, MarginsScaleWithTheMonitor) {
    // 80 and 40 pixels at 96 DPI, rounded half up at the monitor's DPI, so
    // that as much of the face stays in sight on a scaled monitor.
    const PlaceCase cases[] = {
        {"100 %", {{0, 0, 1920, 1080, 96}}, 5000, 5000, 1840, 1040},
        {"125 %", {{0, 0, 1920, 1080, 120}}, 5000, 5000, 1820, 1030},
        {"150 %", {{0, 0, 1920, 1080, 144}}, 5000, 5000, 1800, 1020},
        {"200 %", {{0, 0, 3840, 2160, 192}}, 5000, 5000, 3680, 2080},
        {"150 %, inside the margin kept", {{0, 0, 1920, 1080, 144}}, 1799, 1019, 1799, 1019},
        {"each monitor its own scale", {{0, 0, 1920, 1080, 96}, {1920, 0, 3840, 1080, 144}}, 3839, 1079, 3720, 1020},
        {"...the other one", {{0, 0, 1920, 1080, 96}, {1920, 0, 3840, 1080, 144}}, 1919, 1079, 1840, 1040},
        {"an unknown scale counts as 100 %", {{0, 0, 1920, 1080, 0}}, 5000, 5000, 1840, 1040},
    };
    expectPlaces(cases);
}

// A face that crosses an edge is kept if monitors cover all of it; otherwise the margins of the
// monitor holding its corner apply. At 1000, 300 size 1 reaches x 1053 and is kept beside a
// monitor starting at 1024, but a start at 1034 leaves a gap and x falls to 1024 - 80 = 944. At
// 960 the face ends at 1013, crosses nothing, and gets the margins too.
TEST(StartupRules, AFaceAcrossMonitorsStaysWhereItWasPut) {
    // Faces of 53 x 24, 106 x 48 and 159 x 72 at 96 DPI; at 144 DPI size 3 is 265 x 120.
    const DesktopRect primary{0, 0, 1024, 768};
    const DesktopRect right{1024, 0, 2048, 768}, left{-1024, 0, 0, 768};
    // The bottom at 600 is what the lower rows turn on. At y 570 a 24 pixel face ends at 594 and
    // fits, and at 590 it ends at 614 and doesn't. At y 560 size 1 ends at 584, but size 2 at 608.
    const DesktopRect lowRight{1024, 0, 2048, 600};
    const PlaceCase cases[] = {
        {"across the edge to a second monitor at the right", {primary, right}, 1000, 300, 1000, 300},
        {"...at size 2", {primary, right}, 1000, 300, 1000, 300, 2},
        {"across the edge to a second monitor at the left", {primary, left}, -10, 200, -10, 200},
        {"across the edge to a monitor above", {primary, {0, -768, 1024, 0}}, 100, -10, 100, -10},
        {"at the corner of four monitors",
         {primary, right, {0, 768, 1024, 1536}, {1024, 768, 2048, 1536}}, 1000, 750, 1000, 750},
        {"wholly on one monitor: pulled in by the margins", {primary, right}, 960, 300, 944, 300},
        {"one monitor", {primary}, 1000, 300, 944, 300},
        {"a gap between the monitors", {primary, {1034, 0, 2058, 768}}, 1000, 300, 944, 300},
        {"partly off both monitors at the far right", {primary, right}, 2000, 300, 1968, 300},
        {"across the edge and partly below both", {primary, right}, 1000, 750, 944, 728},
        {"three monitors, a part in the hole of the L",
         {primary, right, {0, 768, 1024, 1536}}, 1000, 750, 944, 728},
        {"a lower monitor at the right: the face above its bottom kept", {primary, lowRight}, 1000, 570, 1000, 570},
        {"...a part below it pulled back", {primary, lowRight}, 1000, 590, 944, 590},
        {"...the same place kept at size 1 and pulled back at size 2", {primary, lowRight}, 1000, 560, 944, 560, 2},
        {"far past the right edge", {primary, right}, INT32_MAX, 300, 1968, 300},
    };
    expectPlaces(cases);
}

// The face must be measured at the monitors' DPI before asking whether it is covered. From y 500,
// 72 pixels end at 572, above the bottom at 600, but 120 pixels end at 620, so x goes back to 1024
// - 120 = 904. The larger face is five times 53 x 24, not 159 x 72 times 1.5, so scaling the 96
// DPI size gives other numbers.
TEST(StartupRules, AFaceAcrossMonitorsIsMeasuredAtTheirScale) {
    const PlaceCase cases[] = {
        {"159 x 72 at 96 DPI fits above the lower monitor's bottom",
         {{0, 0, 1024, 768, 96}, {1024, 0, 2048, 600, 96}}, 1000, 500, 1000, 500, 3},
        {"265 x 120 at 144 DPI does not: back by the margins at that scale",
         {{0, 0, 1024, 768, 144}, {1024, 0, 2048, 600, 144}}, 1000, 500, 904, 500, 3},
        {"265 x 120 across the edge of two monitors at 144 DPI",
         {{0, 0, 1024, 768, 144}, {1024, 0, 2048, 768, 144}}, 800, 300, 800, 300, 3},
        {"...past the far right edge", {{0, 0, 1024, 768, 144}, {1024, 0, 2048, 768, 144}}, 2000, 300, 1928, 300, 3},
    };
    expectPlaces(cases);
}

}  // namespace
