// The clock's notice box.
#include "app/notice_win32.h"

#include <cstring>

#include "app/app_state.h"
#include "common/text_win32.h"
#include "dialogs/dialog_texts.h"

void tellUser(HWND window, const wchar_t* text) {
    const WideText<16> caption(MessageBoxCaption, std::strlen(MessageBoxCaption));
    beginDialog();
    MessageBoxW(window, text, caption.text, MB_OK | MB_ICONEXCLAMATION);
    endDialog(window);
}

void tellUser(HWND window, const char* text) {
    // Room for any of the clock's notices: one code page 932 character is
    // one UTF-16 unit.
    const WideText<WideTextRoom + 1> wide(text, std::strlen(text));
    tellUser(window, wide.text);
}
