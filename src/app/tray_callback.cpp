// Which of the tray icon's callbacks open the menu, silence the sound or
// start the Date/Time settings.
#include "app/tray_callback.h"

TrayAnswer answerTrayCallback(unsigned message, bool menuOpen, TrayCallbackMemory& memory) {
    const bool rightButtonAsked = memory.rightButtonAsked;
    memory.rightButtonAsked = false;
    switch (message) {
    // The mouse keeps its meanings.
    case TrayLeftDown: return TrayAnswer::Silence;
    case TrayLeftDoubleClick: return TrayAnswer::DateTime;
    case TrayRightDown: memory.rightButtonAsked = true; return TrayAnswer::Menu;
    // Between the right button's press and the shell's menu request for it
    // only its release and moves come.
    case TrayRightUp:
    case TrayMouseMove: memory.rightButtonAsked = rightButtonAsked; return TrayAnswer::Nothing;
    case TrayContextMenu: return rightButtonAsked || menuOpen ? TrayAnswer::Nothing : TrayAnswer::KeyMenu;
    // A second selection of one Enter comes while its menu is open.
    case TrayKeySelect: return menuOpen ? TrayAnswer::Nothing : TrayAnswer::KeyMenu;
    // The left press before it has done what a click does.
    case TraySelect: return TrayAnswer::Nothing;
    }
    return TrayAnswer::Nothing;
}
