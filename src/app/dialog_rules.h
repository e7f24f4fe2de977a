// One dialog at a time: what the clock does with a request for its menu and
// with a command while one of its modal dialogs or message boxes is open.
#pragma once

// A right-click on the clock or on its tray icon, or the keyboard's menu
// request (Shift+F10, the Apps key). It always silences a ringing sound; with
// a dialog open it brings that dialog to the front instead of opening the
// menu, since a command from the menu could open a second dialog over the
// first or end the clock under it.
enum class MenuRequestFrom {
    Pointer,        // the menu opens at the cursor
    ClockKeyboard,  // the keys on the clock: the cursor may be anywhere, so at the clock's top-left corner
};
struct MenuRequestPlan {
    bool stopSound;
    bool openMenu;
    bool raiseDialog;
    bool atClockCorner;  // else at the cursor
};
MenuRequestPlan planMenuRequest(bool dialogOpen, MenuRequestFrom from);

// Whether `command` opens a dialog or ends the clock, and so waits while a
// dialog is open (it is dropped; a close is carried out once the last dialog
// has closed).
bool opensDialogOrEnds(unsigned command);
