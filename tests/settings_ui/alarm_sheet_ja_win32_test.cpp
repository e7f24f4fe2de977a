// The alarm sheet and its alarm-file dialog driven in-process on a real clock
// window: the templates control by control, what a page shows, what OK writes
// and for which rows, the drafts of the rows, and every way of not confirming.
// A thread timer, dispatched by the dialogs' modal loops, runs a script of
// steps against them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/clock_window_win32.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/typed_text_win32.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "store/alarms.h"
#include "support/alarm_sheet_windows_win32.h"
#include "support/clock_fixture_win32.h"
#include "support/dialog_script_win32.h"
#include "support/number_box_win32.h"

namespace {


// The file chooser behind 参照: what it was opened on, and the file it "chooses".
std::string chooserStart;
BOOL WINAPI fakeChooser(LPOPENFILENAMEW dialog) {
    chooserStart = typedtext::cp932Of(dialog->lpstrInitialDir) + "|" + typedtext::cp932Of(dialog->lpstrFile);
    wcscpy(dialog->lpstrFile, L"Z:\\chosen\\bell.mid");
    return TRUE;
}

// The script: each step is tried on every tick until it answers true.
using Step = std::function<bool()>;
std::vector<Step> script;
size_t nextStep;
DWORD deadline;
bool timedOut;

void CALLBACK runScript(HWND, UINT, UINT_PTR, DWORD) {
    static bool busy = false;
    if (busy) return;
    busy = true;
    if (nextStep < script.size() && GetTickCount() > deadline) {
        // A step waited in vain: close whatever is open, so the test fails rather than hangs.
        timedOut = true;
        testsupport::AlarmSheetWindows w = testsupport::findAlarmSheetWindows();
        if (w.fileDialog) PostMessageA(w.fileDialog, WM_COMMAND, IDCANCEL, 0);
        else if (w.sheet) PropSheet_PressButton(w.sheet, PSBTN_CANCEL);
    } else if (nextStep < script.size() && script[nextStep]()) {
        ++nextStep;
    }
    busy = false;
}

// The last net: whatever happens, no test waits for ever on a dialog.
struct Watchdog {
    HANDLE thread = CreateThread(nullptr, 0, bark, nullptr, 0, nullptr);
    ~Watchdog() {
        TerminateThread(thread, 0);
        CloseHandle(thread);
    }
    static DWORD WINAPI bark(LPVOID) {
        Sleep(90000);
        fprintf(stderr, "alarm sheet test: a dialog never closed\n");
        ExitProcess(3);
    }
};

// How a dialog is left.
enum class End { Ok, Cancel, Esc, CloseBox };
const char* endName(End e) {
    static const char* names[] = {"OK", "cancel", "Esc", "close box"};
    return names[static_cast<int>(e)];
}

// Posted, never sent: a step must return before anything it starts runs.
void leave(HWND dialog, End how) {
    switch (how) {
    case End::Ok:
        PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
    case End::Cancel:
        PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
    case End::Esc: {
        HWND focus = GetFocus();
        PostMessageA(focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog, WM_KEYDOWN, VK_ESCAPE,
                     0x00010001);
        break;
    }
    case End::CloseBox:
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

HWND sheetNow() { return testsupport::findAlarmSheetWindows().sheet; }
HWND fileDialogNow() { return testsupport::findAlarmSheetWindows().fileDialog; }
HWND pageOf(HWND sheet, int index) { return sheet ? PropSheet_IndexToHwnd(sheet, index) : nullptr; }

// Steps.
Step onSheet(std::function<void(HWND sheet)> act) {
    return [act] {
        HWND sheet = sheetNow();
        if (!sheet || !PropSheet_GetCurrentPageHwnd(sheet) || fileDialogNow()) return false;
        act(sheet);
        return true;
    };
}
Step onFileDialog(std::function<void(HWND dialog)> act) {
    return [act] {
        HWND dialog = fileDialogNow();
        if (!dialog) return false;
        act(dialog);
        return true;
    };
}
Step selectPage(int index) {
    return onSheet([index](HWND sheet) { PropSheet_SetCurSel(sheet, nullptr, index); });
}
Step leaveSheet(End how) {
    return onSheet([how](HWND sheet) { leave(sheet, how); });
}
Step leaveFileDialog(End how) {
    return onFileDialog([how](HWND dialog) { leave(dialog, how); });
}
// Presses the "アラーム" button of a slot on the current page.
Step pressFileButton(int slot) {
    return onSheet([slot](HWND sheet) {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        PostMessageA(GetDlgItem(page, AlarmSlotControls[slot].file), BM_CLICK, 0, 0);
    });
}

std::string windowText(HWND window) { return typedtext::windowText(window); }

// The program's message box in front: its texts read, then OK.
BOOL CALLBACK findNotice(HWND window, LPARAM param) {
    char cls[16] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (!IsWindowVisible(window) || strcmp(cls, "#32770") != 0 || windowText(window) != "Mirvane") return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}
Step readNotice(std::string& texts) {
    return [&texts] {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), findNotice, reinterpret_cast<LPARAM>(&box));
        if (!box) return false;
        texts = typedtext::boxTexts(box);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        return true;
    };
}
// A page change asked for as a click on a tab asks it: posted, so that a
// page that refuses to be left can show its message box.
Step askForPage(int index) {
    return onSheet([index](HWND sheet) { PostMessageW(sheet, PSM_SETCURSEL, index, 0); });
}
// A volume that keeps no short names, and one that does.
DWORD WINAPI noShortNames(LPCWSTR, LPWSTR, DWORD) { return 0; }
DWORD WINAPI shortNameOfJose(LPCWSTR path, LPWSTR shortPath, DWORD room) {
    if (wcscmp(path, L"Z:\\Jos\u00E9\\bell.wav") != 0 || room < 20) return 0;
    wcscpy(shortPath, L"Z:\\JOSE~1\\bell.wav");
    return static_cast<DWORD>(wcslen(shortPath));
}

// A rectangle in dialog units, and where a control really is in its dialog's client area.
struct Units {
    int x, y, w, h;
};
// The dialog manager maps a control's place and its size each on its own.
RECT pixels(HWND dialog, Units u) {
    RECT at{u.x, u.y, u.w, u.h};
    MapDialogRect(dialog, &at);
    return RECT{at.left, at.top, at.left + at.right, at.top + at.bottom};
}
RECT placeIn(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
std::string show(RECT r) {
    char text[64];
    snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// Row r before the sheet opens: every row distinct, and most of them holding
// values that OK would change (an `enabled` other than 1, a weekday past 7,
// an hour past 23, a minute past 59), with bytes after the texts'
// terminators, so that a row OK wrote never looks like one it left alone.
AlarmEntry sampleRow(int r) {
    AlarmEntry e;
    memset(&e, 'G', sizeof e);
    e.enabled = r % 3 == 0 ? 0 : r + 1;
    e.weekday = static_cast<uint16_t>(r % 10);
    e.hour = static_cast<uint16_t>(20 + r);
    e.minute = static_cast<uint16_t>(50 + r);
    snprintf(e.soundFile, 40, "C:\\音\\row%d.wav", r);
    snprintf(e.message, 40, "行%dのメッセージ", r);
    return e;
}
// The same row once OK has written it back unchanged by the user.
AlarmEntry writtenBack(int r) {
    AlarmEntry e = sampleRow(r);
    e.enabled = e.enabled ? 1 : 0;
    if (e.weekday > 7) e.weekday = 0xFFFF;
    if (e.hour > 23) e.hour = 23;
    if (e.minute > 59) e.minute = 59;
    return e;
}

std::vector<unsigned char> rowBytes(const AlarmTable& table, int row) {
    static unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    return std::vector<unsigned char>(bytes + row * AlarmRecordSize, bytes + (row + 1) * AlarmRecordSize);
}

class AlarmSheet : public ::testing::Test {
protected:
    void SetUp() override {
        clock = testClock.open("alarm_sheet_test");
        ASSERT_TRUE(clock);
        // The clock's tick would go off for a filled row that happens to
        // match the current minute; these tests are about the sheet alone.
        KillTimer(clock, 1);
        for (int r = 0; r < AlarmCount; ++r) liveAlarms.entries[r] = sampleRow(r);
        before = liveAlarms;
    }
    void TearDown() override {
        testClock.close();
        commonDialogs = commonDialogsDefaults;
    }

    int runSheet(std::vector<Step> steps) {
        script = std::move(steps);
        nextStep = 0;
        timedOut = false;
        deadline = GetTickCount() + 20000;
        Watchdog dog;
        UINT_PTR timer = SetTimer(nullptr, 0, 30, runScript);
        int result = runAlarmSheet(clock, GetModuleHandleA(nullptr));
        KillTimer(nullptr, timer);
        EXPECT_FALSE(timedOut) << "step " << nextStep << " waited in vain";
        EXPECT_EQ(nextStep, script.size()) << "the sheet closed before the script's end";
        return result;
    }

    // Rows in `written` hold what OK writes for their unchanged pages, all
    // others are exactly as they were, byte for byte.
    void expectWritten(std::vector<int> written) {
        for (int r = 0; r < AlarmCount; ++r) {
            bool isWritten = false;
            for (int w : written) isWritten = isWritten || w == r;
            AlarmTable expected = before;
            if (isWritten) expected.entries[r] = writtenBack(r);
            EXPECT_EQ(rowBytes(liveAlarms, r), rowBytes(expected, r)) << "row " << r;
            if (!isWritten) {
                EXPECT_EQ(memcmp(&liveAlarms.entries[r], &before.entries[r], AlarmRecordSize), 0) << "row " << r;
            }
        }
    }

    testsupport::TestClock testClock;
    HWND clock = nullptr;
    AlarmTable before;
};

TEST_F(AlarmSheet, OkAtOnceRewritesTheFirstPageAndNothingElse) {
    int pagesMade = -1;
    RECT placed{}, centred{};
    int result = runSheet({onSheet([&](HWND sheet) {
                               pagesMade = 0;
                               for (int i = 0; i < AlarmPageCount; ++i) pagesMade += pageOf(sheet, i) != nullptr;
                               GetWindowRect(sheet, &placed);
                               RECT desk;
                               GetWindowRect(GetDesktopWindow(), &desk);
                               Point32 at = centredPosition(desk.left, desk.top, desk.right, desk.bottom,
                                                            placed.left, placed.top, placed.right, placed.bottom);
                               centred = RECT{at.x, at.y, 0, 0};
                           }),
                           leaveSheet(End::Ok)});
    EXPECT_GT(result, 0);
    EXPECT_EQ(pagesMade, 1) << "only the first page is made when the sheet opens";
    EXPECT_EQ(placed.left, centred.left);
    EXPECT_EQ(placed.top, centred.top);
    expectWritten({0, 1, 2});
}

TEST_F(AlarmSheet, VisitedPagesWriteTheirRowsOnly) {
    RECT moved{};
    int result = runSheet({onSheet([](HWND sheet) {
                               SetWindowPos(sheet, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                           }),
                           selectPage(4), onSheet([&](HWND sheet) { GetWindowRect(sheet, &moved); }),
                           leaveSheet(End::Ok)});
    EXPECT_GT(result, 0);
    EXPECT_EQ(moved.left, 10) << "the sheet is centred only when it opens";
    EXPECT_EQ(moved.top, 20);
    expectWritten({0, 1, 2, 12, 13, 14});
}

// What a page shows, slot by slot: the first page and the last, whose rows are 39 to 41.
TEST_F(AlarmSheet, PagesShowTheirRows) {
    struct Case {
        int row;
        AlarmEntry entry;
        bool checked;
        int weekday;
        const char *hour, *minute, *message;
    };
    auto entry = [](int32_t enabled, uint16_t weekday, uint16_t hour, uint16_t minute, const char* message) {
        AlarmEntry e{};
        e.enabled = enabled;
        e.weekday = weekday;
        e.hour = hour;
        e.minute = minute;
        strcpy(e.message, message);
        return e;
    };
    AlarmEntry unterminated = entry(1, 3, 0, 0, "");
    memset(unterminated.message, 'b', sizeof unterminated.message);
    memcpy(unterminated.message + 62, "表", 2);  // a character across the 63-byte mark
    std::vector<Case> cases = {
        {0, entry(1, 7, 7, 30, "朝の薬"), true, 7, "7", "30", "朝の薬"},
        {1, entry(-5, 8, 24, 60, ""), true, -1, "23", "59", ""},
        {2, entry(0, 0, 0, 0, "x"), false, 0, "0", "0", "x"},
        {39, entry(0, 0xFFFF, 65535, 65535, "終"), false, -1, "23", "59", "終"},
        {40, entry(1, 6, 23, 59, "土曜"), true, 6, "23", "59", "土曜"},
        {41, unterminated, true, 3, "0", "0", nullptr},
    };
    for (const Case& c : cases) liveAlarms.entries[c.row] = c.entry;
    std::string longMessage(62, 'b');

    std::vector<std::string> listTexts;
    auto check = [&](HWND sheet, int pageIndex) {
        HWND page = PropSheet_IndexToHwnd(sheet, pageIndex);
        for (const Case& c : cases) {
            if (c.row / 3 != pageIndex) continue;
            SCOPED_TRACE("row " + std::to_string(c.row));
            const AlarmSlotIds& ids = AlarmSlotControls[c.row % 3];
            EXPECT_EQ(IsDlgButtonChecked(page, ids.set) == BST_CHECKED, c.checked);
            EXPECT_EQ(SendDlgItemMessageA(page, ids.weekday, CB_GETCURSEL, 0, 0), c.weekday);
            EXPECT_EQ(windowText(GetDlgItem(page, ids.hour)), c.hour);
            EXPECT_EQ(windowText(GetDlgItem(page, ids.minute)), c.minute);
            EXPECT_EQ(windowText(GetDlgItem(page, ids.message)), c.message ? c.message : longMessage);
            EXPECT_EQ(slotControls(page, c.row % 3).weekday, GetDlgItem(page, ids.weekday));
            EXPECT_EQ(slotControls(page, c.row % 3).hourSpin, GetDlgItem(page, ids.hourSpin));
        }
        HWND list = GetDlgItem(page, AlarmSlotControls[2].weekday);
        listTexts.clear();
        for (int i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[16] = L"";
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            listTexts.push_back(typedtext::cp932Of(text));
        }
    };
    runSheet({onSheet([&](HWND sheet) { check(sheet, 0); }), selectPage(13),
              onSheet([&](HWND sheet) { check(sheet, 13); }), leaveSheet(End::Cancel)});
    EXPECT_EQ(listTexts, (std::vector<std::string>{"日", "月", "火", "水", "木", "金", "土", "毎日"}));
}

// The hour and minute boxes hold two digits wholly left of their arrows,
// as shown from the row and as typed, and the arrows cover no label.
TEST_F(AlarmSheet, TwoDigitTimesLieLeftOfTheirArrows) {
    for (int row : {0, 1, 2, 39, 40, 41}) {
        liveAlarms.entries[row].hour = 23;
        liveAlarms.entries[row].minute = 59;
    }
    std::vector<std::string> faults;
    auto check = [&](HWND sheet, int pageIndex) {
        for (const std::string& f : testsupport::numberBoxFaults(PropSheet_IndexToHwnd(sheet, pageIndex),
                                                                 "page " + std::to_string(pageIndex + 1),
                                                                 testsupport::alarmPageTimes()))
            faults.push_back(f);
    };
    runSheet({onSheet([&](HWND sheet) { check(sheet, 0); }), selectPage(13),
              onSheet([&](HWND sheet) { check(sheet, 13); }), leaveSheet(End::Cancel)});
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// What OK stores from what the user typed and chose, through the real
// controls: the up-down's own reading of its edit decides the bounds.
TEST_F(AlarmSheet, OkStoresWhatTheControlsHold) {
    struct Case {
        bool checked;
        int weekday;
        const char *hour, *minute;
        std::string message;
        int32_t enabled;
        uint16_t storedWeekday, storedHour, storedMinute;
        std::string storedMessage;
    } cases[] = {
        {true, 0, "24", "75", "日曜", 1, 0, 23, 59, "日曜"},
        {false, 7, "x", "5", "", 0, 7, 23, 5, ""},
        {true, -1, "7", "0", std::string(70, 'm'), 1, 0xFFFF, 7, 0, std::string(63, 'm')},
        {true, 3, "07", "-1", std::string(62, 'a') + "表", 1, 3, 7, 59, std::string(62, 'a')},
        {false, 6, "100", "59", "ok", 0, 6, 23, 59, "ok"},
        {true, 1, "23", "60", "月", 1, 1, 23, 59, "月"},
    };
    auto type = [&](HWND sheet, int first) {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        for (int slot = 0; slot < 3; ++slot) {
            const Case& c = cases[first + slot];
            const AlarmSlotIds& ids = AlarmSlotControls[slot];
            CheckDlgButton(page, ids.set, c.checked ? BST_CHECKED : BST_UNCHECKED);
            SendDlgItemMessageA(page, ids.weekday, CB_SETCURSEL, static_cast<WPARAM>(c.weekday), 0);
            typedtext::setItemText(page, ids.hour, c.hour);
            typedtext::setItemText(page, ids.minute, c.minute);
            typedtext::setItemText(page, ids.message, c.message);
        }
    };
    int result = runSheet({onSheet([&](HWND sheet) { type(sheet, 0); }), selectPage(2),
                           onSheet([&](HWND sheet) { type(sheet, 3); }), leaveSheet(End::Ok)});
    EXPECT_GT(result, 0);
    const int rows[] = {0, 1, 2, 6, 7, 8};
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        const AlarmEntry& e = liveAlarms.entries[rows[i]];
        SCOPED_TRACE("row " + std::to_string(rows[i]) + ": hour \"" + c.hour + "\", minute \"" + c.minute + "\"");
        EXPECT_EQ(e.enabled, c.enabled);
        EXPECT_EQ(e.weekday, c.storedWeekday);
        EXPECT_EQ(e.hour, c.storedHour);
        EXPECT_EQ(e.minute, c.storedMinute);
        EXPECT_EQ(std::string(e.message), c.storedMessage);
        EXPECT_STREQ(e.soundFile, before.entries[rows[i]].soundFile);
    }
}

// A row's texts without terminators are read no further than their fields
// and come back cut at a whole character.
TEST_F(AlarmSheet, UnterminatedTextsStayInTheirFields) {
    AlarmEntry& e = liveAlarms.entries[4];
    memset(e.soundFile, 'a', sizeof e.soundFile);
    memcpy(e.soundFile + 258, "表", 2);
    memset(e.message, 'b', sizeof e.message);
    liveAlarms.entries[5].enabled = 0x41414141;  // the bytes right after the message
    std::string shown;
    runSheet({selectPage(1), onSheet([&](HWND sheet) {
                  shown = windowText(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), AlarmSlotControls[1].message));
              }),
              leaveSheet(End::Ok)});
    EXPECT_EQ(shown, std::string(63, 'b'));
    EXPECT_EQ(std::string(e.soundFile), std::string(258, 'a'));
    EXPECT_EQ(std::string(e.message), std::string(63, 'b'));
}

// The "アラーム" button of slot 1 opens dialog 103 on row 4's draft alone.
TEST_F(AlarmSheet, EachSlotHasItsOwnDraft) {
    std::string openedWith, afterBrowse, slot0Opened;
    RECT dialogAt{};
    POINT pageCorner{0, 0};
    int result = runSheet({
        selectPage(1),
        pressFileButton(1),
        onFileDialog([&](HWND dialog) {
            openedWith = windowText(GetDlgItem(dialog, IDC_ALARM_FILE_PATH));
            POINT clientCorner{0, 0};
            ClientToScreen(dialog, &clientCorner);
            dialogAt = RECT{clientCorner.x, clientCorner.y, 0, 0};
            ClientToScreen(PropSheet_GetCurrentPageHwnd(sheetNow()), &pageCorner);
            commonDialogs.getOpenFileName = fakeChooser;
            PostMessageA(GetDlgItem(dialog, IDC_ALARM_FILE_BROWSE), BM_CLICK, 0, 0);
        }),
        onFileDialog([&](HWND dialog) {
            afterBrowse = windowText(GetDlgItem(dialog, IDC_ALARM_FILE_PATH));
            leave(dialog, End::Ok);
        }),
        pressFileButton(0),
        onFileDialog([&](HWND dialog) {
            slot0Opened = windowText(GetDlgItem(dialog, IDC_ALARM_FILE_PATH));
            leave(dialog, End::Cancel);
        }),
        leaveSheet(End::Ok),
    });
    EXPECT_GT(result, 0);
    EXPECT_EQ(openedWith, before.entries[4].soundFile);
    EXPECT_EQ(chooserStart, "C:\\音\\|row4.wav") << "参照 starts from the edit's path";
    EXPECT_EQ(afterBrowse, "Z:\\chosen\\bell.mid");
    EXPECT_EQ(slot0Opened, before.entries[3].soundFile);
    // Its template's place, 0,0, is where its client area starts: the page's client corner.
    EXPECT_EQ(dialogAt.left, pageCorner.x);
    EXPECT_EQ(dialogAt.top, pageCorner.y);
    EXPECT_STREQ(liveAlarms.entries[4].soundFile, "Z:\\chosen\\bell.mid");
    EXPECT_STREQ(liveAlarms.entries[3].soundFile, before.entries[3].soundFile);
    EXPECT_STREQ(liveAlarms.entries[5].soundFile, before.entries[5].soundFile);
}

// A file chosen in dialog 103 reaches the row only when both it and the
// sheet end with OK; a sheet opened again starts from the row, not from the
// draft of a sheet that was cancelled.
TEST_F(AlarmSheet, OnlyOkAndOkChangeTheRow) {
    struct Case {
        End fileDialog, sheet;
        bool changed;
    } cases[] = {
        {End::Ok, End::Ok, true},        {End::Ok, End::Cancel, false},   {End::Ok, End::Esc, false},
        {End::Ok, End::CloseBox, false}, {End::Cancel, End::Ok, false},   {End::Esc, End::Ok, false},
        {End::CloseBox, End::Ok, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("dialog 103 ") + endName(c.fileDialog) + ", sheet " + endName(c.sheet));
        liveAlarms = before;
        int result = runSheet({pressFileButton(0), onFileDialog([](HWND dialog) {
                                   typedtext::setItemText(dialog, IDC_ALARM_FILE_PATH, "Z:\\typed.wav");
                               }),
                               leaveFileDialog(c.fileDialog), leaveSheet(c.sheet)});
        EXPECT_EQ(result > 0, c.sheet == End::Ok);
        EXPECT_EQ(result < 0, false);
        EXPECT_STREQ(liveAlarms.entries[0].soundFile, c.changed ? "Z:\\typed.wav" : before.entries[0].soundFile);
        if (c.sheet != End::Ok) {
            EXPECT_EQ(memcmp(&liveAlarms, &before, sizeof before), 0) << "a sheet not confirmed writes nothing";
            EXPECT_GT(runSheet({leaveSheet(End::Ok)}), 0);
            EXPECT_STREQ(liveAlarms.entries[0].soundFile, before.entries[0].soundFile);
        }
    }
}

// A message its row cannot keep holds the sheet on its page, when another
// page is asked for and at OK, before any page applies: the rows of a page
// left earlier are not written either.
TEST_F(AlarmSheet, AMessageItsRowCannotKeepHoldsThePageAndWritesNoRow) {
    const std::string notice = "Mirvane|「メッセージ」に、保存できない文字が含まれています。\n"
                               "その文字を消すか、ほかの文字に書き換えてください。|";
    std::string atPageChange, atOk;
    int pageAfterRefusal = -1;
    bool focusOnBox = false, unchangedAfterOk = false;
    int result = runSheet({
        onSheet([](HWND sheet) {  // page 1: a message its row can keep
            typedtext::setItemText(PropSheet_GetCurrentPageHwnd(sheet), AlarmSlotControls[0].message, "朝の薬");
        }),
        selectPage(1),
        onSheet([](HWND sheet) {  // page 2, slot 1: one it cannot
            typedtext::setItemText(PropSheet_GetCurrentPageHwnd(sheet), AlarmSlotControls[1].message,
                                   L"Caf\u00E9 \U0001F375");
        }),
        askForPage(0),
        readNotice(atPageChange),
        onSheet([&](HWND sheet) {
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            pageAfterRefusal = PropSheet_HwndToIndex(sheet, page);
            focusOnBox = GetFocus() == GetDlgItem(page, AlarmSlotControls[1].message);
        }),
        leaveSheet(End::Ok),
        readNotice(atOk),
        onSheet([&](HWND sheet) {
            unchangedAfterOk = memcmp(&liveAlarms, &before, sizeof before) == 0;
            typedtext::setItemText(PropSheet_GetCurrentPageHwnd(sheet), AlarmSlotControls[1].message, "お茶");
        }),
        leaveSheet(End::Ok),
    });
    EXPECT_GT(result, 0);
    EXPECT_EQ(atPageChange, notice);
    EXPECT_EQ(atOk, notice);
    EXPECT_EQ(pageAfterRefusal, 1) << "the page stays in front";
    EXPECT_TRUE(focusOnBox) << "the focus on the box refused";
    EXPECT_TRUE(unchangedAfterOk) << "no page applied while one refused";
    EXPECT_STREQ(liveAlarms.entries[0].message, "朝の薬");
    EXPECT_STREQ(liveAlarms.entries[4].message, "お茶");
    EXPECT_STREQ(liveAlarms.entries[3].message, before.entries[3].message);
}

// The alarm-file dialog's OK takes a typed path whose characters code page 932
// lacks by its short form; without one it names the field and stays open, the
// draft as it was.
TEST_F(AlarmSheet, FileDialogKeepsATypedPathByItsShortFormOrStaysOpen) {
    commonDialogs.getShortPathName = noShortNames;
    char pathNotice[512];
    fieldRefusalText(pathNotice, sizeof pathNotice, TypedPathRefusalFormat, "アラームファイル");
    std::string notice;
    bool stillOpen = false, focusOnBox = false;
    int result = runSheet({
        pressFileButton(0),
        onFileDialog([](HWND dialog) {
            typedtext::setItemText(dialog, IDC_ALARM_FILE_PATH, L"Z:\\Jos\u00E9\\bell.wav");
            leave(dialog, End::Ok);
        }),
        readNotice(notice),
        onFileDialog([&](HWND dialog) {
            stillOpen = true;
            focusOnBox = GetFocus() == GetDlgItem(dialog, IDC_ALARM_FILE_PATH);
            commonDialogs.getShortPathName = shortNameOfJose;
            leave(dialog, End::Ok);
        }),
        pressFileButton(1),
        onFileDialog([](HWND dialog) { leave(dialog, End::Ok); }),  // its own path, as it was
        leaveSheet(End::Ok),
    });
    EXPECT_GT(result, 0);
    EXPECT_EQ(notice, std::string("Mirvane|") + pathNotice + "|");
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focusOnBox);
    EXPECT_STREQ(liveAlarms.entries[0].soundFile, "Z:\\JOSE~1\\bell.wav");
    EXPECT_STREQ(liveAlarms.entries[1].soundFile, before.entries[1].soundFile);
}

// The sheet's frame: its caption, fourteen numbered tabs, OK and Cancel only.
TEST_F(AlarmSheet, SheetHasFourteenNumberedPagesAndNoApply) {
    std::string caption;
    std::vector<std::string> tabs;
    bool applyShown = true, okShown = false, cancelShown = false;
    runSheet({onSheet([&](HWND sheet) {
                  caption = windowText(sheet);
                  HWND tab = PropSheet_GetTabControl(sheet);
                  for (int i = 0; i < TabCtrl_GetItemCount(tab); ++i) tabs.push_back(testsupport::sheetTabText(sheet, i));
                  HWND apply = GetDlgItem(sheet, 0x3021);
                  applyShown = apply && IsWindowVisible(apply);
                  okShown = IsWindowVisible(GetDlgItem(sheet, IDOK));
                  cancelShown = IsWindowVisible(GetDlgItem(sheet, IDCANCEL));
                  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0) << "the sheet opens on page 1";
              }),
              leaveSheet(End::Cancel)});
    EXPECT_EQ(caption, "アラーム＆メッセージ設定");
    std::vector<std::string> numbers;
    for (int i = 1; i <= 14; ++i) numbers.push_back(std::to_string(i));
    EXPECT_EQ(tabs, numbers);
    EXPECT_FALSE(applyShown);
    EXPECT_TRUE(okShown);
    EXPECT_TRUE(cancelShown);
}

