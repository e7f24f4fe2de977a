// The tray icon, visibility and "hide for now" item after a settings change,
// row by row of the visibility rules.
#include "app/settings_change.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SettingsChange, VisibilityRows) {
    const WindowChange Show = WindowChange::Show, Hide = WindowChange::Hide, Keep = WindowChange::Keep;
    struct Row {
        int taskTray, hide;
        bool tempHidden;
        WindowChange window;
        bool grey, uncheck, clearHide, clearTempHidden, warn, foreground, relayout;
    } rows[] = {
        // No icon, clock set hidden: warned, shown after all.
        {0, 1, false, Show, true, true, true, true, true, true, true},
        {0, 1, true, Show, true, true, true, true, true, true, true},
        // No icon: shown.
        {0, 0, false, Show, true, true, true, true, false, true, true},
        {0, 0, true, Show, true, true, true, true, false, true, true},
        // Icon, clock set hidden: hidden, the item greyed.
        {1, 1, false, Hide, true, true, false, true, false, false, false},
        {1, 1, true, Hide, true, true, false, true, false, false, false},
        // Icon, clock shown.
        {1, 0, false, Show, false, false, false, false, false, false, true},
        // Icon, clock hidden for now: it stays so, the item keeps its check mark.
        {1, 0, true, Keep, false, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        for (int oldTaskTray : {0, 1}) {
            SCOPED_TRACE("taskTray " + std::to_string(r.taskTray) + " hide " + std::to_string(r.hide) +
                         " tempHidden " + std::to_string(r.tempHidden) + " old taskTray " +
                         std::to_string(oldTaskTray));
            SettingsChangePlan p = planSettingsChange(oldTaskTray, r.taskTray, r.hide, r.tempHidden);
            EXPECT_EQ(p.window, r.window);
            EXPECT_EQ(p.greyTempHide, r.grey);
            EXPECT_EQ(p.uncheckTempHide, r.uncheck);
            EXPECT_EQ(p.clearHide, r.clearHide);
            EXPECT_EQ(p.clearTempHidden, r.clearTempHidden);
            EXPECT_EQ(p.warnBothHidden, r.warn);
            EXPECT_EQ(p.foreground, r.foreground);
            EXPECT_EQ(p.relayout, r.relayout);
        }
    }
}

TEST(SettingsChange, TrayIconFollowsTheSetting) {
    struct {
        int oldTaskTray, taskTray;
        TrayChange tray;
    } cases[] = {
        {0, 1, TrayChange::Add}, {1, 0, TrayChange::Remove}, {1, 1, TrayChange::None},
        {0, 0, TrayChange::None}, {7, 1, TrayChange::None},  // any nonzero value is on
    };
    for (const auto& c : cases)
        EXPECT_EQ(planSettingsChange(c.oldTaskTray, c.taskTray, 0, false).tray, c.tray)
            << c.oldTaskTray << " -> " << c.taskTray;
}

}  // namespace
