// Where a number box's digits stand against the arrows of its up-down, for
// the tests of the dialogs that have such boxes.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "res/resource.h"
#include "settings_ui/alarm_sheet.h"
#include "support/wide_text_win32.h"
#include "support/window_win32.h"

namespace testsupport {

inline RECT placeInDialog(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// What is wrong with the digits the up-down's box holds now: its first one
// scrolled out of sight, or the last one reaching past the arrows' left edge;
// empty when they lie wholly left of the arrows.
inline std::string digitsLeftOfArrows(HWND dialog, int upDownId) {
    HWND spin = GetDlgItem(dialog, upDownId);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0));
    if (!spin || !edit) return "no up-down with a box";
    wchar_t wide[32] = L"";
    GetWindowTextW(edit, wide, 32);
    const int length = static_cast<int>(wcslen(wide));
    if (length == 0) return "an empty box";
    const std::string text = toCp932(wide);
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, wide, length, &extent);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    // Where the first character is drawn, in the box's client area.
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    POINT first = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    RECT area;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(edit, dialog, &first, 1);
    MapWindowPoints(edit, dialog, reinterpret_cast<POINT*>(&area), 2);
    const RECT arrows = placeInDialog(dialog, spin);
    char problem[160] = "";
    if (first.x < area.left)
        snprintf(problem, sizeof problem, "\"%s\" begins at %ld, left of its text area at %ld", text.c_str(), first.x,
                 area.left);
    else if (first.x + extent.cx > arrows.left)
        snprintf(problem, sizeof problem, "\"%s\" (%ld to %ld) reaches past the arrows' left edge at %ld",
                 text.c_str(), first.x, first.x + extent.cx, arrows.left);
    return problem;
}

// `text` typed into the up-down's box over what it held, a key at a time,
// and what is wrong then: the box refused a key, or digitsLeftOfArrows.
inline std::string typedDigitsLeftOfArrows(HWND dialog, int upDownId, const char* text) {
    HWND edit = reinterpret_cast<HWND>(SendDlgItemMessageW(dialog, upDownId, UDM_GETBUDDY, 0, 0));
    if (!edit) return "no up-down with a box";
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t c : toWide(text)) SendMessageW(edit, WM_CHAR, c, 1);
    wchar_t held[32] = L"";
    GetWindowTextW(edit, held, 32);
    if (toWide(text) != held) return "holds \"" + toCp932(held) + "\" once \"" + text + "\" is typed";
    return digitsLeftOfArrows(dialog, upDownId);
}

// The other controls the up-down's arrows cover (its own box and the group
// boxes around it aside), one line each.
inline std::string arrowsCover(HWND dialog, int upDownId) {
    HWND spin = GetDlgItem(dialog, upDownId);
    HWND edit = reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0));
    const RECT arrows = placeInDialog(dialog, spin);
    std::string covered;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::string cls = toCp932(classOf(c));
        const LONG style = GetWindowLongW(c, GWL_STYLE);
        const bool groupBox = cls == "Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
        if (c == spin || c == edit || groupBox || !(style & WS_VISIBLE)) continue;
        RECT r = placeInDialog(dialog, c), both;
        if (IntersectRect(&both, &arrows, &r)) {
            char line[96];
            snprintf(line, sizeof line, "control %d (%s) at %ld,%ld-%ld,%ld; ", GetDlgCtrlID(c), cls.c_str(), r.left,
                     r.top, r.right, r.bottom);
            covered += line;
        }
    }
    return covered;
}

// For each up-down and the number typed into its box: the box's digits as
// the dialog showed them, then as typed, must lie wholly left of the arrows,
// and the arrows cover no other control. One line for each fault, naming
// `where` and the up-down.
inline std::vector<std::string> numberBoxFaults(HWND dialog, const std::string& where,
                                                const std::vector<std::pair<int, const char*>>& typed) {
    std::vector<std::string> faults;
    for (const auto& box : typed) {
        const std::string name = where + ", up-down " + std::to_string(box.first);
        std::string shown = digitsLeftOfArrows(dialog, box.first);
        if (!shown.empty()) faults.push_back(name + " as shown: " + shown);
        std::string afterTyping = typedDigitsLeftOfArrows(dialog, box.first, box.second);
        if (!afterTyping.empty()) faults.push_back(name + " as typed: " + afterTyping);
        std::string covered = arrowsCover(dialog, box.first);
        if (!covered.empty()) faults.push_back(name + " covers " + covered);
    }
    return faults;
}

// The alarm page's six boxes, with 23 typed into the hours and 59 into the
// minutes; and the quick alarm's two, with 1440 minutes and 59 seconds.
inline std::vector<std::pair<int, const char*>> alarmPageTimes() {
    std::vector<std::pair<int, const char*>> boxes;
    for (const AlarmSlotIds& ids : AlarmSlotControls) {
        boxes.push_back({ids.hourSpin, "23"});
        boxes.push_back({ids.minuteSpin, "59"});
    }
    return boxes;
}
inline std::vector<std::pair<int, const char*>> quickAlarmTimes() {
    return {{IDC_QUICK_MINUTES_SPIN, "1440"}, {IDC_QUICK_SECONDS_SPIN, "59"}};
}
// The settings sheet's sound page: 60 minutes, and 23 in both hour boxes.
inline std::vector<std::pair<int, const char*>> soundPageNumbers() {
    return {{IDC_SOUND_REPEAT_SPIN, "60"}, {IDC_SOUND_QUIET_FROM_SPIN, "23"}, {IDC_SOUND_QUIET_TO_SPIN, "23"}};
}

}  // namespace testsupport