// One control of a template: where it is, what it is and says.
struct Control {
    int id;  // -1: a label or group box, found by its text and place
    const char* cls;
    DWORD style;  // bits that must be set
    Units at;
    const char* text;  // null: an edit, whatever it holds
};

HWND findControl(HWND dialog, const Control& c) {
    if (c.id != -1) return GetDlgItem(dialog, c.id);
    RECT want = pixels(dialog, c.at);
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r = placeIn(dialog, w);
        if (GetDlgCtrlID(w) == 0xFFFF && r.left == want.left && r.top == want.top && windowText(w) == c.text)
            return w;
    }
    return nullptr;
}

void expectControls(HWND dialog, const std::vector<Control>& controls) {
    for (const Control& c : controls) {
        SCOPED_TRACE(std::string("control ") + std::to_string(c.id) + " \"" + (c.text ? c.text : "") + "\" at " +
                     std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        HWND w = findControl(dialog, c);
        ASSERT_TRUE(w);
        char cls[32] = "";
        GetClassNameA(w, cls, sizeof cls);
        EXPECT_STRCASEEQ(cls, c.cls);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)) & c.style, c.style);
        if (c.text) {
            EXPECT_EQ(windowText(w), c.text);
        }
        RECT want = pixels(dialog, c.at), got = placeIn(dialog, w);
        if (strcmp(c.cls, "ComboBox") == 0) want.bottom = got.bottom;  // the closed list is shorter
        EXPECT_EQ(show(got), show(want));
    }
}

