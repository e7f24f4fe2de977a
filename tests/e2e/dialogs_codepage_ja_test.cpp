// The real Mirvane.exe's dialogs at whatever code page the system runs (the
// suites also run at 1252 and 65001): the Japanese of the templates and of the
// files shown as it is, Japanese typed kept in the files as code page 932,
// what 932 cannot hold refused with a message that names the field, OK on an
// untouched sheet leaving the files byte for byte, and a sound file in a
// folder whose name code page 932 cannot hold kept by its short form. The
// test reads and types through the wide calls, so that it means the same at
// every code page; its literals are 932, as the program's are.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_win32.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_texts.h"
#include "e2e/e2e_support.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet.h"
#include "store/alarms.h"
#include "support/capture_win32.h"

namespace {

const DWORD Patience = 10000;

std::string cp932Of(const wchar_t* text) {
    char out[2048] = "";
    if (wideToCp932(text, out, sizeof out, Cp932Cut::Never) != Cp932Fit::Held) return "<not in 932>";
    return out;
}
std::wstring wideOf(const std::string& cp932) {
    wchar_t out[WideTextRoom + 1];
    cp932ToWide(cp932.c_str(), cp932.size() + 1, out, WideTextRoom + 1);
    return out;
}

// Another process's window text, read wide.
std::string textOf(HWND window) {
    wchar_t text[WideTextRoom + 1] = L"";
    SendMessageTimeoutW(window, WM_GETTEXT, WideTextRoom + 1, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                        nullptr);
    return cp932Of(text);
}
void typeInto(HWND window, const std::wstring& text) {
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, nullptr);
}
void typeInto(HWND window, const std::string& cp932) { typeInto(window, wideOf(cp932)); }

struct Search {
    DWORD process;
    std::string caption;
    HWND found;
};
BOOL CALLBACK matchDialog(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t cls[16] = L"";
    GetClassNameW(window, cls, 16);
    if (process != s->process || !IsWindowVisible(window) || lstrcmpW(cls, L"#32770") != 0) return TRUE;
    if (textOf(window) != s->caption) return TRUE;
    s->found = window;
    return FALSE;
}

// The texts of the labels and buttons of a dialog of another process.
BOOL CALLBACK collectText(HWND control, LPARAM param) {
    const std::string text = textOf(control);
    if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(param)->push_back(text);
    return TRUE;
}
std::vector<std::string> textsIn(HWND dialog) {
    std::vector<std::string> texts;
    EnumChildWindows(dialog, collectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}
bool holds(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t == text) return true;
    return false;
}

// A key's value in a settings file's bytes, as the file holds it.
std::string iniBytesOf(const std::string& dir, const char* key) {
    const std::string text = e2e::readFile(dir + "mirvane.ini");
    const std::string prefix = std::string("\r\n") + key + "=";
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return "<absent>";
    const size_t from = at + prefix.size();
    return text.substr(from, text.find("\r\n", from) - from);
}

class DialogsAnyCodePage : public e2e::ClockTest {
protected:
    HWND waitDialog(const char* caption, DWORD ms = Patience) {
        const DWORD started = GetTickCount();
        do {
            Search s{clock.process.dwProcessId, caption, nullptr};
            EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&s));
            if (s.found) return s.found;
            Sleep(50);
        } while (GetTickCount() - started < ms);
        return nullptr;
    }
    // The clock's message box: its text, once it is answered with OK.
    std::string answerNotice() {
        HWND box = waitDialog("Mirvane");
        if (!box) return "<no message box>";
        const std::string text = textOf(GetDlgItem(box, 0xFFFF));
        answer(box, IDOK);
        gone(box);
        return text;
    }
    void ok(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }
    HWND pageOf(HWND sheet) {
        DWORD_PTR page = 0;
        SendMessageTimeoutW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_NORMAL, 5000, &page);
        return reinterpret_cast<HWND>(page);
    }
    static std::string typedTextNotice(const char* field) {
        char text[512];
        fieldRefusalText(text, sizeof text, TypedTextRefusalFormat, field);
        return text;
    }
    static std::string typedPathNotice(const char* field) {
        char text[512];
        fieldRefusalText(text, sizeof text, TypedPathRefusalFormat, field);
        return text;
    }
};

const std::string JapaneseSettings = e2e::iniText({"EZAFILE=C:\\音\\鐘.wav", "EZAMSG=お茶の時間",
                                                   "SIGNALFILE=C:\\時報\\表示.wav", "SIGNAL=30"});

