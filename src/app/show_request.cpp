// The running clock's answer to a second start.
#include "app/show_request.h"

#include "app/window_rules.h"

ShowRequestAnswer answerShowRequest(int32_t taskTray, int32_t hide, bool tempHidden, bool dialogOpen, bool iconShown) {
    if (dialogOpen) return ShowRequestAnswer::RaiseDialog;
    // Without the tray icon the clock is never hidden, whatever `hide` says.
    if (clockOutOfSight(taskTray, hide, false, iconShown)) return ShowRequestAnswer::StayHidden;
    return tempHidden ? ShowRequestAnswer::EndTempHide : ShowRequestAnswer::Raise;
}
