// The alarm sheet's pages and the alarm-file dialog: they move values between
// the live alarm table, the drafts and the controls, and refuse a text that
// its field cannot keep.
#include "settings_ui/alarm_sheet_win32.h"

#include <commctrl.h>

#include <cstdio>

#include "common/cp932.h"
#include "common/text_win32.h"
#include "dialogs/dialog_font_win32.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/property_sheet_win32.h"
#include "res/resource.h"
#include "settings_ui/sheet_texts.h"

char soundDrafts[AlarmCount][AlarmPathSize];

namespace {

static_assert(AlarmPathSize == MAX_PATH, "sound paths are MAX_PATH fields");

// Each page carries its index in the page record's lParam, and keeps it with
// its window from WM_INITDIALOG on; every page shares the one handler.
int pageIndexOf(HWND page) { return static_cast<int>(GetWindowLongPtrW(page, DWLP_USER)); }

// The alarm-file dialog keeps the draft it edits with its window.
char* draftOf(HWND dialog) { return reinterpret_cast<char*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

BOOL onFileInit(HWND dialog, char* draft) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(draft));
    if (draft) setWindowTextCp932(GetDlgItem(dialog, IDC_ALARM_FILE_PATH), draft, AlarmPathSize);
    return FALSE;  // no default focus asked for
}

// A path that cannot be kept keeps the dialog open on it, the draft as it was.
void onFileOk(HWND dialog) {
    char* draft = draftOf(dialog);
    if (draft && !takeSoundPathField(dialog, IDC_ALARM_FILE_PATH, AlarmFileFieldName, draft, AlarmPathSize)) return;
    EndDialog(dialog, IDOK);
}

// Dialog 103; its creation parameter is the draft it edits.
INT_PTR CALLBACK AlarmFileDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onFileInit(dialog, reinterpret_cast<char*>(lParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ALARM_FILE_BROWSE:
            browseSoundFor(dialog, IDC_ALARM_FILE_PATH);
            return TRUE;
        case IDOK:
            onFileOk(dialog);
            return TRUE;
        case IDCANCEL:  // also Esc and the close box; the draft stays
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// The weekday list's texts as the list holds them: it copies each one.
struct WeekdayTexts {
    WideText<8> names[WeekdayEveryDaySlots] = {
        {WeekdayNamesEveryDay[0], WeekdayNameSlot}, {WeekdayNamesEveryDay[1], WeekdayNameSlot},
        {WeekdayNamesEveryDay[2], WeekdayNameSlot}, {WeekdayNamesEveryDay[3], WeekdayNameSlot},
        {WeekdayNamesEveryDay[4], WeekdayNameSlot}, {WeekdayNamesEveryDay[5], WeekdayNameSlot},
        {WeekdayNamesEveryDay[6], WeekdayNameSlot}, {WeekdayNamesEveryDay[7], WeekdayNameSlot},
    };
};
static_assert(WeekdayEveryDaySlots == 8, "a name for each list index");

void showSlot(HWND page, const AlarmSlotIds& ids, int row, const WeekdayTexts& weekdays) {
    const AlarmSlotView view = alarmSlotView(liveAlarms.entries[row]);
    CheckDlgButton(page, ids.set, view.checked ? BST_CHECKED : BST_UNCHECKED);
    setUpDown(page, ids.hourSpin, AlarmHourLast, view.hour);
    setUpDown(page, ids.minuteSpin, AlarmMinuteLast, view.minute);
    for (int i = 0; i < WeekdayEveryDaySlots; ++i)
        SendDlgItemMessageW(page, ids.weekday, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(weekdays.names[i].text));
    // -1 leaves the list without a selection.
    SendDlgItemMessageW(page, ids.weekday, CB_SETCURSEL, static_cast<WPARAM>(view.weekday), 0);
    loadSoundDraft(liveAlarms.entries[row], soundDrafts[row]);
    setWindowTextCp932(GetDlgItem(page, ids.message), view.message, sizeof view.message);
    // An hour such as 23 would otherwise show half under its arrows.
    fitUpDownBuddy(page, ids.hourSpin);
    fitUpDownBuddy(page, ids.minuteSpin);
}

BOOL onPageInit(HWND page, const PROPSHEETPAGEW* record) {
    const int pageIndex = record ? static_cast<int>(record->lParam) : 0;
    SetWindowLongPtrW(page, DWLP_USER, pageIndex);
    const WeekdayTexts weekdays;
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot)
        showSlot(page, AlarmSlotControls[slot], alarmRow(pageIndex, slot), weekdays);
    // The page's parent is the sheet's frame, centred once, when it opens.
    if (pageIndex == 0) centerOnDesktop(GetParent(page));
    return TRUE;  // the dialog manager sets the default focus
}

// Leaving the page, or OK before any page applies: each message box must
// hold what its row's field can keep.
bool pageCanBeLeft(HWND page) {
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot) {
        char message[AlarmMessageSize];
        if (!takeEditField(page, AlarmSlotControls[slot].message, MessageFieldName, message, sizeof message))
            return false;
    }
    return true;
}

