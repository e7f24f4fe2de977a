// The clock's place at start on two monitors side by side: a face put across
// their shared edge stays there, one on a single monitor is still kept in by
// the margins. Run by its own test entries, once with the second monitor
// right of the primary one and once left of it (MIRVANE_MONITORS tells which),
// on a screen cut into two 1024 x 768 monitors.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(param)->push_back(info.rcMonitor);
    return TRUE;
}

// The monitors as left/top/widthxheight, in the platform's order.
std::string monitorRects() {
    std::vector<RECT> monitors;
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::string lefts;
    for (const RECT& r : monitors) {
        if (!lefts.empty()) lefts += ",";
        lefts += std::to_string(r.left) + "/" + std::to_string(r.top) + "/" + std::to_string(r.right - r.left) + "x" +
                 std::to_string(r.bottom - r.top);
    }
    return lefts;
}

class TwoMonitors : public e2e::ClockTest {};

struct PlaceCase {
    const char *what, *x, *y, *size;
    int left, top, width;
};

TEST_F(TwoMonitors, APlaceAcrossTheSharedEdgeIsKeptAndSaved) {
    const std::string layout = e2e::toCp932(testsupport::environmentValue(L"MIRVANE_MONITORS"));
    ASSERT_FALSE(layout.empty()) << "MIRVANE_MONITORS must say where the second monitor is: right or left";
    const bool right = layout == "right";
    // The primary monitor always at 0,0; the second beside it.
    ASSERT_EQ(monitorRects(), right ? "0/0/1024x768,1024/0/1024x768" : "0/0/1024x768,-1024/0/1024x768")
        << "this test needs a screen cut into two monitors (tests/e2e/run_on_screen --monitors " << layout << ")";

    const std::vector<PlaceCase> atTheRight = {
        {"across the edge", "1000", "300", "1", 1000, 300, 53},
        {"across the edge, large", "980", "600", "2", 980, 600, 106},
        {"on the primary monitor, within the margin", "960", "300", "1", 944, 300, 53},
        {"partly off the second monitor", "2000", "300", "1", 1968, 300, 53},
        {"across the edge, partly below both", "1000", "750", "1", 944, 728, 53},
    };
    const std::vector<PlaceCase> atTheLeft = {
        {"across the edge", "-10", "200", "1", -10, 200, 53},
        {"across the edge, large", "-70", "0", "3", -70, 0, 159},
        {"on the second monitor, within the margin", "-60", "200", "1", -80, 200, 53},
        {"partly off the second monitor", "-1030", "200", "1", -1024, 200, 53},
    };
    for (const PlaceCase& c : right ? atTheRight : atTheLeft) {
        SCOPED_TRACE(std::string(c.what) + ": X=" + c.x + " Y=" + c.y + " SIZE=" + c.size);
        std::string dir = e2e::freshFolder("two_monitors");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({std::string("X=") + c.x, std::string("Y=") + c.y,
                                                                       std::string("SIZE=") + c.size})));
        ASSERT_TRUE(start(dir));
        RECT r = rect();
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(closeAndWait(), 0);
        EXPECT_EQ(e2e::iniValue(dir, "X"), std::to_string(c.left));
        EXPECT_EQ(e2e::iniValue(dir, "Y"), std::to_string(c.top));
    }
}

}  // namespace
