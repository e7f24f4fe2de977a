// Whether a press of the menu keys reaches an alarm popup instead of opening
// the menu, decided without the platform. A popup opens without taking the
// keyboard from the program the user types in; a keyboard user reaches it by
// the clock's menu keys (Shift+F10 or Apps on the clock, Enter, Space,
// Shift+F10 or Apps on the tray icon): the first press after a popup opened
// brings the newest popup to the front with the keyboard on its OK. Later
// presses open the menu, so that a popup left open never keeps the keyboard
// from the menu. The mouse's right-click opens the menu as ever and is no
// press of these keys.
#pragma once
#include <cstdint>

enum class MenuAsker {
    ClockKeys,  // Shift+F10 or Apps on the clock
    TrayKeys,   // Enter, Space, Shift+F10 or Apps on the tray icon
};

enum class MenuKeyAnswer {
    Menu,         // the menu request as before
    ReachPopup,   // the newest popup to the front, its OK with the keyboard, the sound silenced
    Nothing,
};

// What the clock keeps between presses: how many popups had opened at the
// last press of the menu keys. Starts cleared.
struct PopupReachMemory {
    uint32_t popupsSeen;
};

// The popups are numbered from 1 as they open. `newestOpen` is the number of
// the newest popup open now (0: none), `opened` how many have opened so far;
// `popupHasKeyboard` whether an alarm popup is the window with the keyboard
// now. Updates `memory`.
MenuKeyAnswer answerMenuKeys(MenuAsker asker, uint32_t newestOpen, uint32_t opened, bool popupHasKeyboard,
                             PopupReachMemory& memory);
