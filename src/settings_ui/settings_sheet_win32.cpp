// The settings sheet's four page procedures and its entry. The pages set and
// read their controls, the chime page refuses a path the settings cannot keep
// and the sound page a number out of its box's range; what a record shows as,
// what is refused and what OK writes is decided in settings_sheet.cpp.
#include "settings_ui/settings_sheet_win32.h"

#include <commctrl.h>
#include <prsht.h>

#include "common/cp932.h"
#include "common/text_win32.h"
#include "desktop/layered_win32.h"
#include "desktop/shortcut_win32.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/property_sheet_win32.h"
#include "res/resource.h"
#include "settings_ui/settings_sheet.h"
#include "settings_ui/sheet_texts.h"
#include "store/settings.h"

namespace {

// The buttons of each radio group, in the order settings_sheet.h counts them.
const int SizeRadios[SizeRadioCount] = {IDC_DISPLAY_SMALL, IDC_DISPLAY_MEDIUM, IDC_DISPLAY_LARGE};
const int FaceRadios[FaceRadioCount] = {IDC_DISPLAY_OPAQUE, IDC_DISPLAY_HALF, IDC_DISPLAY_CLEAR};
const int ModeRadios[ModeRadioCount] = {IDC_DISPLAY_12_HOUR, IDC_DISPLAY_24_HOUR};
const int SignalRadios[SignalRadioCount] = {IDC_GENERAL_NO_CHIME, IDC_GENERAL_CHIME_60, IDC_GENERAL_CHIME_30,
                                            IDC_GENERAL_CHIME_15, IDC_GENERAL_CHIME_10, IDC_GENERAL_CHIME_5};
const int LayeredControls[] = {IDC_DISPLAY_GDIP, IDC_DISPLAY_ALPHA_LABEL, IDC_DISPLAY_ALPHA};

// The face page's colours while the sheet is open.
COLORREF workStrColor, workBackColor, workMsgColor;

void checkOneOf(HWND page, const int* ids, int count, int chosen) {
    for (int i = 0; i < count; ++i) CheckDlgButton(page, ids[i], i == chosen ? BST_CHECKED : BST_UNCHECKED);
}

bool isChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void readChecks(HWND page, const int* ids, int count, bool* checked) {
    for (int i = 0; i < count; ++i) checked[i] = isChecked(page, ids[i]);
}

// The face page ("設定").

BOOL onDisplayInit(HWND page) {
    const DisplayPageView v = displayPageView(liveSettings, layeredIsAvailable());
    checkOneOf(page, SizeRadios, SizeRadioCount, v.sizeRadio);
    // Without layered windows the alpha controls are greyed but still show their values.
    if (!v.layeredControlsEnabled)
        for (int id : LayeredControls) EnableWindow(GetDlgItem(page, id), FALSE);
    checkOneOf(page, FaceRadios, FaceRadioCount, v.faceRadio);
    CheckDlgButton(page, IDC_DISPLAY_GDIP, v.gdipChecked ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(page, IDC_DISPLAY_ALPHA, TBM_SETRANGE, FALSE, MAKELPARAM(AlphaTrackMin, AlphaTrackMax));
    SendDlgItemMessageW(page, IDC_DISPLAY_ALPHA, TBM_SETPOS, TRUE, v.alphaPosition);
    checkOneOf(page, ModeRadios, ModeRadioCount, v.modeRadio);
    const WorkColors live = workColorsOf(liveSettings);
    workStrColor = live.strColor;
    workBackColor = live.backColor;
    workMsgColor = live.msgColor;
    centerOnDesktop(GetParent(page));  // the sheet's frame
    return TRUE;
}

BOOL onDisplayApply(HWND page) {
    DisplayPageControls c;
    readChecks(page, SizeRadios, SizeRadioCount, c.sizeChecked);
    readChecks(page, FaceRadios, FaceRadioCount, c.faceChecked);
    c.gdipChecked = isChecked(page, IDC_DISPLAY_GDIP);
    c.alphaPosition = static_cast<int>(SendDlgItemMessageW(page, IDC_DISPLAY_ALPHA, TBM_GETPOS, 0, 0));
    c.twelveHourChecked = isChecked(page, IDC_DISPLAY_12_HOUR);
    const WorkColors picked{static_cast<uint32_t>(workStrColor), static_cast<uint32_t>(workBackColor),
                            static_cast<uint32_t>(workMsgColor)};
    applyDisplayPage(c, picked, layeredIsAvailable(), liveSettings);
    return acceptSheetApply(page);
}

void onDisplayCommand(HWND page, int command) {
    switch (command) {
    case IDC_DISPLAY_TEXT_COLOR: pickColor(page, workStrColor); break;
    case IDC_DISPLAY_BACK_COLOR: pickColor(page, workBackColor); break;
    case IDC_DISPLAY_POPUP_COLOR: pickColor(page, workMsgColor); break;
    }
}

INT_PTR CALLBACK displayPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onDisplayInit(page);
    case WM_COMMAND:
        onDisplayCommand(page, LOWORD(wParam));
        return FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY) return onDisplayApply(page);
        return FALSE;
    }
    return FALSE;
}

