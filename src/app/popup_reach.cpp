// The first press of the menu keys after an alarm popup opened reaches it.
#include "app/popup_reach.h"

MenuKeyAnswer answerMenuKeys(MenuAsker asker, uint32_t newestOpen, uint32_t opened, bool popupHasKeyboard,
                             PopupReachMemory& memory) {
    // The tray cannot have the keyboard while a popup has it: a request of
    // its keys then is the second selection some shells send for one Enter,
    // after the first has brought the popup forward.
    if (asker == MenuAsker::TrayKeys && popupHasKeyboard) return MenuKeyAnswer::Nothing;
    const bool unseen = newestOpen > memory.popupsSeen;
    memory.popupsSeen = opened;
    return unseen ? MenuKeyAnswer::ReachPopup : MenuKeyAnswer::Menu;
}
