// The running clock's answer to a second start of the program, for each
// state of its visibility flags and with or without a dialog open.
#include <gtest/gtest.h>

#include "app/show_request.h"

namespace {

TEST(ShowRequest, HiddenForNowComesBackHiddenBySettingStaysAndAnOpenDialogComesFirst) {
    using A = ShowRequestAnswer;
    struct {
        const char* name;
        int32_t taskTray, hide;
        bool tempHidden, dialogOpen;
        A answer;
        bool iconShown = true;
    } cases[] = {
        {"shown", 1, 0, false, false, A::Raise},
        {"shown without the tray icon", 0, 0, false, false, A::Raise, false},
        {"hidden for now", 1, 0, true, false, A::EndTempHide},
        {"hidden by setting", 1, 1, false, false, A::StayHidden},
        {"hide without the tray icon is shown", 0, 1, false, false, A::Raise, false},
        {"any nonzero value counts as set", -3, 7, false, false, A::StayHidden},
        {"a dialog over the shown clock", 1, 0, false, true, A::RaiseDialog},
        {"a dialog, the clock hidden for now", 1, 0, true, true, A::RaiseDialog},
        {"a dialog, the clock hidden by setting", 1, 1, false, true, A::RaiseDialog},
        // The shell refused the icon or forgot it: the clock is the only way.
        {"hidden by setting, the icon refused", 1, 1, false, false, A::Raise, false},
        {"hidden for now, the icon refused", 1, 0, true, false, A::EndTempHide, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerShowRequest(c.taskTray, c.hide, c.tempHidden, c.dialogOpen, c.iconShown), c.answer) << c.name;
}

}  // namespace
