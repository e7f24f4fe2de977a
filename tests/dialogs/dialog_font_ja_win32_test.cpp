// The font every dialog is made in, through the program's own entries: the
// templates' "ＭＳ Ｐゴシック" where it is installed, else a Japanese user
// interface face at the same point size, else the default GUI font's, and no
// label cut off. Run where the templates' face is installed, with it (and the
// Japanese faces) taken for missing, and in a prefix of its own where it
// really is missing.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/popup_win32.h"
#include "alerts/quick_alarm_win32.h"
#include "app/app_state.h"
#include "dialogs/dialog_font_win32.h"
#include "dialogs/typed_text_win32.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/settings_sheet_win32.h"
#include "support/clock_fixture_win32.h"
#include "support/dialog_script_win32.h"

namespace {

using testsupport::DialogStep;

// Spelled in escapes, so the value does not hang on the encoding the compiler reads this file in.
// The letters are the full-width ones and wcscmp compares them unit by unit, so "MS PGothic" in
// plain letters would not match.
const wchar_t TemplateFace[] = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";  // ＭＳ Ｐゴシック
// The order matters: expectedFace takes the first one installed, so this list has to rank the
// faces as the program does.
const wchar_t* const JapaneseUiFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"};

// What one dialog came out as.
struct Made {
    std::string name;
    std::wstring face;
    // As in LOGFONTW: negative, the character height in pixels.
    LONG height = 0;
    std::vector<std::string> cut;  // each label whose text does not fit it
};

// Narrow text for test names and failure messages. The length -1 converts the terminator too, so
// out ends where the text does.
std::string utf8(const std::wstring& w) {
    char out[512] = "";
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// The labels, check boxes and radio buttons whose text needs more room than
// their control gives it, in the control's own font.
BOOL CALLBACK measureLabel(HWND control, LPARAM param) {
    // param is the Made that measure hands to EnumChildWindows. Each return is TRUE, since FALSE
    // would end the enumeration and leave the remaining labels unmeasured.
    Made& made = *reinterpret_cast<Made*>(param);
    wchar_t cls[32] = L"", text[256] = L"";
    GetClassNameW(control, cls, 32);
    GetWindowTextW(control, text, 256);
    if (!text[0] || !IsWindowVisible(control)) return TRUE;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so the comparison keeps statics that show
    // plain text and drops icons, frames and the like.
    const bool isStatic = lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) <= SS_RIGHT;
    const LONG kind = style & BS_TYPEMASK;
    // BS_TYPEMASK cuts the style down to the button's kind. Push buttons and group boxes share the
    // class "Button" but fail this test.
    const bool isCheck = lstrcmpiW(cls, L"Button") == 0 &&
                         (kind == BS_AUTOCHECKBOX || kind == BS_CHECKBOX || kind == BS_AUTORADIOBUTTON ||
                          kind == BS_RADIOBUTTON);
    if (!isStatic && !isCheck) return TRUE;
    RECT area;
    GetClientRect(control, &area);
    // A client area starts at 0, so right is its width. A check box or radio button loses the
    // width of its mark and a gap of 3 pixels: 100 pixels with a 13-pixel mark leave 84 for the
    // text.
    const int room = area.right - (isCheck ? GetSystemMetrics(SM_CXMENUCHECK) + 3 : 0);
    HDC dc = GetDC(control);
    // A DC from GetDC starts with the system font, so without this the text would be measured in a
    // face the control does not use.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT need = {0, 0, room, 0};
    const bool wraps = isStatic && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
    // DT_CALCRECT draws nothing and only changes need. With DT_WORDBREAK the rectangle keeps its
    // width and grows downwards, and gets wider only for a word that cannot be broken; with
    // DT_SINGLELINE its right edge moves to the end of the text. DT_NOPREFIX gives an ampersand a
    // width of its own.
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // A wrapped label mostly shows its lack of room in the height, a check box's single line in
    // the width, so either one counts.
    if (need.right > room || need.bottom > area.bottom)
        made.cut.push_back("\"" + utf8(text) + "\" needs " + std::to_string(need.right) + "x" +
                           std::to_string(need.bottom) + " in " + std::to_string(room) + "x" +
                           std::to_string(area.bottom));
    return TRUE;
}

Made measure(HWND dialog, const std::string& name) {
    Made made;
    made.name = name;
    LOGFONTW font = {};
    // GetObjectW returns the logical font as it was asked for. The face is thus the name the
    // dialog requested, even if the font mapper drew with another.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    made.face = font.lfFaceName;
    made.height = font.lfHeight;
    // Goes through nested children as well, so a label inside a child dialog is measured too.
    EnumChildWindows(dialog, measureLabel, reinterpret_cast<LPARAM>(&made));
    return made;
}

// The platform's own answer, asked as the program asks it.
bool installed(const wchar_t* face) { return dialogFontDefaults.faceInstalled(face); }

// The templates' face taken for missing, the others as the platform has them.
bool allButTheTemplateFace(const wchar_t* face) { return wcscmp(face, TemplateFace) != 0 && installed(face); }

// Neither the templates' face nor any Japanese user interface face installed.
bool noJapaneseUiFace(const wchar_t* face) {
    for (const wchar_t* japanese : JapaneseUiFaces)
        if (wcscmp(face, japanese) == 0) return false;
    // The template's face is refused here as well, so only the default GUI font is left for the
    // program to take.
    return allButTheTemplateFace(face);
}

// fontsName uses the value as an index: a new value needs a name in the same place there and an
// entry in the instantiation below.
enum class Fonts { AsInstalled, TemplateFaceMissing, NoJapaneseUiFace };

// Stops at the first alarm popup. If there is none, the caller's handle stays as it was, so it
// must start as null.
BOOL CALLBACK findPopup(HWND window, LPARAM param) {
    if (!isAlarmPopup(window)) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// Runs the dialogs under one state of the fonts. SetUp replaces the lookup in dialogFontCalls,
// while the replacements ask dialogFontDefaults through installed; asking dialogFontCalls there
// would make them call themselves.
class DialogFont : public ::testing::TestWithParam<Fonts> {
protected:
    void SetUp() override {
        if (GetParam() == Fonts::TemplateFaceMissing) dialogFontCalls.faceInstalled = allButTheTemplateFace;
        if (GetParam() == Fonts::NoJapaneseUiFace) dialogFontCalls.faceInstalled = noJapaneseUiFace;
        ASSERT_TRUE(clock.open("dialog_font_test"));
        KillTimer(clock.window(), 1);  // no alarm of the current minute goes off
    }
    // Also runs after a failed ASSERT, when run may not have stopped its script. dialogFontCalls
    // outlives the fixture, so a replacement left in it would reach the next test.
    void TearDown() override {
        testsupport::stopDialogScript();
        dialogFontCalls = dialogFontDefaults;
        clock.close();
    }
    // The face the dialogs must come out in here.
    std::wstring expectedFace() const {
        // AsInstalled on a system without the template's face falls through to the list. With
        // TemplateFaceMissing, and only Meiryo UI and MS UI Gothic present, the loop returns
        // Meiryo UI.
        if (GetParam() == Fonts::AsInstalled && installed(TemplateFace)) return TemplateFace;
        for (const wchar_t* face : JapaneseUiFaces)
            if (GetParam() != Fonts::NoJapaneseUiFace && installed(face)) return face;
        // Reached with NoJapaneseUiFace, which skips each face in the loop, or where none of them
        // is installed.
        LOGFONTW gui = {};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
        return gui.lfFaceName;
    }
    // Plays the steps against the dialog that entry opens. The script has to be in place before
    // the call, and the count is read before steps is moved away. Comparing it afterwards catches
    // a dialog that never appeared.
    void run(int (*entry)(HWND, HINSTANCE), std::vector<DialogStep> steps) {
        testsupport::Watchdog dog;
        const size_t count = steps.size();
        testsupport::playDialogScript(std::move(steps));
        entry(clock.window(), GetModuleHandleW(nullptr));
        EXPECT_EQ(testsupport::dialogStepsPlayed(), count);
        testsupport::stopDialogScript();
    }
    testsupport::TestClock clock;
    std::vector<Made> made;
};

// Gives the quick alarm dialog the two-parameter form that run calls.
int quickAlarm(HWND owner, HINSTANCE instance) {
    return runQuickAlarmDialog(owner, instance, appState.quickRemainingMs, appState.quickLastTick);
}

// Collects one Made per dialog and checks them together at the end, so a wrong face in one dialog
// does not hide the others.
TEST_P(DialogFont, EveryDialogIsMadeInTheFaceTakenWithNoLabelCut) {
    run(quickAlarm, {{"簡易アラーム設定", [&](HWND d) {
                          made.push_back(measure(d, "quick alarm (105)"));
                          testsupport::postClick(d, IDCANCEL);
                          return true;
                      }}});
    run(runSettingsSheet, {{"Mirvane 設定", [&](HWND sheet) {
                                const char* names[] = {"face page (106)", "chime page (108)", "sound page (110)",
                                                       "About (107)"};
                                for (int i = 0; i < 4; ++i) {
                                    // A property page's window is made when the page is first
                                    // selected, and labels on a page not shown would be skipped as
                                    // invisible. So each page is selected before it is measured.
                                    PropSheet_SetCurSel(sheet, nullptr, i);
                                    made.push_back(measure(PropSheet_GetCurrentPageHwnd(sheet), names[i]));
                                }
                                // Posted, not sent, so the sheet handles the button only after
                                // this step has returned.
                                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                                return true;
                            }}});
    run(runAlarmSheet, {{"アラーム＆メッセージ設定",
                         [&](HWND sheet) {
                             HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                             made.push_back(measure(page, "alarm page (109)"));
                             // The click on the slot's file button brings up the file dialog for
                             // the next step. The sheet stays open beneath it, and the third step
                             // cancels it.
                             testsupport::postClick(page, AlarmSlotControls[0].file);
                             return true;
                         }},
                        {"アラームファイル選択",
                         [&](HWND d) {
                             made.push_back(measure(d, "alarm file (103)"));
                             testsupport::postClick(d, IDCANCEL);
                             return true;
                         }},
                        {"アラーム＆メッセージ設定", [](HWND sheet) {
                             PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
                             return true;
                         }}});
    // The popup needs no script: the call returns with the window still open, and it is then
    // looked for among this thread's windows.
    showAlarmPopup(clock.window(), GetModuleHandleW(nullptr), "お茶の時間", 0, RGB(0, 0, 255));
    HWND popup = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findPopup, reinterpret_cast<LPARAM>(&popup));
    ASSERT_TRUE(popup);
    made.push_back(measure(popup, "popup (104)"));
    DestroyWindow(popup);

    // One quick alarm, four settings pages, the alarm page, the file dialog and the popup. Without
    // the count, a dialog that was never measured would pass unnoticed.
    ASSERT_EQ(made.size(), 8u);
    const std::wstring face = expectedFace();
    HDC screen = GetDC(nullptr);
    // Points to pixels: at 96 dpi 9 * 96 / 72 is 12, so -12; at 120 dpi it is -15.
    const LONG height = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    for (const Made& m : made) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(utf8(m.face), utf8(face));
        EXPECT_EQ(m.height, height) << "the templates' 9 points";
        for (const std::string& label : m.cut) ADD_FAILURE() << "cut: " << label;
    }
}

std::string fontsName(const ::testing::TestParamInfo<Fonts>& info) {
    static const char* const names[] = {"AsInstalled", "TemplateFaceMissing", "NoJapaneseUiFace"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Faces, DialogFont,
                         ::testing::Values(Fonts::AsInstalled, Fonts::TemplateFaceMissing, Fonts::NoJapaneseUiFace),
                         fontsName);

}  // namespace
