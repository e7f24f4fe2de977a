// Texts in and out of the dialogs under test, wide at the platform and code
// page 932 on the tests' side (their literals are 932, as the program's are),
// so that the same checks hold at every system code page.
#pragma once
#include <windows.h>

#include <string>

#include "common/text_win32.h"

namespace typedtext {

// A UTF-16 text as code page 932 bytes; "<not in 932>" when it cannot be.
inline std::string cp932Of(const wchar_t* text) {
    static char out[4 * WideTextRoom];
    out[0] = '\0';
    if (!text) return "(null)";
    if (wideToCp932(text, out, sizeof out, Cp932Cut::Never) != Cp932Fit::Held) return "<not in 932>";
    return out;
}

// A code page 932 text as UTF-16.
inline std::wstring wideOf(const std::string& cp932) {
    static wchar_t out[WideTextRoom + 1];
    cp932ToWide(cp932.c_str(), cp932.size() + 1, out, WideTextRoom + 1);
    return out;
}

// A window's text, read wide.
inline std::string windowText(HWND window) {
    wchar_t text[WideTextRoom + 1] = L"";
    GetWindowTextW(window, text, WideTextRoom + 1);
    return cp932Of(text);
}
inline std::string itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

// A code page 932 text typed into a window, or a UTF-16 one with what code
// page 932 lacks.
inline void setText(HWND window, const std::string& cp932) { SetWindowTextW(window, wideOf(cp932).c_str()); }
inline void setItemText(HWND dialog, int id, const std::string& cp932) { setText(GetDlgItem(dialog, id), cp932); }
inline void setItemText(HWND dialog, int id, const wchar_t* text) { SetWindowTextW(GetDlgItem(dialog, id), text); }

// The texts of a message box: its caption and every static's text, each
// followed by "|".
inline std::string boxTexts(HWND box) {
    std::string all = windowText(box) + "|";
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = L"";
        GetClassNameW(child, cls, 32);
        if (lstrcmpiW(cls, L"Static") != 0) continue;
        const std::string text = windowText(child);
        if (!text.empty()) all += text + "|";
    }
    return all;
}

}  // namespace typedtext
