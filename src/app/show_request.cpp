// The running clock's answer to a second start.
#include "app/show_request.h"

ShowRequestAnswer answerShowRequest(int32_t taskTray, int32_t hide, bool tempHidden, bool dialogOpen) {
    if (dialogOpen) return ShowRequestAnswer::RaiseDialog;
    // Without the tray icon the clock is never hidden, whatever `hide` says.
    if (taskTray != 0 && hide != 0) return ShowRequestAnswer::StayHidden;
    return tempHidden ? ShowRequestAnswer::EndTempHide : ShowRequestAnswer::Raise;
}