void applyPage(HWND page, int pageIndex) {
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot) {
        const int row = alarmRow(pageIndex, slot);
        const RowControls c = slotControls(page, slot);
        // Checked as the page was left; a text refused even so keeps the row's own.
        char message[AlarmMessageSize];
        copyWholeChars(message, sizeof message, liveAlarms.entries[row].message, sizeof message);
        readEditField(c.message, message, sizeof message);
        AlarmSlotState state;
        state.checked = SendMessageW(c.set, BM_GETCHECK, 0, 0) == BST_CHECKED;
        state.weekdaySelection = static_cast<int32_t>(SendMessageW(c.weekday, CB_GETCURSEL, 0, 0));
        state.hourAnswer = static_cast<uint32_t>(SendMessageW(c.hourSpin, UDM_GETPOS, 0, 0));
        state.minuteAnswer = static_cast<uint32_t>(SendMessageW(c.minuteSpin, UDM_GETPOS, 0, 0));
        state.message = message;
        state.messageCapacity = sizeof message;
        writeAlarmSlot(state, soundDrafts[row], liveAlarms.entries[row]);
    }
}

INT_PTR onPageNotify(HWND page, int pageIndex, const NMHDR* note) {
    if (!note) return FALSE;
    switch (note->code) {
    case PSN_KILLACTIVE:
        return answerSheetLeave(page, pageCanBeLeft(page));
    case PSN_APPLY:
        applyPage(page, pageIndex);
        return acceptSheetApply(page);
    }
    return FALSE;
}

void editSoundDraft(HWND page, int row) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(page, GWLP_HINSTANCE));
    // Whether the dialog ended with OK or not shows in the draft alone.
    runDialog(instance, IDD_ALARM_FILE, page, AlarmFileDialog, reinterpret_cast<LPARAM>(soundDrafts[row]));
}

BOOL onPageCommand(HWND page, int pageIndex, WPARAM wParam) {
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    const int slot = slotOfFileButton(LOWORD(wParam));
    if (slot < 0) return FALSE;
    editSoundDraft(page, alarmRow(pageIndex, slot));
    return TRUE;
}

// The common handler of the fourteen pages.
INT_PTR AlarmPage(int pageIndex, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onPageInit(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam));
    case WM_COMMAND:
        return onPageCommand(page, pageIndex, wParam);
    case WM_NOTIFY:
        return onPageNotify(page, pageIndex, reinterpret_cast<const NMHDR*>(lParam));
    }
    return FALSE;
}

INT_PTR CALLBACK alarmPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return AlarmPage(pageIndexOf(page), page, message, wParam, lParam);
}

}  // namespace

RowControls slotControls(HWND page, int slot) {
    const AlarmSlotIds& ids = AlarmSlotControls[slot];
    return RowControls{GetDlgItem(page, ids.set), GetDlgItem(page, ids.hourSpin), GetDlgItem(page, ids.minuteSpin),
                       GetDlgItem(page, ids.weekday), GetDlgItem(page, ids.message)};
}

static_assert(int(AlarmPageCount) <= int(MaxSheetPages), "one sheet holds every page");

int runAlarmSheet(HWND owner, HINSTANCE instance) {
    // Titled "1" to "14"; each page knows its index from its lParam.
    char titles[AlarmPageCount][4];
    SheetPage pages[AlarmPageCount];
    for (int i = 0; i < AlarmPageCount; ++i) {
        snprintf(titles[i], sizeof titles[i], "%d", i + 1);
        pages[i] = SheetPage{IDD_ALARM_PAGE, alarmPageProc, titles[i], i};
    }
    return runPropertySheet(owner, instance, AlarmSheetCaption, pages, AlarmPageCount);
}
