// The popup's snooze menu: where it opens, its three choices, and keeping it
// above the popup while it is open.
#include "alerts/snooze_menu_win32.h"

#include <cstring>

#include "alerts/snooze.h"
#include "common/text_win32.h"

namespace {

// Where the menu opens: at the cursor for the mouse; for the keyboard
// (lParam -1) at the top-left corner of the popup's window that has it.
POINT menuPlace(HWND popup, HWND from, LPARAM at) {
    if (at != -1) return POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    HWND corner = from && (from == popup || IsChild(popup, from)) ? from : popup;
    RECT r{0, 0, 0, 0};
    GetWindowRect(corner, &r);
    return POINT{r.left, r.top};
}

}  // namespace

void openSnoozeMenu(HWND popup, HWND from, LPARAM at) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    const UINT grey = snoozesFull(waitingSnoozes) ? MF_GRAYED : 0;
    for (int i = 0; i < SnoozeChoiceCount; ++i) {
        const char* text = snoozeMenuTexts[i];
        const WideText<32> item(text, std::strlen(text) + 1);
        AppendMenuW(menu, MF_STRING | grey, snoozeChoices[i].command, item.text);
    }
    const POINT p = menuPlace(popup, from, at);
    // Only a menu whose owner is in front closes at a click elsewhere.
    SetForegroundWindow(popup);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, popup, nullptr);
    PostMessageW(popup, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

void keepMenuAbove(HWND popup, HWND menuWindow) {
    if (!menuWindow) return;
    for (HWND above = GetWindow(menuWindow, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
        if (above == popup) {
            SetWindowPos(menuWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return;
        }
}