// The quick alarm shows its labels and the stored texts in Japanese, keeps
// Japanese typed into it as code page 932, and refuses "Café" naming the
// field, with nothing stored.
TEST_F(DialogsAnyCodePage, QuickAlarmShowsAndKeepsJapanese) {
    const std::string dir = e2e::freshFolder("codepage_quick");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", JapaneseSettings));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitDialog("簡易アラーム設定");
    ASSERT_TRUE(dialog) << "the caption in Japanese";
    const std::vector<std::string> labels = textsIn(dialog);
    for (const char* label : {"秒後に起動", "アラームファイル", "メッセージ", "分", "停止", "参照", "キャンセル"})
        EXPECT_TRUE(holds(labels, label)) << label;
    EXPECT_EQ(textOf(GetDlgItem(dialog, IDC_QUICK_FILE)), "C:\\音\\鐘.wav");
    EXPECT_EQ(textOf(GetDlgItem(dialog, IDC_QUICK_MESSAGE)), "お茶の時間");

    typeInto(GetDlgItem(dialog, IDC_QUICK_MESSAGE), std::wstring(L"Caf\u00E9"));
    ok(dialog);
    EXPECT_EQ(answerNotice(), typedTextNotice("メッセージ"));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
    EXPECT_EQ(iniBytesOf(dir, "EZAMSG"), "お茶の時間");

    typeInto(GetDlgItem(dialog, IDC_QUICK_MESSAGE), std::string("時間です、ソ表"));
    typeInto(GetDlgItem(dialog, IDC_QUICK_FILE), std::string("D:\\音楽\\ソフト.mid"));
    ok(dialog);
    ASSERT_TRUE(gone(dialog));
    settle();  // the clock has saved
    EXPECT_EQ(iniBytesOf(dir, "EZAMSG"), "時間です、ソ表") << "code page 932 bytes in the file";
    EXPECT_EQ(iniBytesOf(dir, "EZAFILE"), "D:\\音楽\\ソフト.mid");
    EXPECT_EQ(closeAndWait(), 0);
}

// OK on the alarm sheet without a change writes the first page's rows back
// exactly: their Japanese messages are not rewritten as other bytes.
TEST_F(DialogsAnyCodePage, AlarmSheetOkKeepsTheRowsByteForByte) {
    const std::string dir = e2e::freshFolder("codepage_alarms");
    AlarmTable table = {};
    const char* messages[] = {"朝の薬", "ｱﾗｰﾑ 半角", "表示・ソ十"};
    for (int r = 0; r < AlarmCount; ++r) {
        AlarmEntry& e = table.entries[r];
        // Row 1 set, on no day (a weekday past 7 shows no selection and
        // comes back as 65535): no row goes off while the sheet is open.
        e.enabled = r == 1;
        e.weekday = static_cast<uint16_t>(r == 1 ? 0xFFFF : r % 8);
        e.hour = static_cast<uint16_t>(r % 24);
        e.minute = static_cast<uint16_t>((r * 7) % 60);
        lstrcpynA(e.soundFile, "C:\\音\\表.wav", sizeof e.soundFile);
        lstrcpynA(e.message, messages[r % 3], sizeof e.message);
    }
    ASSERT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
    const std::string before = e2e::readFile(dir + "alarm.dat");
    ASSERT_EQ(before.size(), static_cast<size_t>(AlarmFileSize));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_ALARM_SETTINGS);
    HWND sheet = waitDialog("アラーム＆メッセージ設定");
    ASSERT_TRUE(sheet) << "the caption in Japanese";
    HWND page = pageOf(sheet);
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(GetDlgItem(page, IDC_ALARM_MESSAGE_0)), "朝の薬");
    EXPECT_EQ(textOf(GetDlgItem(page, IDC_ALARM_MESSAGE_1)), "ｱﾗｰﾑ 半角");
    EXPECT_EQ(textOf(GetDlgItem(page, IDC_ALARM_MESSAGE_2)), "表示・ソ十");
    const std::vector<std::string> labels = textsIn(page);
    for (const char* label : {"セット", "曜日", "時", "分", "アラーム", "メッセージ"})
        EXPECT_TRUE(holds(labels, label)) << label;
    wchar_t day[16] = L"";
    SendMessageTimeoutW(GetDlgItem(page, IDC_ALARM_WEEKDAY_0), CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(day),
                        SMTO_NORMAL, 5000, nullptr);
    EXPECT_EQ(cp932Of(day), "毎日");
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(gone(sheet));
    settle();
    EXPECT_EQ(e2e::readFile(dir + "alarm.dat"), before);
    EXPECT_EQ(closeAndWait(), 0);
}

