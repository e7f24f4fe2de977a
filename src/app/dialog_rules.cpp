// The menu and the commands while a dialog of the clock is open.
#include "app/dialog_rules.h"

#include "res/resource.h"

namespace {

const unsigned DialogCommands[] = {
    IDC_CMD_EXIT,           IDC_CMD_RESET_SETTINGS, IDC_CMD_SETTINGS,
    IDC_CMD_ALARM_SETTINGS, IDC_CMD_RESET_ALARMS,   IDC_CMD_QUICK_ALARM,
};

}  // namespace

MenuRequestPlan planMenuRequest(bool dialogOpen, MenuRequestFrom from) {
    return MenuRequestPlan{true, !dialogOpen, dialogOpen, from == MenuRequestFrom::ClockKeyboard};
}

bool opensDialogOrEnds(unsigned command) {
    for (unsigned c : DialogCommands)
        if (c == command) return true;
    return false;
}
