// The quick alarm dialog driven in-process on a real clock window: what it
// opens with, how OK arms and bounds the numbers, 停止, the ways to cancel,
// the file chooser, long texts, and a countdown that runs out while it is open.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/quick_alarm_win32.h"
#include "app/app_state.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/typed_text_win32.h"
#include "res/resource.h"
#include "store/settings.h"
#include "support/clock_fixture_win32.h"
#include "support/dialog_script_win32.h"
#include "support/number_box_win32.h"

namespace {

using testsupport::controlText;
using testsupport::DialogStep;

// The script steps are keyed on this title, and countPopup uses it to leave the dialog itself out
// of its count.
const char Caption[] = "簡易アラーム設定";

// Each test works on the program's own globals, liveSettings and appState, through a clock window
// opened for it. A test arms a countdown, plays a script against the dialog, and then reads those
// globals to see what the dialog stored.
class QuickAlarmDialog : public ::testing::Test {
protected:
    // The snapshot comes last so that it includes the two texts set here. Tests compare the whole
    // settings block with it, so a change to any other field shows up as well.
    void SetUp() override {
        ASSERT_TRUE(clock.open("quick_alarm_test"));
        strcpy(liveSettings.ezaFile, "C:\\音\\old.wav");
        strcpy(liveSettings.ezaMsg, "前のメッセージ");
        before = liveSettings;
    }
    // A test may put its own functions into commonDialogs and leave them there, as the defaults
    // come back here. The script stops before the window it plays against goes away.
    void TearDown() override {
        testsupport::stopDialogScript();
        commonDialogs = commonDialogsDefaults;
        clock.close();
    }
    // Runs the dialog on the clock's own countdown while `steps` play.
    int run(std::vector<DialogStep> steps) {
        testsupport::Watchdog dog;
        // Counted before the move, which leaves `steps` with no dependable size.
        const size_t count = steps.size();
        testsupport::playDialogScript(std::move(steps));
        // The call returns only when the dialog has closed, so the steps play from inside its
        // message loop. It gets the two variables the clock itself counts with, which is why the
        // outcome can be read from appState afterwards.
        int result = runQuickAlarmDialog(clock.window(), GetModuleHandleA(nullptr), appState.quickRemainingMs,
                                         appState.quickLastTick);
        EXPECT_EQ(testsupport::dialogStepsPlayed(), count) << "the dialog closed before the script ended";
        testsupport::stopDialogScript();
        return result;
    }
    // The click is sent, not posted, so the button's handler has run by the time the step reports
    // true. A step that returns false is tried again later.
    static DialogStep press(int id) {
        return {Caption, [id](HWND d) {
                    SendDlgItemMessageA(d, id, BM_CLICK, 0, 0);
                    return true;
                }};
    }
    // The id and the text are captured by value because the step runs long after this function has
    // returned.
    static DialogStep type(int id, std::string text) {
        return {Caption, [id, text](HWND d) {
                    typedtext::setItemText(d, id, text);
                    return true;
                }};
    }
    // For characters the narrow strings of this test cannot express, such as é or an emoji.
    static DialogStep typeWide(int id, std::wstring text) {
        return {Caption, [id, text](HWND d) {
                    typedtext::setItemText(d, id, text.c_str());
                    return true;
                }};
    }
    // The program's message box: its texts read, then OK.
    static DialogStep readNotice(std::string& notice) {
        // `notice` is captured by reference and has to outlive run(). The texts are read before OK
        // is posted, while the box is sure to be there.
        return {"Mirvane", [&notice](HWND box) {
                    notice = typedtext::boxTexts(box);
                    testsupport::postClick(box, IDOK);
                    return true;
                }};
    }
    // The two values belong together: what is left, as of the given tick. When the clock counts
    // down it lowers one and raises the other by the same amount, so their sum stays put. arm(0)
    // means no countdown.
    void arm(uint32_t ms) {
        appState.quickRemainingMs = ms;
        appState.quickLastTick = timeGetTime();
    }

