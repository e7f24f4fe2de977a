// Both property sheets, every page: each control lies inside its page, so no
// label, box or trackbar is cut off. A sheet lays its pages out in its frame's
// font; this holds only if the pages still come out in their own units. The
// run in a prefix without a mapping of the Japanese UI font (where the
// frame's font is narrower than the pages') is the one that shows it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/settings_sheet_win32.h"
#include "support/clock_fixture_win32.h"
#include "support/dialog_script_win32.h"

namespace {

struct Fit {
    int pages = 0;
    int controls = 0;
    std::vector<std::string> outside;  // one line for each control that is not inside its page
};

std::string describe(int page, HWND control, const RECT& r, const RECT& area) {
    char cls[32] = "", text[64] = "", line[256];
    GetClassNameA(control, cls, sizeof cls);
    GetWindowTextA(control, text, sizeof text);
    snprintf(line, sizeof line, "page %d, control %d (%s \"%s\"): %ld,%ld-%ld,%ld outside 0,0-%ld,%ld", page,
             GetDlgCtrlID(control), cls, text, r.left, r.top, r.right, r.bottom, area.right, area.bottom);
    return line;
}

// Visits every page of the sheet in front and measures its controls, then cancels.
bool measureEveryPage(HWND sheet, Fit& fit) {
    HWND tabs = PropSheet_GetTabControl(sheet);
    fit.pages = TabCtrl_GetItemCount(tabs);
    RECT sheetArea;
    GetClientRect(sheet, &sheetArea);
    for (int i = 0; i < fit.pages; ++i) {
        PropSheet_SetCurSel(sheet, nullptr, i);
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        if (!page) {
            fit.outside.push_back("page " + std::to_string(i) + " not made");
            continue;
        }
        RECT area, placed;
        GetClientRect(page, &area);
        GetWindowRect(page, &placed);
        MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&placed), 2);
        if (placed.left < 0 || placed.top < 0 || placed.right > sheetArea.right || placed.bottom > sheetArea.bottom)
            fit.outside.push_back("page " + std::to_string(i) + " outside the sheet");
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (!(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE)) continue;
            ++fit.controls;
            RECT r;
            GetWindowRect(c, &r);
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
            if (r.left < 0 || r.top < 0 || r.right > area.right || r.bottom > area.bottom)
                fit.outside.push_back(describe(i, c, r, area));
        }
    }
    PropSheet_PressButton(sheet, PSBTN_CANCEL);
    return true;
}

class SheetFit : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_TRUE(clock.open("sheet_fit_test")); }
    void TearDown() override {
        testsupport::stopDialogScript();
        clock.close();
    }
    testsupport::TestClock clock;
};

TEST_P(SheetFit, EveryControlOfEveryPageLiesInsideItsPage) {
    const bool settings = GetParam() == 0;
    // The clock's tick could go off for a row of the current minute.
    KillTimer(clock.window(), 1);
    Fit fit;
    testsupport::Watchdog dog;
    testsupport::playDialogScript({{nullptr, [&](HWND sheet) {
                                        if (!PropSheet_GetTabControl(sheet)) return false;
                                        return measureEveryPage(sheet, fit);
                                    }}});
    HINSTANCE self = GetModuleHandleA(nullptr);
    const int result = settings ? runSettingsSheet(clock.window(), self) : runAlarmSheet(clock.window(), self);
    EXPECT_EQ(result, 0) << "cancelled";
    EXPECT_EQ(fit.pages, settings ? 4 : 14);
    EXPECT_GT(fit.controls, fit.pages * 5);
    for (const std::string& line : fit.outside) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(BothSheets, SheetFit, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Settings" : "Alarms");
                         });

}  // namespace
