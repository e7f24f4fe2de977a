// What the tray icon's callback asks of the clock, decided without the
// platform. The clock asks the shell for version 3 of the tray's messages,
// so besides the mouse messages the callback also brings the keyboard's
// selection (Enter or Space on the icon), the keyboard's menu request
// (Shift+F10 or the Apps key) and, after the mouse's own messages, a second
// request for the same click; each user action opens the menu once.
#pragma once

// The callback's lParam values the clock tells apart: the mouse messages
// (the platform's WM_ numbers) and the version 3 notifications.
enum : unsigned {
    TrayContextMenu = 0x007B,    // WM_CONTEXTMENU: Shift+F10 or Apps, also after a right-click
    TrayMouseMove = 0x0200,      // WM_MOUSEMOVE
    TrayLeftDown = 0x0201,       // WM_LBUTTONDOWN
    TrayLeftUp = 0x0202,         // WM_LBUTTONUP
    TrayLeftDoubleClick = 0x0203,  // WM_LBUTTONDBLCLK
    TrayRightDown = 0x0204,      // WM_RBUTTONDOWN
    TrayRightUp = 0x0205,        // WM_RBUTTONUP
    TraySelect = 0x0400,         // NIN_SELECT: after a left click
    TrayKeySelect = 0x0401,      // NIN_KEYSELECT: Enter or Space (some shells send it twice)
};

enum class TrayAnswer {
    Nothing,
    Silence,   // to the front and the sound stopped, as a left press does
    DateTime,  // the system's Date/Time settings, as a double-click does
    Menu,      // the context menu, as a right-click opens it
    KeyMenu,   // the context menu asked by the keyboard on the icon
};

// What the clock keeps of the callbacks before: the right button has just
// asked for the menu, so the shell's WM_CONTEXTMENU for that same click
// (after the button's release) is no request of its own. Starts cleared.
struct TrayCallbackMemory {
    bool rightButtonAsked;
};

// The answer to the callback `message`; `menuOpen` is whether the clock's
// menu is on the screen now. Updates `memory`.
TrayAnswer answerTrayCallback(unsigned message, bool menuOpen, TrayCallbackMemory& memory);
