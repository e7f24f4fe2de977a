// The alarm sheet "アラーム＆メッセージ設定": fourteen pages of three weekly
// alarms each, and the alarm-file dialog that edits one alarm's sound path.
#pragma once
#include <windows.h>

#include "settings_ui/alarm_sheet.h"

// Runs the sheet modally over the live alarm table, owned by `owner`.
// Positive after OK, once every page that was opened has written its three
// rows; 0 after Cancel, Esc or the close box, with no row changed; -1 when the
// sheet cannot be made. Saving the table is the caller's business.
int runAlarmSheet(HWND owner, HINSTANCE instance);

// The rows' sound paths while the sheet is open, each terminated: loaded when
// the row's page opens, edited by the alarm-file dialog, written back on OK.
extern char soundDrafts[AlarmCount][AlarmPathSize];

// The working controls of a page's slot (0..2), the ones OK reads its row from.
struct RowControls {
    HWND set;
    HWND hourSpin;
    HWND minuteSpin;
    HWND weekday;
    HWND message;
};
RowControls slotControls(HWND page, int slot);
