// The quick alarm dialog's procedure and its entry.
#include "alerts/quick_alarm_win32.h"

#include <commctrl.h>
#include <mmsystem.h>

#include "alerts/quick_alarm.h"
#include "common/cp932.h"
#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "dialogs/dialog_font_win32.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "res/resource.h"
#include "store/settings.h"

namespace {

// The countdown the dialog works on, handed over at its creation and kept
// with the window (DWLP_USER) while it is open.
struct QuickAlarmCountdown {
    uint32_t* remainingMs;
    uint32_t* lastTick;
};

QuickAlarmCountdown* countdownOf(HWND dialog) {
    return reinterpret_cast<QuickAlarmCountdown*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int32_t spinResult(HWND dialog, int spinId) {
    return static_cast<int32_t>(SendDlgItemMessageW(dialog, spinId, UDM_GETPOS, 0, 0));
}

// A stored field put into a box; a field without its terminator is not read
// past, and a cut character at its end is not shown.
void showField(HWND dialog, int boxId, const char* field, size_t fieldSize) {
    char text[SoundPathSize];
    copyWholeChars(text, sizeof text, field, fieldSize);
    setWindowTextCp932(GetDlgItem(dialog, boxId), text, sizeof text);
}

BOOL onInitDialog(HWND dialog, QuickAlarmCountdown* countdown) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(countdown));
    // What is left at this moment; the boxes are not updated afterwards.
    const QuickAlarmShown shown = quickAlarmShown(countdown ? *countdown->remainingMs : 0);
    setUpDown(dialog, IDC_QUICK_MINUTES_SPIN, QuickMinutesMax, shown.minutes);
    setUpDown(dialog, IDC_QUICK_SECONDS_SPIN, QuickSecondsMax, shown.seconds);
    // Room for 1440 minutes and 59 seconds left of the arrows.
    fitUpDownBuddy(dialog, IDC_QUICK_MINUTES_SPIN);
    fitUpDownBuddy(dialog, IDC_QUICK_SECONDS_SPIN);
    showField(dialog, IDC_QUICK_FILE, liveSettings.ezaFile, sizeof liveSettings.ezaFile);
    showField(dialog, IDC_QUICK_MESSAGE, liveSettings.ezaMsg, sizeof liveSettings.ezaMsg);
    centerOnDesktop(dialog);
    return TRUE;  // the focus goes to the minutes box
}

// A box whose text its field cannot keep holds the dialog open on that box,
// with nothing armed or stored.
void onOk(HWND dialog) {
    char file[sizeof liveSettings.ezaFile] = "", message[sizeof liveSettings.ezaMsg] = "";
    if (!takeSoundPathField(dialog, IDC_QUICK_FILE, AlarmFileFieldName, file, sizeof file)) return;
    if (!takeEditField(dialog, IDC_QUICK_MESSAGE, MessageFieldName, message, sizeof message)) return;
    QuickAlarmCountdown* countdown = countdownOf(dialog);
    if (countdown) {
        *countdown->remainingMs =
            quickAlarmArmMs(spinResult(dialog, IDC_QUICK_MINUTES_SPIN), spinResult(dialog, IDC_QUICK_SECONDS_SPIN));
        *countdown->lastTick = winmmCalls.timeGetTime();
    }
    storeQuickAlarmTexts(liveSettings, file, sizeof file, message, sizeof message);
    EndDialog(dialog, IDOK);
}

// Disarms at once; what was typed in this visit is dropped.
void onStop(HWND dialog) {
    QuickAlarmCountdown* countdown = countdownOf(dialog);
    if (countdown) *countdown->remainingMs = 0;
    EndDialog(dialog, IDCANCEL);
}

void onCommand(HWND dialog, int command) {
    switch (command) {
    case IDOK: onOk(dialog); break;
    case IDC_QUICK_BROWSE: browseSoundFor(dialog, IDC_QUICK_FILE); break;
    case IDC_QUICK_STOP: onStop(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    }
}

INT_PTR CALLBACK quickAlarmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog, reinterpret_cast<QuickAlarmCountdown*>(lParam));
    case WM_COMMAND:
        onCommand(dialog, LOWORD(wParam));
        return FALSE;
    }
    return FALSE;
}

}  // namespace

int runQuickAlarmDialog(HWND owner, HINSTANCE instance, uint32_t& remainingMs, uint32_t& lastTick) {
    QuickAlarmCountdown countdown{&remainingMs, &lastTick};
    return static_cast<int>(
        runDialog(instance, IDD_QUICK_ALARM, owner, quickAlarmProc, reinterpret_cast<LPARAM>(&countdown)));
}