// Every slot's controls, at slot 0's places 47 and 94 units lower.
TEST_F(AlarmSheet, PageTemplateMatchesControlByControl) {
    runSheet({onSheet([&](HWND sheet) {
                  HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                  RECT client;
                  GetClientRect(page, &client);
                  EXPECT_EQ(show(client), show(pixels(page, {0, 0, 211, 153})));
                  const int groupX[] = {7, 6, 7}, groupY[] = {3, 50, 97};
                  for (int slot = 0; slot < 3; ++slot) {
                      SCOPED_TRACE("slot " + std::to_string(slot));
                      const AlarmSlotIds& ids = AlarmSlotControls[slot];
                      const int dy = 47 * slot;
                      expectControls(page, {
                          {-1, "Button", BS_GROUPBOX, {groupX[slot], groupY[slot], 195, 43}, ""},
                          {ids.set, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, {15, 13 + dy, 32, 10}, "セット"},
                          {ids.weekday, "ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP, {49, 12 + dy, 28, 60}, nullptr},
                          {-1, "Static", 0, {79, 16 + dy, 16, 8}, "曜日"},
                          {-1, "Static", 0, {119, 17 + dy, 8, 8}, "時"},
                          {-1, "Static", 0, {152, 17 + dy, 8, 8}, "分"},
                          {ids.file, "Button", WS_TABSTOP, {164, 11 + dy, 28, 14}, "アラーム"},
                          {-1, "Static", 0, {12, 30 + dy, 32, 8}, "メッセージ"},
                          {ids.message, "Edit", WS_TABSTOP, {45, 29 + dy, 150, 12}, nullptr},
                      });
                      EXPECT_FALSE(GetWindowLongA(GetDlgItem(page, ids.message), GWL_STYLE) & ES_AUTOHSCROLL);
                      COMBOBOXINFO list = {};
                      list.cbSize = sizeof list;
                      ASSERT_TRUE(GetComboBoxInfo(GetDlgItem(page, ids.weekday), &list));
                      EXPECT_TRUE(GetWindowLongA(list.hwndList, GWL_STYLE) & WS_VSCROLL) << "the open list scrolls";
                      EXPECT_EQ(GetWindowLongA(GetDlgItem(page, ids.file), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
                      // Each spinner takes the right end of its edit's template place, the
                      // edit giving up that much width; it may overlap the edit's border.
                      const int edits[][3] = {{ids.hour, ids.hourSpin, 96}, {ids.minute, ids.minuteSpin, 129}};
                      for (const auto& e : edits) {
                          HWND edit = GetDlgItem(page, e[0]), spin = GetDlgItem(page, e[1]);
                          ASSERT_TRUE(edit && spin);
                          EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), edit);
                          EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_RIGHT);
                          const DWORD spinStyle =
                              UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;
                          EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(spin, GWL_STYLE)) & spinStyle, spinStyle);
                          RECT want = pixels(page, {e[2], 13 + dy, 21, 12});
                          RECT editAt = placeIn(page, edit), spinAt = placeIn(page, spin);
                          EXPECT_EQ(editAt.left, want.left);
                          EXPECT_EQ(editAt.top, want.top);
                          EXPECT_EQ(editAt.bottom, want.bottom);
                          EXPECT_LT(editAt.right, want.right);
                          EXPECT_LE(spinAt.left, editAt.right) << show(editAt) << " " << show(spinAt);
                          EXPECT_GE(spinAt.left, editAt.right - 2);
                          EXPECT_LE(abs(spinAt.right - want.right), 2);
                          EXPECT_EQ(spinAt.top, editAt.top);
                      }
                  }
              }),
              leaveSheet(End::Cancel)});
}

TEST_F(AlarmSheet, FileDialogTemplateMatchesControlByControl) {
    std::string caption;
    RECT client{}, want{};
    runSheet({pressFileButton(0), onFileDialog([&](HWND dialog) {
                  caption = windowText(dialog);
                  GetClientRect(dialog, &client);
                  want = pixels(dialog, {0, 0, 210, 47});
                  expectControls(dialog, {
                      {IDC_ALARM_FILE_PATH, "Edit", ES_AUTOHSCROLL | WS_TABSTOP, {7, 7, 196, 12}, nullptr},
                      {IDOK, "Button", BS_DEFPUSHBUTTON, {22, 26, 50, 14}, "OK"},
                      {IDCANCEL, "Button", 0, {82, 26, 50, 14}, "ｷｬﾝｾﾙ"},
                      {IDC_ALARM_FILE_BROWSE, "Button", 0, {142, 24, 50, 16}, "参照"},
                  });
                  EXPECT_TRUE(GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU) << "it has a close box";
                  leave(dialog, End::Cancel);
              }),
              leaveSheet(End::Cancel)});
    EXPECT_EQ(caption, "アラームファイル選択");
    EXPECT_EQ(show(client), show(want));
}

}  // namespace
