// What a confirmed settings sheet or a settings reset does to the tray icon,
// the window's visibility and the "hide for now" item, decided without the
// platform. The clock is never left with neither its window nor its icon.
#pragma once
#include <cstdint>

enum class TrayChange { None, Add, Remove };
enum class WindowChange { Show, Hide, Keep };

struct SettingsChangePlan {
    TrayChange tray;          // the icon, when taskTray changed
    bool warnBothHidden;      // the box: icon and clock cannot both be hidden
    bool greyTempHide;        // grey item 40034 (else enable it)
    bool uncheckTempHide;     // and take its check mark away
    WindowChange window;
    bool foreground;          // bring the shown clock to the front
    bool clearHide;           // in the live settings, after the save
    bool clearTempHidden;
    bool relayout;            // rebuild the face at its new size, shape and alpha
};

// `oldTaskTray` is the setting before the sheet or reset; the others are the
// new settings and the runtime flag as they stand.
SettingsChangePlan planSettingsChange(int32_t oldTaskTray, int32_t taskTray, int32_t hide, bool tempHidden);