// The chime and window page ("設定 2").

BOOL onGeneralInit(HWND page) {
    const GeneralPageView v = generalPageView(liveSettings);
    checkOneOf(page, SignalRadios, SignalRadioCount, v.signalRadio);
    setWindowTextCp932(GetDlgItem(page, IDC_GENERAL_CHIME_FILE), v.signalFile, sizeof v.signalFile);
    CheckDlgButton(page, IDC_GENERAL_TOP, v.topChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_GENERAL_TRAY, v.trayChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_GENERAL_SHOW, v.showChecked ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Leaving the page, or OK before any page applies: the chime file's box must
// hold a path the settings can keep.
bool generalCanBeLeft(HWND page) {
    char path[sizeof liveSettings.signalFile];
    return takeSoundPathField(page, IDC_GENERAL_CHIME_FILE, ChimeFileFieldName, path, sizeof path);
}

BOOL onGeneralApply(HWND page) {
    // Checked as the page was left; a path refused even so keeps the stored one.
    char typed[sizeof liveSettings.signalFile];
    copyWholeChars(typed, sizeof typed, liveSettings.signalFile, sizeof liveSettings.signalFile);
    readSoundPathField(GetDlgItem(page, IDC_GENERAL_CHIME_FILE), typed, sizeof typed);
    GeneralPageControls c;
    readChecks(page, SignalRadios, SignalRadioCount, c.signalChecked);
    c.signalFileText = typed;
    c.signalFileRoom = sizeof typed;
    c.topChecked = isChecked(page, IDC_GENERAL_TOP);
    c.trayChecked = isChecked(page, IDC_GENERAL_TRAY);
    c.showChecked = isChecked(page, IDC_GENERAL_SHOW);
    applyGeneralPage(c, liveSettings);
    return acceptSheetApply(page);
}

// Made at once on Yes; Cancel on the sheet does not take it back.
void onStartupShortcut(HWND page) {
    if (askYesNo(page, StartupShortcutQuestion)) createStartupShortcut();
}

void onGeneralCommand(HWND page, int command) {
    switch (command) {
    case IDC_GENERAL_BROWSE: browseSoundFor(page, IDC_GENERAL_CHIME_FILE); break;  // into the edit only
    case IDC_GENERAL_STARTUP: onStartupShortcut(page); break;
    }
}

INT_PTR CALLBACK generalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onGeneralInit(page);
    case WM_COMMAND:
        onGeneralCommand(page, LOWORD(wParam));
        return FALSE;
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case PSN_KILLACTIVE: return answerSheetLeave(page, generalCanBeLeft(page));
        case PSN_APPLY: return onGeneralApply(page);
        }
        return FALSE;
    }
    return FALSE;
}

// The sound page ("鳴らし方").

// Each number box with its up-down and range, and the check box that greys it.
struct SoundBox {
    SoundPageBox box;
    int check, edit, spin;
    int32_t first, last;
};
enum { SoundBoxCount = 3, BoxDigits = 2 };
const SoundBox SoundBoxes[SoundBoxCount] = {
    {SoundPageBox::RepeatMinutes, IDC_SOUND_REPEAT, IDC_SOUND_REPEAT_MINUTES, IDC_SOUND_REPEAT_SPIN,
     RepeatMinutesFirst, RepeatMaxMinutes},
    {SoundPageBox::QuietFrom, IDC_SOUND_QUIET, IDC_SOUND_QUIET_FROM, IDC_SOUND_QUIET_FROM_SPIN, HourFirst, HourLast},
    {SoundPageBox::QuietTo, IDC_SOUND_QUIET, IDC_SOUND_QUIET_TO, IDC_SOUND_QUIET_TO_SPIN, HourFirst, HourLast},
};