    testsupport::TestClock clock;
    ClockSettings before;
};

TEST_F(QuickAlarmDialog, OpensWithWhatIsLeftAndOkRearmsFromThatMoment) {
    // 90500 ms is shown as 1 minute 30 seconds; the odd half second is there to prove that OK
    // counts from the numbers shown and not from the time left.
    arm(90500);
    DWORD pressedAt = 0;
    std::string minutes, seconds, file, message, caption;
    bool focusOnMinutes = false, centred = false;
    int result = run({{Caption,
                       [&](HWND d) {
                           minutes = controlText(d, IDC_QUICK_MINUTES);
                           seconds = controlText(d, IDC_QUICK_SECONDS);
                           file = controlText(d, IDC_QUICK_FILE);
                           message = controlText(d, IDC_QUICK_MESSAGE);
                           focusOnMinutes = GetFocus() == GetDlgItem(d, IDC_QUICK_MINUTES);
                           RECT desk, own;
                           GetWindowRect(GetDesktopWindow(), &desk);
                           GetWindowRect(d, &own);
                           // Halved as integers exactly as written, because the comparison is to
                           // the pixel.
                           centred = own.left == (desk.right - (own.right - own.left)) / 2 &&
                                     own.top == (desk.bottom - (own.bottom - own.top)) / 2;
                           return true;
                       }},
                      {Caption, [&](HWND d) {
                           // The pause puts pressedAt clearly after the tick stored by arm(), so a
                           // start time left over from then would fail the lower bound below.
                           Sleep(20);
                           pressedAt = timeGetTime();
                           SendDlgItemMessageA(d, IDOK, BM_CLICK, 0, 0);
                           return true;
                       }}});
    // With pressedAt this brackets the moment of OK: the new start tick has to lie between the
    // two.
    const DWORD after = timeGetTime();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(minutes, "1");
    EXPECT_EQ(seconds, "30");
    EXPECT_EQ(file, before.ezaFile);
    EXPECT_EQ(message, before.ezaMsg);
    EXPECT_TRUE(focusOnMinutes);
    EXPECT_TRUE(centred);
    EXPECT_EQ(appState.quickRemainingMs, 90000u) << "the seconds shown, counted again from OK";
    EXPECT_GE(appState.quickLastTick, pressedAt);
    EXPECT_LE(appState.quickLastTick, after);
}

TEST_F(QuickAlarmDialog, NumbersAreBoundedByTheUpDowns) {
    // Numbers over the range come down to 1440 and 59. The last case ends at the same upper
    // bounds: 86459000 is 1440 * 60000 + 59 * 1000, so neither "abc" nor "-1" counts as 0.
    struct Case {
        const char* minutes;
        const char* seconds;
        uint32_t ms;
    } cases[] = {
        {"2000", "7", 1440u * 60000u + 7000u},  // above the range
        {"4", "75", 4u * 60000u + 59000u},
        {"abc", "-1", 86459000u},  // no number, below the range
    };
    for (const Case& c : cases) {
        // Starting disarmed, the result can only come from what the script types.
        arm(0);
        EXPECT_EQ(run({type(IDC_QUICK_MINUTES, c.minutes), type(IDC_QUICK_SECONDS, c.seconds), press(IDOK)}), IDOK);
        EXPECT_EQ(appState.quickRemainingMs, c.ms) << c.minutes << " min " << c.seconds << " s";
    }
}

// 1440 minutes and 59 seconds lie wholly left of their arrows, as shown
// from a running countdown and as typed, and the arrows cover no label.
TEST_F(QuickAlarmDialog, NumbersLieLeftOfTheirArrows) {
    // The largest time the two boxes can show. The extra 500 ms lets a little time pass before the
    // dialog opens without 59 turning into 58.
    arm((1440 * 60 + 59) * 1000 + 500);
    // Collected while the dialog is up, since the boxes have to exist to be measured, and reported
    // one by one after it has closed.
    std::vector<std::string> faults;
    EXPECT_EQ(run({{Caption,
                    [&](HWND d) {
                        EXPECT_EQ(controlText(d, IDC_QUICK_MINUTES), "1440");
                        faults = testsupport::numberBoxFaults(d, "quick alarm", testsupport::quickAlarmTimes());
                        return true;
                    }},
                   press(IDCANCEL)}),
              IDCANCEL);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST_F(QuickAlarmDialog, OkStoresTheTextsCutAtAWholeCharacter) {
    const std::string path = "C:\\" + std::string(196, 'p') + ".wav";  // 203 bytes: stored whole
    std::string message;
    // Each あ takes two bytes here, so a cut after 63 bytes would keep the first half of the 32nd
    // character; the expected 62 bytes end on the 31st.
    for (int i = 0; i < 40; ++i) message += "あ";  // 80 bytes
    EXPECT_EQ(run({type(IDC_QUICK_FILE, path), type(IDC_QUICK_MESSAGE, message), press(IDOK)}), IDOK);
    EXPECT_EQ(std::string(liveSettings.ezaFile), path);
    EXPECT_EQ(std::string(liveSettings.ezaMsg), message.substr(0, 62)) << "31 whole characters, not half of the 32nd";
    EXPECT_EQ(appState.quickRemainingMs, 0u) << "opened at 0 and 0: not armed";

    // 303 bytes, of which the first 259 are kept. Every character is a single byte, so no cut can
    // split one.
    const std::string longPath = "C:\\" + std::string(300, 'q');
    EXPECT_EQ(run({type(IDC_QUICK_FILE, longPath), press(IDOK)}), IDOK);
    EXPECT_EQ(std::string(liveSettings.ezaFile), longPath.substr(0, 259));
}

TEST_F(QuickAlarmDialog, StopDisarmsAndDropsWhatWasTyped) {
    arm(5000);
    const DWORD lastTick = appState.quickLastTick;
    // 停止 gives the same result as キャンセル; what tells them apart is the remaining time, which goes
    // to 0 here and keeps running there.
    EXPECT_EQ(run({type(IDC_QUICK_MESSAGE, "新しい"), type(IDC_QUICK_FILE, "C:\\new.wav"), press(IDC_QUICK_STOP)}),
              IDCANCEL);
    EXPECT_EQ(appState.quickRemainingMs, 0u);
    EXPECT_EQ(appState.quickLastTick, lastTick);
    // The whole block is compared, so neither typed text may have reached the settings.
    EXPECT_EQ(memcmp(&liveSettings, &before, sizeof before), 0);

    // With nothing armed it only closes.
    EXPECT_EQ(run({press(IDC_QUICK_STOP)}), IDCANCEL);
    EXPECT_EQ(appState.quickRemainingMs, 0u);
}

TEST_F(QuickAlarmDialog, CancelEscAndTheCloseBoxChangeNothing) {
    struct Way {
        const char* name;
        // Takes the dialog's window and starts the closing; it may merely post a message and
        // return before the dialog is gone.
        std::function<void(HWND)> close;
    } ways[] = {
        {"キャンセル", [](HWND d) { SendDlgItemMessageA(d, IDCANCEL, BM_CLICK, 0, 0); }},
        {"Esc", [](HWND d) {
             HWND box = GetDlgItem(d, IDC_QUICK_MINUTES);
             SetFocus(box);
             // Posted so that the dialog's message loop fetches it: the dialog manager turns Esc
             // into a cancel there, and a sent message would go straight to the edit box.
             PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& w : ways) {
        arm(600000);
        const uint32_t lastTick = appState.quickLastTick;
        // Something is typed first so that each way of closing has changes to throw away.
        EXPECT_EQ(run({type(IDC_QUICK_MINUTES, "7"), type(IDC_QUICK_MESSAGE, "捨てる"),
                       {Caption,
                        [&](HWND d) {
                            w.close(d);
                            return true;
                        }}}),
                  IDCANCEL)
            << w.name;
        // The clock's tick may count down meanwhile, and keeps the sum.
        EXPECT_EQ(appState.quickRemainingMs + appState.quickLastTick, 600000u + lastTick) << w.name;
        // The typed 7 minutes would give 420000 and a stopped countdown 0, so both fail here,
        // while up to ten seconds of real running time are allowed.
        EXPECT_GT(appState.quickRemainingMs, 590000u) << w.name << ": the countdown goes on";
        EXPECT_EQ(memcmp(&liveSettings, &before, sizeof before), 0) << w.name;
    }
}

// The file chooser, answered in place of the user.
std::string chooserName, chooserFolder;
// Null stands for a user who cancels the chooser; otherwise it is the full path picked.
const wchar_t* chooserAnswer;
// The name offered is recorded first, because the answer is written over it in the same buffer.
// FALSE is what the real function returns on a cancel.
BOOL WINAPI fakeOpenFile(LPOPENFILENAMEW dialog) {
    chooserName = typedtext::cp932Of(dialog->lpstrFile);
    chooserFolder = typedtext::cp932Of(dialog->lpstrInitialDir);
    if (!chooserAnswer) return FALSE;
    wcscpy(dialog->lpstrFile, chooserAnswer);
    return TRUE;
}
// A volume that keeps no short names.
DWORD WINAPI noShortNames(LPCWSTR, LPWSTR, DWORD) { return 0; }

TEST_F(QuickAlarmDialog, BrowsePutsTheChosenFileIntoTheBox) {
    commonDialogs.getOpenFileName = fakeOpenFile;
    std::string afterCancel, afterChoice;
    int result = run({type(IDC_QUICK_FILE, "D:\\鳴る\\typed.mid"),
                      {Caption,
                       [&](HWND d) {
                           chooserAnswer = nullptr;
                           // Sent, so the chooser has been answered and the box updated before the
                           // next line reads it, and chooserAnswer can be changed between the two
                           // clicks.
                           SendDlgItemMessageA(d, IDC_QUICK_BROWSE, BM_CLICK, 0, 0);
                           afterCancel = controlText(d, IDC_QUICK_FILE);
                           chooserAnswer = L"E:\\chosen\\bell.wav";
                           SendDlgItemMessageA(d, IDC_QUICK_BROWSE, BM_CLICK, 0, 0);
                           afterChoice = controlText(d, IDC_QUICK_FILE);
                           return true;
                       }},
                      press(IDOK)});
    EXPECT_EQ(result, IDOK);
    // These hold what the second click offered. The cancelled first one left the typed path in the
    // box, so the chooser starts from it again, split into folder and name.
    EXPECT_EQ(chooserName, "typed.mid") << "the chooser starts from what is in the box";
    EXPECT_EQ(chooserFolder, "D:\\鳴る\\");
    EXPECT_EQ(afterCancel, "D:\\鳴る\\typed.mid");
    EXPECT_EQ(afterChoice, "E:\\chosen\\bell.wav");
    EXPECT_STREQ(liveSettings.ezaFile, "E:\\chosen\\bell.wav");
}

// A box whose text its field cannot keep: OK names the field in a message
// box, keeps the dialog open on that box, and arms and stores nothing until
// the text is one the field can keep.
TEST_F(QuickAlarmDialog, OkRefusesWhatTheFieldsCannotKeep) {
    // A result of 0 is a failure, so no short path can stand in for the one that cannot be kept.
    commonDialogs.getShortPathName = noShortNames;
    struct Refusal {
        int box;
        std::wstring typed;
        std::string notice;
    } refusals[] = {
        {IDC_QUICK_MESSAGE, L"Caf\u00E9 \U0001F375",
         "Mirvane|「メッセージ」に、保存できない文字が含まれています。\nその文字を消すか、ほかの文字に書き換えてください。|"},
        {IDC_QUICK_FILE, L"C:\\Jos\u00E9\\bell.wav", std::string("Mirvane|")},
    };
    // The path notice is put together by fieldRefusalText from its shared format, so only the
    // message notice is spelled out in full above.
    char pathNotice[512];
    fieldRefusalText(pathNotice, sizeof pathNotice, TypedPathRefusalFormat, "アラームファイル");
    refusals[1].notice += std::string(pathNotice) + "|";
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.box);
        // The round before ended with an accepted OK that stored a new text; without this reset
        // the comparison with `before` would fail in the second round.
        liveSettings = before;
        arm(600000);
        const uint32_t lastTick = appState.quickLastTick;
        std::string notice, typedBack;
        bool stillOpen = false, focusOnBox = false;
        // One run holds both attempts: a refused OK, its message box, a look at the dialog still
        // open, then a text that can be kept and a second OK.
        int result = run({type(IDC_QUICK_MINUTES, "3"), typeWide(r.box, r.typed), press(IDOK),
                          readNotice(notice),
                          {Caption,
                           [&](HWND d) {
                               stillOpen = true;
                               focusOnBox = GetFocus() == GetDlgItem(d, r.box);
                               // The countdown and the settings are as they were while it is open.
                               EXPECT_EQ(appState.quickRemainingMs + appState.quickLastTick, 600000u + lastTick);
                               EXPECT_EQ(memcmp(&liveSettings, &before, sizeof before), 0);
                               // Read and compared as wide text, since a narrow copy could not
                               // hold the very characters in question.
                               wchar_t text[64] = L"";
                               GetDlgItemTextW(d, r.box, text, 64);
                               typedBack = text == r.typed ? "as typed" : "changed";
                               return true;
                           }},
                          type(r.box, r.box == IDC_QUICK_FILE ? "C:\\音\\鐘.wav" : "お茶"), press(IDOK)});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(notice, r.notice);
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focusOnBox) << "the focus on the box refused";
        EXPECT_EQ(typedBack, "as typed") << "the box keeps what was typed";
        // 3 typed minutes and the 0 seconds shown for a ten-minute countdown make 180000 ms, so
        // the minutes typed before the refusal were kept too.
        EXPECT_EQ(appState.quickRemainingMs, 180000u) << "armed once OK took both boxes";
        // Only the refused box was retyped, so the other setting must still equal the snapshot.
        EXPECT_STREQ(liveSettings.ezaFile, r.box == IDC_QUICK_FILE ? "C:\\音\\鐘.wav" : before.ezaFile);
        EXPECT_STREQ(liveSettings.ezaMsg, r.box == IDC_QUICK_MESSAGE ? "お茶" : before.ezaMsg);
    }
}

// 参照 with a file whose path cannot be kept: the user is told, the box keeps
// its path.
TEST_F(QuickAlarmDialog, BrowseKeepsTheBoxWhenTheFileCannotBeKept) {
    commonDialogs.getOpenFileName = fakeOpenFile;
    commonDialogs.getShortPathName = noShortNames;
    // The folder name has a simplified Chinese character that the stored text cannot hold.
    chooserAnswer = L"E:\\\u7B80\u4F53\\bell.wav";
    std::string notice, afterChoice;
    int result = run({{Caption,
                       [&](HWND d) {
                           // Posted, so this step is over before the chooser answers and its
                           // message box comes up for the next step to read.
                           testsupport::postClick(d, IDC_QUICK_BROWSE);
                           return true;
                       }},
                      readNotice(notice),
                      {Caption,
                       [&](HWND d) {
                           afterChoice = controlText(d, IDC_QUICK_FILE);
                           return true;
                       }},
                      press(IDCANCEL)});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(notice, std::string("Mirvane|") + ChosenPathNotHeldText + "|");
    EXPECT_EQ(afterChoice, before.ezaFile);
}

// Carries the owner to look for into the enumeration and the count back out.
struct PopupCount {
    HWND owner;
    int count;
};
// The dialog is a visible window of the thread too, so its title excludes it. Returning TRUE goes
// on to the next window, so that a second popup would be counted as well.
BOOL CALLBACK countPopup(HWND window, LPARAM param) {
    PopupCount* popups = reinterpret_cast<PopupCount*>(param);
    if (GetWindow(window, GW_OWNER) == popups->owner && IsWindowVisible(window) &&
        typedtext::windowText(window) != Caption)
        ++popups->count;
    return TRUE;
}

TEST_F(QuickAlarmDialog, CountdownThatRunsOutWhileOpenFiresAndOkArmsAnew) {
    strcpy(liveSettings.ezaMsg, "時間です");
    // Long enough for the dialog to open showing 0 minutes 1 second, short enough to run out while
    // it is open.
    arm(1500);
    int popups = 0;
    std::string secondsShown;
    int result = run({{Caption,
                       [&](HWND d) {
                           // The clock's tick goes on inside the dialog's loop.
                           if (appState.quickRemainingMs != 0) return false;
                           PopupCount found{clock.window(), 0};
                           EnumThreadWindows(GetCurrentThreadId(), countPopup, reinterpret_cast<LPARAM>(&found));
                           popups = found.count;
                           secondsShown = controlText(d, IDC_QUICK_SECONDS);
                           return true;
                       }},
                      press(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(popups, 1) << "the alarm's popup opened beside the dialog";
    EXPECT_EQ(secondsShown, "1") << "the dialog keeps the numbers it opened with";
    // The numbers from opening, 0 minutes 1 second, give 1000 ms: neither the 1500 first armed nor
    // the 0 it had reached.
    EXPECT_EQ(appState.quickRemainingMs, 1000u) << "OK arms anew with them";
}

}  // namespace
