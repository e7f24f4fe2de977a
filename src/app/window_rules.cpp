// The clock window's start-up rules: alpha per face, visibility per flags.
#include "app/window_rules.h"

#include "common/face_mode.h"

uint8_t windowAlphaFor(uint16_t transparent, uint8_t alpha) {
    // Every value but Alpha (3), even an unknown one, gives 255, so a low `alpha` cannot fade the
    // other faces.
    return transparent == Alpha ? alpha : 255;
}

StartupVisibility startupVisibility(int32_t taskTray, int32_t hide) {
    StartupVisibility v{false, false, false};
    if (taskTray == 0) {
        v.greyTempHide = true;
        v.clearHide = hide != 0;
    } else {
        v.greyTempHide = hide != 0;
        v.addTrayIcon = true;
    }
    return v;
}

bool clockOutOfSight(int32_t taskTray, int32_t hide, bool tempHidden, bool iconShown) {
    // taskTray 1, hide 1 and iconShown false give false: a missing icon outranks both hiding
    // flags.
    return taskTray != 0 && iconShown && (hide != 0 || tempHidden);
}