// A greyed box still shows its number, the one that comes back when it is checked.
void greySoundBoxes(HWND page) {
    for (const SoundBox& b : SoundBoxes) {
        const BOOL on = isChecked(page, b.check);
        EnableWindow(GetDlgItem(page, b.edit), on);
        EnableWindow(GetDlgItem(page, b.spin), on);
    }
}

void showSoundBox(HWND page, const SoundBox& b, int32_t value) {
    SendDlgItemMessageW(page, b.edit, EM_LIMITTEXT, BoxDigits, 0);
    SendDlgItemMessageW(page, b.spin, UDM_SETRANGE32, b.first, b.last);
    SendDlgItemMessageW(page, b.spin, UDM_SETPOS32, 0, value);
    fitUpDownBuddy(page, b.spin);
}

BOOL onSoundInit(HWND page) {
    const SoundPageView v = soundPageView(liveSettings);
    CheckDlgButton(page, IDC_SOUND_REPEAT, v.repeatChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_SOUND_QUIET, v.quietChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_SOUND_QUIET_FULL, v.quietFullChecked ? BST_CHECKED : BST_UNCHECKED);
    const int32_t values[SoundBoxCount] = {v.repeatMinutes, v.quietFrom, v.quietTo};
    for (int i = 0; i < SoundBoxCount; ++i) showSoundBox(page, SoundBoxes[i], values[i]);
    greySoundBoxes(page);
    return TRUE;
}

int32_t readBoxNumber(HWND page, int editId) {
    char text[8] = "";
    readEditField(GetDlgItem(page, editId), text, sizeof text);
    return boxNumber(text, sizeof text);
}

SoundPageControls readSoundPage(HWND page) {
    SoundPageControls c;
    c.repeatChecked = isChecked(page, IDC_SOUND_REPEAT);
    c.repeatMinutes = readBoxNumber(page, IDC_SOUND_REPEAT_MINUTES);
    c.quietChecked = isChecked(page, IDC_SOUND_QUIET);
    c.quietFrom = readBoxNumber(page, IDC_SOUND_QUIET_FROM);
    c.quietTo = readBoxNumber(page, IDC_SOUND_QUIET_TO);
    c.quietFullChecked = isChecked(page, IDC_SOUND_QUIET_FULL);
    return c;
}

HWND soundBoxWindow(HWND page, SoundPageBox box) {
    for (const SoundBox& b : SoundBoxes)
        if (b.box == box) return GetDlgItem(page, b.edit);
    return nullptr;
}

// Leaving the page, or OK before any page applies: a box that is on must hold
// a number of its range; else a message box names it and it takes the focus.
bool soundCanBeLeft(HWND page) {
    const SoundPageRefusal refusal = soundPageRefusal(readSoundPage(page));
    if (refusal.box == SoundPageBox::None) return true;
    char notice[512];
    soundPageRefusalText(notice, sizeof notice, refusal);
    refuseBox(page, soundBoxWindow(page, refusal.box), notice);
    return false;
}

BOOL onSoundApply(HWND page) {
    applySoundPage(readSoundPage(page), liveSettings);
    return acceptSheetApply(page);
}

INT_PTR CALLBACK soundPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onSoundInit(page);
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) greySoundBoxes(page);
        return FALSE;
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case PSN_KILLACTIVE: return answerSheetLeave(page, soundCanBeLeft(page));
        case PSN_APPLY: return onSoundApply(page);
        }
        return FALSE;
    }
    return FALSE;
}

// The About page: a fixed text; it only asks for the default focus.
INT_PTR CALLBACK aboutPageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct PageSpec {
    int templateId;
    DLGPROC procedure;
};
const PageSpec Pages[SettingsPageCount] = {
    {IDD_SETTINGS_DISPLAY, displayPageProc},
    {IDD_SETTINGS_GENERAL, generalPageProc},
    {IDD_SETTINGS_SOUND, soundPageProc},
    {IDD_SETTINGS_ABOUT, aboutPageProc},
};

}  // namespace

int runSettingsSheet(HWND owner, HINSTANCE instance) {
    SheetPage pages[SettingsPageCount];
    for (int i = 0; i < SettingsPageCount; ++i)
        pages[i] = SheetPage{Pages[i].templateId, Pages[i].procedure, SettingsPageTitles[i], 0};
    return runPropertySheet(owner, instance, SettingsSheetCaption, pages, SettingsPageCount);
}