// The settings sheet shows its tabs' pages in Japanese and keeps the chime
// file's Japanese path as it was when OK is pressed.
TEST_F(DialogsAnyCodePage, SettingsSheetOkKeepsTheChimePath) {
    const std::string dir = e2e::freshFolder("codepage_settings");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", JapaneseSettings));
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_SETTINGS);
    HWND sheet = waitDialog("Mirvane 設定");
    ASSERT_TRUE(sheet) << "the caption in Japanese";
    EXPECT_TRUE(holds(textsIn(pageOf(sheet)), "背景の透過度"));
    PostMessageW(sheet, PSM_SETCURSEL, 1, 0);
    settle();
    HWND general = nullptr;
    for (DWORD waited = 0; waited < Patience && !general; waited += 50) {
        HWND page = pageOf(sheet);
        if (page && GetDlgItem(page, IDC_GENERAL_CHIME_FILE)) general = page;
        else Sleep(50);
    }
    ASSERT_TRUE(general);
    EXPECT_EQ(textOf(GetDlgItem(general, IDC_GENERAL_CHIME_FILE)), "C:\\時報\\表示.wav");
    EXPECT_TRUE(holds(textsIn(general), "タスクトレイ登録"));
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(gone(sheet));
    settle();
    EXPECT_EQ(iniBytesOf(dir, "SIGNALFILE"), "C:\\時報\\表示.wav");
    EXPECT_EQ(iniBytesOf(dir, "EZAMSG"), "お茶の時間");
    EXPECT_EQ(closeAndWait(), 0);
}

// A sound file in a folder named "Mirvane José 简体": typed into the quick
// alarm, it is kept by its short form, which names the same file, and the
// alarm plays it; a file there that has no short form (it does not exist) is
// refused with the message that names the field.
TEST_F(DialogsAnyCodePage, SoundInAFolderCodePage932CannotNameGoesByItsShortForm) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Mirvane Jos\u00E9 \u7B80\u4F53";
    const std::wstring sound = folder + L"\\bell.wav";
    CreateDirectoryW(folder.c_str(), nullptr);
    char asciiWave[MAX_PATH];
    GetTempPathA(MAX_PATH, asciiWave);
    lstrcatA(asciiWave, "codepage_bell.wav");
    ASSERT_TRUE(testsupport::writeTestWave(asciiWave, 1500));
    ASSERT_TRUE(CopyFileW(wideOf(asciiWave).c_str(), sound.c_str(), FALSE));

    const std::string dir = e2e::freshFolder("codepage_sound");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"SIGNAL=0"})));  // no chime meanwhile
    ASSERT_TRUE(start(dir));
    command(IDC_CMD_QUICK_ALARM);
    HWND dialog = waitDialog("簡易アラーム設定");
    ASSERT_TRUE(dialog);
    typeInto(GetDlgItem(dialog, IDC_QUICK_FILE), folder + L"\\missing.wav");
    ok(dialog);
    EXPECT_EQ(answerNotice(), typedPathNotice("アラームファイル"));
    EXPECT_TRUE(IsWindowVisible(dialog));

    typeInto(GetDlgItem(dialog, IDC_QUICK_FILE), sound);
    typeInto(GetDlgItem(dialog, IDC_QUICK_MINUTES), std::string("0"));
    typeInto(GetDlgItem(dialog, IDC_QUICK_SECONDS), std::string("1"));
    typeInto(GetDlgItem(dialog, IDC_QUICK_MESSAGE), std::string("鳴った"));
    testsupport::resetCapture();
    ok(dialog);
    ASSERT_TRUE(gone(dialog));
    settle();
    const std::string kept = iniBytesOf(dir, "EZAFILE");
    wchar_t longForm[MAX_PATH] = L"";
    GetLongPathNameW(wideOf(kept).c_str(), longForm, MAX_PATH);
    EXPECT_EQ(lstrcmpiW(longForm, sound.c_str()), 0) << "kept as " << kept;

    // The countdown runs out within a few ticks and the sound plays.
    const DWORD started = GetTickCount();
    while (testsupport::captureSize() <= 0 && GetTickCount() - started < Patience) Sleep(100);
    EXPECT_GT(testsupport::captureSize(), 0) << "the sound played";
    EXPECT_EQ(closeAndWait(), 0);
    DeleteFileW(sound.c_str());
    RemoveDirectoryW(folder.c_str());
    DeleteFileA(asciiWave);
}

}  // namespace
