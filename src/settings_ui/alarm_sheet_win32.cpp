// The alarm sheet's pages and the alarm-file dialog: they move values between
// the live alarm table, the drafts and the controls, and nothing more.
#include "settings_ui/alarm_sheet_win32.h"

#include <commctrl.h>

#include <cstdio>

#include "res/resource.h"
#include "settings_ui/dialog_helpers_win32.h"
#include "settings_ui/dialog_texts.h"
#include "settings_ui/property_sheet_win32.h"

char soundDrafts[AlarmCount][AlarmPathSize];
RowControls rowControls[AlarmCount];

namespace {

static_assert(AlarmPathSize == MAX_PATH, "sound paths are MAX_PATH fields");

// Each page carries its index in the page record's lParam, and keeps it with
// its window from WM_INITDIALOG on; every page shares the one handler.
int pageIndexOf(HWND page) { return static_cast<int>(GetWindowLongPtrA(page, DWLP_USER)); }

// The alarm-file dialog keeps the draft it edits with its window.
char* draftOf(HWND dialog) { return reinterpret_cast<char*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

BOOL onFileInit(HWND dialog, char* draft) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(draft));
    if (draft) SetDlgItemTextA(dialog, IDC_ALARM_FILE_PATH, draft);
    return FALSE;  // no default focus asked for
}

void onFileOk(HWND dialog) {
    char* draft = draftOf(dialog);
    if (draft) readEditField(GetDlgItem(dialog, IDC_ALARM_FILE_PATH), draft, AlarmPathSize);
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

void showSlot(HWND page, const AlarmSlotIds& ids, int row) {
    const AlarmSlotView view = alarmSlotView(liveAlarms.entries[row]);
    CheckDlgButton(page, ids.set, view.checked ? BST_CHECKED : BST_UNCHECKED);
    setUpDown(page, ids.hourSpin, AlarmHourLast, view.hour);
    setUpDown(page, ids.minuteSpin, AlarmMinuteLast, view.minute);
    for (int i = 0; i < WeekdayEveryDaySlots; ++i)
        SendDlgItemMessageA(page, ids.weekday, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(WeekdayNamesEveryDay[i]));
    // -1 leaves the list without a selection.
    SendDlgItemMessageA(page, ids.weekday, CB_SETCURSEL, static_cast<WPARAM>(view.weekday), 0);
    loadSoundDraft(liveAlarms.entries[row], soundDrafts[row]);
    SetDlgItemTextA(page, ids.message, view.message);
    // An hour such as 23 would otherwise show half under its arrows.
    fitUpDownBuddy(page, ids.hourSpin);
    fitUpDownBuddy(page, ids.minuteSpin);
}

BOOL onPageInit(HWND page, const PROPSHEETPAGEA* record) {
    const int pageIndex = record ? static_cast<int>(record->lParam) : 0;
    SetWindowLongPtrA(page, DWLP_USER, pageIndex);
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot) {
        const AlarmSlotIds& ids = AlarmSlotControls[slot];
        rowControls[alarmRow(pageIndex, slot)] =
            RowControls{GetDlgItem(page, ids.set), GetDlgItem(page, ids.hourSpin), GetDlgItem(page, ids.minuteSpin),
                        GetDlgItem(page, ids.weekday), GetDlgItem(page, ids.message)};
    }
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot)
        showSlot(page, AlarmSlotControls[slot], alarmRow(pageIndex, slot));
    // The page's parent is the sheet's frame, centred once, when it opens.
    if (pageIndex == 0) centerOnDesktop(GetParent(page));
    return TRUE;  // the dialog manager sets the default focus
}

void applyPage(int pageIndex) {
    for (int slot = 0; slot < AlarmSlotsPerPage; ++slot) {
        const int row = alarmRow(pageIndex, slot);
        const RowControls& c = rowControls[row];
        char message[EditTextRoom];
        readEditText(c.message, message);
        AlarmSlotState state;
        state.checked = SendMessageA(c.set, BM_GETCHECK, 0, 0) == BST_CHECKED;
        state.weekdaySelection = static_cast<int32_t>(SendMessageA(c.weekday, CB_GETCURSEL, 0, 0));
        state.hourAnswer = static_cast<uint32_t>(SendMessageA(c.hourSpin, UDM_GETPOS, 0, 0));
        state.minuteAnswer = static_cast<uint32_t>(SendMessageA(c.minuteSpin, UDM_GETPOS, 0, 0));
        state.message = message;
        state.messageCapacity = sizeof message;
        writeAlarmSlot(state, soundDrafts[row], liveAlarms.entries[row]);
    }
}

INT_PTR onPageNotify(HWND page, int pageIndex, const NMHDR* note) {
    if (!note || note->code != static_cast<UINT>(PSN_APPLY)) return FALSE;
    applyPage(pageIndex);
    return acceptSheetApply(page);
}

void editSoundDraft(HWND page, int row) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    // Whether the dialog ended with OK or not shows in the draft alone.
    DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_ALARM_FILE), page, AlarmFileDialog,
                    reinterpret_cast<LPARAM>(soundDrafts[row]));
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
        return onPageInit(page, reinterpret_cast<const PROPSHEETPAGEA*>(lParam));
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
