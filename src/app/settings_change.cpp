// The tray icon and visibility after a settings change.
#include "app/settings_change.h"

SettingsChangePlan planSettingsChange(int32_t oldTaskTray, int32_t taskTray, int32_t hide, bool tempHidden) {
    SettingsChangePlan p{};
    const bool tray = taskTray != 0;
    if (tray != (oldTaskTray != 0)) p.tray = tray ? TrayChange::Add : TrayChange::Remove;
    p.window = WindowChange::Keep;
    if (!tray) {
        // Without the icon the clock is the only way back: it is shown.
        p.warnBothHidden = hide != 0;
        p.greyTempHide = p.uncheckTempHide = true;
        p.window = WindowChange::Show;
        p.foreground = true;
        p.clearHide = p.clearTempHidden = true;
        p.relayout = true;
    } else if (hide) {
        p.greyTempHide = p.uncheckTempHide = true;
        p.window = WindowChange::Hide;
        p.clearTempHidden = true;
    } else if (!tempHidden) {
        p.window = WindowChange::Show;
        p.relayout = true;
    }
    // Hidden for now and still allowed to be: it stays hidden, checked.
    return p;
}
