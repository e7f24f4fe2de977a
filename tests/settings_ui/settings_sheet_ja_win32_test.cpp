// The settings sheet driven in-process on a real clock window: the tabs and
// what each page opens with, OK from the opened pages only, Cancel in every
// form, the colour and file choosers, a platform without layered windows,
// the startup-shortcut question, and the sound page's boxes with their
// greying and refusals.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/face_mode.h"
#include "desktop/layered_win32.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/typed_text_win32.h"
#include "res/resource.h"
#include "settings_ui/settings_sheet_win32.h"
#include "store/settings.h"
#include "support/clock_fixture_win32.h"
#include "support/dialog_script_win32.h"
#include "support/number_box_win32.h"

namespace {

using testsupport::DialogStep;

// The sheet's title, which script steps use to pick their window. Steps for the program's message
// boxes wait for "Mirvane" instead, so a notice and the sheet behind it are told apart by caption.
const char Caption[] = "Mirvane 設定";
// The id under which the sheet's Apply button is looked up. The first test accepts a missing
// button or a hidden one.
const int ApplyButton = 0x3021;

HWND currentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
// Gives null for a page that has not been created yet, which the first test uses to show that an
// unselected tab has no window.
HWND pageAt(HWND sheet, int index) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_INDEXTOHWND, index, 0)); }
bool checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
// The click is sent, so it returns only when the page has finished handling it. That suits boxes,
// radios and choosers answered by a fake; a button that opens a message box needs postClick, or
// the step would hang inside that box.
void click(HWND page, int id) { SendDlgItemMessageA(page, id, BM_CLICK, 0, 0); }

// A step on the page in front.
DialogStep onPage(std::function<void(HWND page)> act) {
    // The page is looked up when the step runs, not when the script is built, because a page
    // window exists only once its tab has been opened.
    return {Caption, [act](HWND sheet) {
                act(currentPage(sheet));
                return true;
            }};
}
DialogStep selectTab(int index) {
    return {Caption, [index](HWND sheet) {
                // Sent, so the new page is made and in front before the next step looks for it.
                // Only tab changes that should succeed go this way; where the page refuses to
                // leave, the tests post the message themselves.
                SendMessageA(sheet, PSM_SETCURSEL, index, 0);
                return true;
            }};
}
DialogStep pressSheet(int button) {
    return {Caption, [button](HWND sheet) {
                // Posted, so the step ends before the sheet acts on the button. If OK is refused,
                // a modal notice opens, and a sent press would not return until that notice was
                // closed, which is the work of the following step.
                PostMessageA(sheet, PSM_PRESSBUTTON, button, 0);
                return true;
            }};
}

// The colour dialog, answered in place of the user: each call gives the next
// colour and remembers what it started from.
std::vector<COLORREF> colourStarts;
// Grows by one with each answer. Red is the low byte of a COLORREF, so from RGB(0x10, 0x20, 0x30)
// the next two picks are RGB(0x11, 0x20, 0x30) and RGB(0x12, 0x20, 0x30), and every button gets a
// colour of its own.
COLORREF nextColour;
BOOL WINAPI fakeChooseColor(LPCHOOSECOLORA dialog) {
    // On entry rgbResult holds the colour the dialog would start from; it must be saved before the
    // next line puts the answer in the same field.
    colourStarts.push_back(dialog->rgbResult);
    dialog->rgbResult = nextColour++;
    return TRUE;
}

// The path the open-file fake answers with. SetUp does not reset it, so a test that installs
// fakeOpenFile has to set it before the browse button is clicked.
const char* chosenChime;
BOOL WINAPI fakeOpenFile(LPOPENFILENAMEW dialog) {
    // The chooser hook is the wide one, so the narrow path is converted before it goes into the
    // caller's buffer.
    wcscpy(dialog->lpstrFile, typedtext::wideOf(chosenChime).c_str());
    return TRUE;
}

class SettingsSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs the sheet without a
        // clock window. TearDown still runs.
        ASSERT_TRUE(clock.open("settings_sheet_test"));
        colourStarts.clear();
        nextColour = RGB(0x10, 0x20, 0x30);
    }
    void TearDown() override {
        testsupport::stopDialogScript();
        // Puts back whatever fakes a test installed, so that the next test starts with the default
        // choosers. The layered-window hooks are not covered here; the one test that changes them
        // restores them itself.
        commonDialogs = commonDialogsDefaults;
        clock.close();
    }
    // A record with a value in every field, as the sheet sees it when it opens.
    void setLive(int32_t size, uint16_t transparent, int32_t gdip, uint8_t alpha, uint16_t mode) {
        // The arguments are the five fields the face page shows apart from its colours; the values
        // below are the same for every test. A test that needs other values there sets them after
        // this call and must then copy the record into before again.
        liveSettings.size = size;
        liveSettings.transparent = transparent;
        liveSettings.gdip = gdip;
        liveSettings.alpha = alpha;
        liveSettings.mode = mode;
        liveSettings.strColor = RGB(1, 2, 3);
        liveSettings.backColor = RGB(4, 5, 6);
        liveSettings.msgColor = RGB(7, 8, 9);
        liveSettings.signal = 15;
        strcpy(liveSettings.signalFile, "C:\\時報\\chime.wav");
        liveSettings.top = 1;
        liveSettings.taskTray = 1;
        liveSettings.hide = 0;
        strcpy(liveSettings.ezaFile, "C:\\quick.wav");
        strcpy(liveSettings.ezaMsg, "quick");
        liveSettings.repeat = 0;
        liveSettings.quiet = 1;
        liveSettings.quietFrom = 23;
        liveSettings.quietTo = 6;
        liveSettings.quietFull = 0;
        // Taken last, so that it holds every value set above. Expected records are built from this
        // copy by changing only the fields a test should see written.
        before = liveSettings;
    }
    // Plays the script against one opening of the sheet and gives back the sheet's own result: 0
    // after Cancel and above 0 after OK in these tests. The script has to be in place first,
    // because runSettingsSheet returns only when the sheet has closed.
    int run(std::vector<DialogStep> steps) {
        testsupport::Watchdog dog;
        // Counted before the vector is moved into the player, after which its size can no longer
        // be relied on.
        const size_t count = steps.size();
        testsupport::playDialogScript(std::move(steps));
        int result = runSettingsSheet(clock.window(), GetModuleHandleA(nullptr));
        // Catches a sheet that closed too soon. Without this check, steps that never ran would
        // show up only as puzzling values in the calling test.
        EXPECT_EQ(testsupport::dialogStepsPlayed(), count) << "the sheet closed before the script ended";
        testsupport::stopDialogScript();
        return result;
    }
    // Compares the records byte for byte, so a change in any field counts, including one behind
    // the terminator of a path or message.
    bool unchanged() const { return memcmp(&liveSettings, &before, sizeof before) == 0; }

    testsupport::TestClock clock;
    ClockSettings before;
};

TEST_F(SettingsSheet, OpensOnTheFirstTabWithTheLiveRecord) {
    setLive(1, Alpha, 1, 160, 0);
    // The members given a starting value begin at something the checks below reject, so a look
    // that never took place cannot pass: applyShown starts true, centred starts false, and
    // tabCount starts at 0.
    struct Seen {
        std::string tabs[4];
        int tabCount = 0;
        bool applyShown = true, centred = false, generalMade = true;
        bool size[3], face[3], gdip = false, mode[2];
        bool layeredEnabled = false;
        LRESULT position = 0, low = 0, high = 0;
        DWORD trackStyle = 0;
    } seen;
    int result = run({{Caption, [&](HWND sheet) {
                           HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
                           seen.tabCount = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
                           for (int i = 0; i < 4; ++i) seen.tabs[i] = testsupport::sheetTabText(sheet, i);
                           HWND apply = GetDlgItem(sheet, ApplyButton);
                           seen.applyShown = apply && IsWindowVisible(apply);
                           seen.generalMade = pageAt(sheet, 1) && IsWindow(pageAt(sheet, 1)) &&
                                              GetDlgItem(pageAt(sheet, 1), IDC_GENERAL_TOP);
                           RECT desk, own;
                           GetWindowRect(GetDesktopWindow(), &desk);
                           GetWindowRect(sheet, &own);
                           // Centred on the whole primary screen, not on the work area without the
                           // taskbar. Integer division drops a half pixel: a sheet 501 wide on a
                           // 1920 screen must start at (1920 - 501) / 2 = 709.
                           seen.centred = own.left == (desk.right - (own.right - own.left)) / 2 &&
                                          own.top == (desk.bottom - (own.bottom - own.top)) / 2;
                           HWND page = currentPage(sheet);
                           EXPECT_EQ(page, pageAt(sheet, 0));
                           const int sizes[] = {IDC_DISPLAY_SMALL, IDC_DISPLAY_MEDIUM, IDC_DISPLAY_LARGE};
                           const int faces[] = {IDC_DISPLAY_OPAQUE, IDC_DISPLAY_HALF, IDC_DISPLAY_CLEAR};
                           for (int i = 0; i < 3; ++i) seen.size[i] = checked(page, sizes[i]);
                           for (int i = 0; i < 3; ++i) seen.face[i] = checked(page, faces[i]);
                           seen.gdip = checked(page, IDC_DISPLAY_GDIP);
                           seen.mode[0] = checked(page, IDC_DISPLAY_12_HOUR);
                           seen.mode[1] = checked(page, IDC_DISPLAY_24_HOUR);
                           seen.layeredEnabled = IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_GDIP)) &&
                                                 IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_ALPHA_LABEL)) &&
                                                 IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_ALPHA));
                           HWND track = GetDlgItem(page, IDC_DISPLAY_ALPHA);
                           seen.position = SendMessageA(track, TBM_GETPOS, 0, 0);
                           seen.low = SendMessageA(track, TBM_GETRANGEMIN, 0, 0);
                           seen.high = SendMessageA(track, TBM_GETRANGEMAX, 0, 0);
                           seen.trackStyle = static_cast<DWORD>(GetWindowLongA(track, GWL_STYLE));
                           return true;
                       }},
                      pressSheet(PSBTN_CANCEL)});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.tabCount, 4);
    EXPECT_EQ(seen.tabs[0], "設定");
    EXPECT_EQ(seen.tabs[1], "設定 2");
    EXPECT_EQ(seen.tabs[2], "鳴らし方");
    EXPECT_EQ(seen.tabs[3], "About");
    EXPECT_FALSE(seen.applyShown);
    EXPECT_TRUE(seen.centred);
    EXPECT_FALSE(seen.generalMade) << "a tab not yet selected has no page";
    EXPECT_TRUE(seen.size[0] && !seen.size[1] && !seen.size[2]);
    EXPECT_TRUE(!seen.face[0] && seen.face[1] && !seen.face[2]) << "Alpha shows as 半透明";
    EXPECT_TRUE(seen.gdip);
    EXPECT_TRUE(seen.mode[0] && !seen.mode[1]);
    EXPECT_TRUE(seen.layeredEnabled);
    // The slider works in steps of four alpha units, so the stored 160 stands at 160 / 4 = 40.
    EXPECT_EQ(seen.position, 40);
    // With four units to a step, the range 4 to 63 stands for alpha 16 to 252. The slider can
    // therefore reach neither full transparency nor 255.
    EXPECT_EQ(seen.low, 4);
    EXPECT_EQ(seen.high, 63);
    EXPECT_TRUE(seen.trackStyle & TBS_NOTICKS);
    EXPECT_TRUE(seen.trackStyle & TBS_BOTH);
    EXPECT_TRUE(unchanged());
}

TEST_F(SettingsSheet, OkAtOnceWritesTheFacePageOnly) {
    // Alpha makes the trip through the slider and back, losing what does not divide by four: 160
    // gives 40 and then 160, 255 gives 63 and then 252, 18 gives 4 and then 16.
    struct Case {
        uint8_t alpha;
        uint8_t stored;
    } cases[] = {{160, 160}, {255, 252}, {18, 16}};
    for (const Case& c : cases) {
        // Values no radio stands for, and window fields the face page must not touch.
        setLive(7, 9, 1, c.alpha, 5);
        // These four belong to the second page, which is never opened here. They hold odd values
        // so that a write from that page would be noticed, and they must come back exactly as set.
        liveSettings.signal = 7;
        liveSettings.top = 7;
        liveSettings.taskTray = 3;
        liveSettings.hide = 2;
        // The record was changed after setLive took its copy, so the copy is taken again;
        // otherwise the four fields above would look like changes made by the sheet.
        before = liveSettings;
        EXPECT_GT(run({pressSheet(PSBTN_OK)}), 0);
        ClockSettings want = before;
        // A stored value that matches no radio falls to the last choice of its group: size 7
        // becomes 3, face 9 becomes Transparent and mode 5 becomes 1.
        want.size = 3;
        want.transparent = Transparent;
        want.mode = 1;
        want.alpha = c.stored;
        EXPECT_EQ(memcmp(&liveSettings, &want, sizeof want), 0)
            << "alpha " << int(c.alpha) << " came back as " << int(liveSettings.alpha) << "; size "
            << liveSettings.size << ", transparent " << liveSettings.transparent << ", mode " << liveSettings.mode
            << ", signal " << liveSettings.signal << ", top " << liveSettings.top;
    }
}

// Every change below starts from a different stored value, so each expected field shows a real
// write. The tray flag and the colours are left alone and must come back as they were.
TEST_F(SettingsSheet, OkWritesWhatBothOpenedPagesShow) {
    setLive(3, Opaque, 1, 100, 1);
    commonDialogs.getOpenFileName = fakeOpenFile;
    chosenChime = "E:\\選んだ\\bell.mid";
    struct GeneralSeen {
        bool signal15 = false, top = false, tray = false, show = false;
        std::string file;
    } seen;
    int result = run({onPage([](HWND page) {
                          click(page, IDC_DISPLAY_MEDIUM);
                          click(page, IDC_DISPLAY_HALF);
                          // Position 20 is four units a step, hence the 80 expected in alpha. The
                          // TRUE asks for a redraw and has no part in the value.
                          SendDlgItemMessageA(page, IDC_DISPLAY_ALPHA, TBM_SETPOS, TRUE, 20);
                          click(page, IDC_DISPLAY_12_HOUR);
                      }),
                      selectTab(1),
                      onPage([&](HWND page) {
                          seen.signal15 = checked(page, IDC_GENERAL_CHIME_15);
                          seen.file = testsupport::controlText(page, IDC_GENERAL_CHIME_FILE);
                          seen.top = checked(page, IDC_GENERAL_TOP);
                          seen.tray = checked(page, IDC_GENERAL_TRAY);
                          seen.show = checked(page, IDC_GENERAL_SHOW);
                          click(page, IDC_GENERAL_CHIME_5);
                          click(page, IDC_GENERAL_BROWSE);  // the file goes into the edit
                          click(page, IDC_GENERAL_TOP);
                          // The box was checked because hide was 0. The two are opposites, so
                          // unchecking it must store hide as 1.
                          click(page, IDC_GENERAL_SHOW);
                      }),
                      pressSheet(PSBTN_OK)});
    EXPECT_GT(result, 0);
    EXPECT_TRUE(seen.signal15);
    EXPECT_EQ(seen.file, "C:\\時報\\chime.wav");
    EXPECT_TRUE(seen.top && seen.tray && seen.show);

    ClockSettings want = before;
    want.size = 2;
    want.transparent = Alpha;  // 半透明 with GDI+ on
    want.alpha = 80;
    want.mode = 0;
    want.signal = 5;
    // The byte comparison below also covers what lies behind the terminator. The new path is
    // longer than the one it replaces, so no tail of the old path is left over in either record.
    strcpy(want.signalFile, "E:\\選んだ\\bell.mid");
    want.top = 0;
    want.hide = 1;
    EXPECT_EQ(memcmp(&liveSettings, &want, sizeof want), 0)
        << "size " << liveSettings.size << ", transparent " << liveSettings.transparent << ", alpha "
        << int(liveSettings.alpha) << ", signal " << liveSettings.signal << ", file " << liveSettings.signalFile
        << ", top " << liveSettings.top << ", hide " << liveSettings.hide;
}

TEST_F(SettingsSheet, HalfWithoutGdipStoresTheHatch) {
    // The 半透明 radio stands for two stored values, and the GDI+ box decides between them: Alpha
    // with the box checked, Hatched without. The record opens with the box checked, so the one
    // click in the script turns it off while the radio stays as it is.
    setLive(2, Alpha, 1, 160, 1);
    EXPECT_GT(run({onPage([](HWND page) { click(page, IDC_DISPLAY_GDIP); }), pressSheet(PSBTN_OK)}), 0);
    EXPECT_EQ(liveSettings.gdip, 0);
    EXPECT_EQ(liveSettings.transparent, Hatched);
}

TEST_F(SettingsSheet, ColourButtonsPickTheirOwnColours) {
    setLive(2, Opaque, 1, 160, 1);
    commonDialogs.chooseColor = fakeChooseColor;
    EXPECT_GT(run({onPage([](HWND page) {
                       click(page, IDC_DISPLAY_TEXT_COLOR);
                       click(page, IDC_DISPLAY_BACK_COLOR);
                       click(page, IDC_DISPLAY_POPUP_COLOR);
                   }),
                   pressSheet(PSBTN_OK)}),
              0);
    ASSERT_EQ(colourStarts.size(), 3u);
    EXPECT_EQ(colourStarts[0], before.strColor) << "each dialog starts at its own colour";
    EXPECT_EQ(colourStarts[1], before.backColor);
    EXPECT_EQ(colourStarts[2], before.msgColor);
    // The stored colours follow the order of the clicks: text, background, popup. Had two buttons
    // shared a field, one of these values would be missing.
    EXPECT_EQ(liveSettings.strColor, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(liveSettings.backColor, RGB(0x11, 0x20, 0x30));
    EXPECT_EQ(liveSettings.msgColor, RGB(0x12, 0x20, 0x30));
}

TEST_F(SettingsSheet, CancelInEveryFormWritesNothing) {
    // One record serves all three ways of closing. It is not set again inside the loop, so a leak
    // from one round would also show in the next.
    setLive(2, Hatched, 1, 160, 1);
    commonDialogs.chooseColor = fakeChooseColor;
    commonDialogs.getOpenFileName = fakeOpenFile;
    chosenChime = "E:\\dropped.wav";
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
    } ways[] = {
        {"Cancel", [](HWND sheet) { PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }},
        {"Esc", [](HWND sheet) {
             HWND focus = GetDlgItem(currentPage(sheet), IDC_GENERAL_TOP);
             SetFocus(focus);
             // Esc is posted to a control on the page and not sent, because the dialog's keyboard
             // handling works on messages taken from the queue. A sent key would go straight to
             // the control and never reach it.
             PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
         }},
        {"close box", [](HWND sheet) { PostMessageA(sheet, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& w : ways) {
        EXPECT_EQ(run({onPage([](HWND page) {
                           click(page, IDC_DISPLAY_SMALL);
                           click(page, IDC_DISPLAY_CLEAR);
                           click(page, IDC_DISPLAY_TEXT_COLOR);
                           click(page, IDC_DISPLAY_BACK_COLOR);
                           click(page, IDC_DISPLAY_POPUP_COLOR);
                       }),
                       selectTab(1),
                       onPage([](HWND page) {
                           click(page, IDC_GENERAL_CHIME_60);
                           click(page, IDC_GENERAL_BROWSE);
                           click(page, IDC_GENERAL_TRAY);
                       }),
                       {Caption,
                        [&](HWND sheet) {
                            // Each way only posts its message, so this step returns before the
                            // sheet starts to close.
                            w.close(sheet);
                            return true;
                        }}}),
                  0)
            << w.name;
        EXPECT_TRUE(unchanged()) << w.name;
    }
    // Opened again, the page starts from the live colours, not the ones picked before.
    commonDialogs = commonDialogsDefaults;
    // The face page writes its colours back on OK, so picks kept over from the cancelled rounds
    // would land in the record here.
    EXPECT_GT(run({pressSheet(PSBTN_OK)}), 0);
    EXPECT_EQ(liveSettings.strColor, before.strColor);
    EXPECT_EQ(liveSettings.backColor, before.backColor);
    EXPECT_EQ(liveSettings.msgColor, before.msgColor);
}

// Answers every lookup with null, which is how GetProcAddress reports that a function does not
// exist.
FARPROC WINAPI noLayeredFunction(HMODULE, LPCSTR) { return nullptr; }

TEST_F(SettingsSheet, WithoutLayeredWindowsTheAlphaControlsAreGreyed) {
    // The clock is closed and opened again because the lookup takes place while the window is
    // being opened; a hook changed after that would have no effect on this test.
    clock.close();
    layeredCalls.getProcAddress = noLayeredFunction;
    HWND made = clock.open("settings_sheet_test");
    // Restored before the assertions, so that a failure which ends the test early cannot leave the
    // fake in place for later tests.
    layeredCalls = layeredCallsDefaults;
    ASSERT_TRUE(made);
    ASSERT_FALSE(layeredIsAvailable());
    setLive(2, Hatched, 1, 160, 1);  // a stored GDI+ flag the platform cannot honour
    bool gdipShown = false, greyed = false, othersEnabled = false;
    int result = run({onPage([&](HWND page) {
                          gdipShown = checked(page, IDC_DISPLAY_GDIP);
                          greyed = !IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_GDIP)) &&
                                   !IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_ALPHA_LABEL)) &&
                                   !IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_ALPHA));
                          othersEnabled = IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_HALF)) &&
                                          IsWindowEnabled(GetDlgItem(page, IDC_DISPLAY_TEXT_COLOR));
                      }),
                      pressSheet(PSBTN_OK)});
    EXPECT_GT(result, 0);
    // The greyed box still shows the stored flag, but OK writes 0, since the flag has no effect on
    // this platform.
    EXPECT_TRUE(gdipShown);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(othersEnabled);
    EXPECT_EQ(liveSettings.gdip, 0);
    EXPECT_EQ(liveSettings.transparent, Hatched) << "半透明 without layered windows is the hatch";
    // The greyed slider keeps its place at 40, so alpha comes back as 40 * 4 = 160 and is not
    // lost.
    EXPECT_EQ(liveSettings.alpha, 160);
}

// A return of 0 is how GetShortPathName reports failure, so the page cannot fall back on a short
// name for the path.
DWORD WINAPI noShortNames(LPCWSTR, LPWSTR, DWORD) { return 0; }

// A chime file typed with a character code page 932 lacks, on a volume
// without short names: the page stays in front when another tab is asked for
// and at OK, before the face page applies; a path it can keep then goes through.
TEST_F(SettingsSheet, AChimeFileTheSettingsCannotKeepHoldsThePage) {
    setLive(2, Hatched, 1, 160, 1);
    commonDialogs.getShortPathName = noShortNames;
    char pathNotice[512];
    // Built from the program's own format and field name, so the test follows a change of wording.
    // The expected text then adds the box caption in front and the separators that boxTexts uses.
    fieldRefusalText(pathNotice, sizeof pathNotice, TypedPathRefusalFormat, "時報ファイル");
    const std::string notice = std::string("Mirvane|") + pathNotice + "|";
    std::vector<std::string> notices;
    // Makes a fresh step for each notice expected. The texts are read before OK is posted, since
    // the box is gone once the button takes effect.
    auto readNotice = [&]() -> DialogStep {
        return {"Mirvane", [&](HWND box) {
                    notices.push_back(typedtext::boxTexts(box));
                    testsupport::postClick(box, IDOK);
                    return true;
                }};
    };
    int pageAfter = -1;
    bool focusOnBox = false, unchangedAfterOk = false;
    // Leaves a change waiting on the face page. It must not be stored when OK is refused by the
    // other page, and must be stored once OK goes through.
    int result = run({onPage([](HWND page) { click(page, IDC_DISPLAY_SMALL); }),
                      selectTab(1),
                      onPage([](HWND page) {
                          // Given as a wide string, because the é cannot be written in code page
                          // 932 and would be lost in a narrow one.
                          typedtext::setItemText(page, IDC_GENERAL_CHIME_FILE, L"C:\\Jos\u00E9\\chime.wav");
                      }),
                      {Caption,
                       [](HWND sheet) {
                           // Posted and not sent as in selectTab, since the refusal opens a modal
                           // notice that the next step has to close.
                           PostMessageW(sheet, PSM_SETCURSEL, 0, 0);
                           return true;
                       }},
                      readNotice(),
                      {Caption,
                       [&](HWND sheet) {
                           pageAfter = static_cast<int>(SendMessageW(sheet, PSM_HWNDTOINDEX,
                                                                     reinterpret_cast<WPARAM>(currentPage(sheet)), 0));
                           focusOnBox = GetFocus() == GetDlgItem(currentPage(sheet), IDC_GENERAL_CHIME_FILE);
                           return true;
                       }},
                      pressSheet(PSBTN_OK),
                      readNotice(),
                      onPage([&](HWND page) {
                          // Read while the sheet is still open after the refused OK. The size
                          // picked in the first step is pending at this point, so an early write
                          // by the face page would show.
                          unchangedAfterOk = unchanged();
                          typedtext::setItemText(page, IDC_GENERAL_CHIME_FILE, "C:\\時報\\鐘.wav");
                      }),
                      pressSheet(PSBTN_OK)});
    EXPECT_GT(result, 0);
    // One notice for the tab change and one for OK, with the same wording; the path that can be
    // kept brings no third.
    EXPECT_EQ(notices, (std::vector<std::string>{notice, notice}));
    EXPECT_EQ(pageAfter, 1);
    EXPECT_TRUE(focusOnBox);
    EXPECT_TRUE(unchangedAfterOk) << "no page applied while one refused";
    EXPECT_EQ(liveSettings.size, 1);
    EXPECT_STREQ(liveSettings.signalFile, "C:\\時報\\鐘.wav");
}

// The sound page, the third tab.
const int SoundTab = 2;
bool enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

TEST_F(SettingsSheet, SoundPageShowsTheRecordAndGreysTheBoxesOfWhatIsOff) {
    setLive(2, Hatched, 1, 160, 1);
    // As in the first test, the flags start at the value the checks reject, so a step that did not
    // run makes the test fail.
    struct Seen {
        bool repeat = true, quiet = false, full = true;
        std::string minutes, from, to, minutesChecked;
        bool minutesGreyed = false, hoursEnabled = false, minutesEnabledChecked = false, hoursGreyedUnchecked = false;
        INT low[3] = {}, high[3] = {};
        LRESULT limit[3] = {};
        DWORD style[3] = {};
        std::vector<std::string> boxFaults;
    } seen;
    const int boxes[] = {IDC_SOUND_REPEAT_MINUTES, IDC_SOUND_QUIET_FROM, IDC_SOUND_QUIET_TO};
    const int spins[] = {IDC_SOUND_REPEAT_SPIN, IDC_SOUND_QUIET_FROM_SPIN, IDC_SOUND_QUIET_TO_SPIN};
    int result = run({selectTab(SoundTab),
                      onPage([&](HWND page) {
                          seen.repeat = checked(page, IDC_SOUND_REPEAT);
                          seen.quiet = checked(page, IDC_SOUND_QUIET);
                          seen.full = checked(page, IDC_SOUND_QUIET_FULL);
                          seen.minutes = testsupport::controlText(page, IDC_SOUND_REPEAT_MINUTES);
                          seen.from = testsupport::controlText(page, IDC_SOUND_QUIET_FROM);
                          seen.to = testsupport::controlText(page, IDC_SOUND_QUIET_TO);
                          seen.minutesGreyed = !enabled(page, IDC_SOUND_REPEAT_MINUTES) &&
                                               !enabled(page, IDC_SOUND_REPEAT_SPIN);
                          seen.hoursEnabled = enabled(page, IDC_SOUND_QUIET_FROM) &&
                                              enabled(page, IDC_SOUND_QUIET_TO_SPIN);
                          for (int i = 0; i < 3; ++i) {
                              // The spin writes its limits through the two pointers, so they have
                              // to point into seen, which outlives the step.
                              SendDlgItemMessageW(page, spins[i], UDM_GETRANGE32, reinterpret_cast<WPARAM>(&seen.low[i]),
                                                  reinterpret_cast<LPARAM>(&seen.high[i]));
                              seen.limit[i] = SendDlgItemMessageW(page, boxes[i], EM_GETLIMITTEXT, 0, 0);
                              seen.style[i] = static_cast<DWORD>(GetWindowLongW(GetDlgItem(page, boxes[i]), GWL_STYLE));
                          }
                          // These clicks reverse both boxes: repeat goes on, which must free the
                          // minutes, and quiet goes off, which must grey both hours and their
                          // spins. The states read above are those of the page as it opened.
                          click(page, IDC_SOUND_REPEAT);
                          click(page, IDC_SOUND_QUIET);
                          seen.minutesChecked = testsupport::controlText(page, IDC_SOUND_REPEAT_MINUTES);
                          seen.minutesEnabledChecked = enabled(page, IDC_SOUND_REPEAT_MINUTES) &&
                                                       enabled(page, IDC_SOUND_REPEAT_SPIN);
                          seen.hoursGreyedUnchecked = !enabled(page, IDC_SOUND_QUIET_FROM) &&
                                                      !enabled(page, IDC_SOUND_QUIET_FROM_SPIN) &&
                                                      !enabled(page, IDC_SOUND_QUIET_TO) &&
                                                      !enabled(page, IDC_SOUND_QUIET_TO_SPIN);
                          // With this click all three check boxes differ from the record when
                          // Cancel comes, so the last check of the test covers changes that were
                          // really pending.
                          click(page, IDC_SOUND_QUIET_FULL);
                          seen.boxFaults =
                              testsupport::numberBoxFaults(page, "sound page", testsupport::soundPageNumbers());
                      }),
                      pressSheet(PSBTN_CANCEL)});
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(seen.repeat);
    EXPECT_TRUE(seen.quiet);
    EXPECT_FALSE(seen.full);
    // The stored repeat is 0, meaning off, and 0 lies outside the box's range of 1 to 60, so the
    // page shows 5 instead. The record itself keeps its 0.
    EXPECT_EQ(seen.minutes, "5") << "the minutes offered before the sound is first set to go on";
    EXPECT_EQ(seen.from, "23");
    EXPECT_EQ(seen.to, "6");
    EXPECT_TRUE(seen.minutesGreyed);
    EXPECT_TRUE(seen.hoursEnabled);
    EXPECT_EQ(seen.minutesChecked, "5");
    EXPECT_TRUE(seen.minutesEnabledChecked);
    EXPECT_TRUE(seen.hoursGreyedUnchecked);
    const INT lows[] = {1, 0, 0}, highs[] = {60, 23, 23};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen.low[i], lows[i]);
        EXPECT_EQ(seen.high[i], highs[i]);
        // Two digits are enough for 60 and 23, but they still let in 75 or 24, so the range has to
        // be checked again when the page is left or applied.
        EXPECT_EQ(seen.limit[i], 2);
        EXPECT_TRUE(seen.style[i] & ES_NUMBER);
    }
    for (const std::string& fault : seen.boxFaults) ADD_FAILURE() << fault;
    EXPECT_TRUE(unchanged()) << "Cancel writes nothing";
}

TEST_F(SettingsSheet, SoundPageOkWritesItsFiveFields) {
    // Alpha goes with the GDI+ flag and 160 divides by four, so the face page gives back the same
    // bytes. Hatched with the flag on would not, since 半透明 is stored as Alpha while GDI+ is on.
    setLive(2, Alpha, 1, 160, 1);  // what the face page, opened first, writes back as it was
    EXPECT_GT(run({selectTab(SoundTab),
                   onPage([](HWND page) {
                       click(page, IDC_SOUND_REPEAT);
                       typedtext::setItemText(page, IDC_SOUND_REPEAT_MINUTES, "12");
                       // Typed while the box is still enabled. Because quiet is switched off in
                       // the next line, this 1 must be dropped and the stored 23 kept.
                       typedtext::setItemText(page, IDC_SOUND_QUIET_FROM, "1");
                       click(page, IDC_SOUND_QUIET);  // off: the hours stay as they were
                       click(page, IDC_SOUND_QUIET_FULL);
                   }),
                   pressSheet(PSBTN_OK)}),
              0);
    ClockSettings want = before;
    // A single field carries both the check box and the minutes: 0 means the sound plays once, and
    // any other value is the number of minutes.
    want.repeat = 12;
    want.quiet = 0;
    want.quietFull = 1;
    EXPECT_EQ(memcmp(&liveSettings, &want, sizeof want), 0)
        << "repeat " << liveSettings.repeat << ", quiet " << liveSettings.quiet << " " << liveSettings.quietFrom
        << "-" << liveSettings.quietTo << ", full " << liveSettings.quietFull;

    // Opened again: the stored minutes, the quiet box off with its hours.
    std::string minutes, from;
    bool quiet = true;
    EXPECT_GT(run({selectTab(SoundTab),
                   onPage([&](HWND page) {
                       minutes = testsupport::controlText(page, IDC_SOUND_REPEAT_MINUTES);
                       from = testsupport::controlText(page, IDC_SOUND_QUIET_FROM);
                       quiet = checked(page, IDC_SOUND_QUIET);
                       // The stored 12 opened the page with this box checked, so the click
                       // switches it off and the minutes must be stored as 0.
                       click(page, IDC_SOUND_REPEAT);
                       click(page, IDC_SOUND_QUIET_FULL);
                   }),
                   pressSheet(PSBTN_OK)}),
              0);
    EXPECT_EQ(minutes, "12");
    EXPECT_EQ(from, "23");
    EXPECT_FALSE(quiet);
    EXPECT_EQ(liveSettings.repeat, 0) << "unchecked, the sound plays once";
    EXPECT_EQ(liveSettings.quietFull, 0);
}

// A number out of its box's range holds the page, at OK and when another tab
// is asked for, with a notice naming the box; nothing is written until it is mended.
TEST_F(SettingsSheet, SoundPageRefusesANumberOutOfItsRange) {
    // Each row holds one refused entry, the label its notice must name and a value that is then
    // accepted. The rows cover a number above the range, an empty box, an hour past 23, and an
    // hour within range that equals the stored start of 23. Accepted values include both ends of
    // the minutes, 1 and 60.
    struct Case {
        int box;
        const char* typed;
        const char* name;
        const char* mended;
        bool leaveByTab;
    } cases[] = {
        {IDC_SOUND_REPEAT_MINUTES, "75", "「最長」", "60", false},
        {IDC_SOUND_REPEAT_MINUTES, "", "「最長」", "1", true},
        {IDC_SOUND_QUIET_FROM, "24", "「時から」", "0", false},
        {IDC_SOUND_QUIET_TO, "23", "「時まで」", "5", true},  // the same hour as 時から
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set afresh for each row, because the row before ended with an OK that wrote its values.
        setLive(2, Hatched, 1, 160, 1);
        std::string notice;
        bool focusOnBox = false, unchangedAtNotice = false;
        int pageAfter = -1;
        int result = run({selectTab(SoundTab),
                          onPage([&](HWND page) {
                              // Frees the minutes box, which is greyed while the stored repeat is
                              // 0. In the rows about hours it leaves the offered minutes in place,
                              // so repeat is above 0 at the end of every row.
                              click(page, IDC_SOUND_REPEAT);
                              typedtext::setItemText(page, c.box, c.typed);
                          }),
                          {Caption,
                           [&](HWND sheet) {
                               // Both ways out are posted, since each must end in a modal notice
                               // that the next step answers.
                               if (c.leaveByTab) PostMessageW(sheet, PSM_SETCURSEL, 0, 0);
                               else PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
                               return true;
                           }},
                          {"Mirvane",
                           [&](HWND box) {
                               notice = typedtext::boxTexts(box);
                               unchangedAtNotice = unchanged();
                               testsupport::postClick(box, IDOK);
                               return true;
                           }},
                          {Caption,
                           [&](HWND sheet) {
                               HWND page = currentPage(sheet);
                               pageAfter = static_cast<int>(
                                   SendMessageW(sheet, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
                               focusOnBox = GetFocus() == GetDlgItem(page, c.box);
                               // The entry is mended on the page that was held in front, and the
                               // OK that follows must then go through without another notice.
                               typedtext::setItemText(page, c.box, c.mended);
                               return true;
                           }},
                          pressSheet(PSBTN_OK)});
        EXPECT_GT(result, 0);
        EXPECT_NE(notice.find(c.name), std::string::npos) << notice;
        // The first eight characters are the box caption and its separator.
        EXPECT_EQ(notice.compare(0, 8, "Mirvane|"), 0) << notice;
        EXPECT_TRUE(unchangedAtNotice) << "no page applied while one refused";
        EXPECT_EQ(pageAfter, SoundTab);
        EXPECT_TRUE(focusOnBox);
        EXPECT_GT(liveSettings.repeat, 0);
        const int mended = atoi(c.mended);
        const int32_t stored = c.box == IDC_SOUND_REPEAT_MINUTES ? liveSettings.repeat
                               : c.box == IDC_SOUND_QUIET_FROM   ? liveSettings.quietFrom
                                                                 : liveSettings.quietTo;
        EXPECT_EQ(stored, mended);
    }
}

// The path in the current user's own Startup folder. FALSE means that a missing folder is not
// created by the lookup.
std::string startupLink() {
    char folder[MAX_PATH] = "";
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_STARTUP, FALSE);
    return std::string(folder) + "\\Mirvane.lnk";
}
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

using typedtext::boxTexts;

TEST_F(SettingsSheet, StartupShortcutIsMadeAtOnceOnYesOnly) {
    setLive(2, Hatched, 1, 160, 1);
    const std::string link = startupLink();
    // The link lies in a real folder and may be left from a run that broke off, so it is removed
    // here and again at the end. A leftover would make the check after No fail.
    DeleteFileA(link.c_str());
    std::string texts;
    int defaultButton = 0, focused = 0;
    bool linkAfterNo = true;
    // The startup button is pressed with postClick in both rounds, because its question is modal
    // and the next step has to answer it.
    int result = run({selectTab(1),
                      onPage([](HWND page) { testsupport::postClick(page, IDC_GENERAL_STARTUP); }),
                      {"Mirvane",
                       [&](HWND box) {
                           texts = boxTexts(box);
                           for (int id : {IDYES, IDNO}) {
                               // The low four bits of a button's style hold its type, and the
                               // other bits are flags, so they are masked off before comparing
                               // with BS_DEFPUSHBUTTON.
                               LONG style = GetWindowLongA(GetDlgItem(box, id), GWL_STYLE);
                               if ((style & 0x0F) == BS_DEFPUSHBUTTON) defaultButton = id;
                           }
                           // GetFocus knows only the windows of the calling thread, so this works
                           // because the step runs on the thread that shows the box.
                           focused = GetDlgCtrlID(GetFocus());
                           testsupport::postClick(box, IDNO);
                           return true;
                       }},
                      onPage([&](HWND page) {
                          // Looked up after the No has been handled and before the second press,
                          // the only moment at which a link made without consent could be told
                          // from the one that Yes makes.
                          linkAfterNo = exists(link);
                          testsupport::postClick(page, IDC_GENERAL_STARTUP);
                      }),
                      {"Mirvane",
                       [](HWND box) {
                           testsupport::postClick(box, IDYES);
                           return true;
                       }},
                      pressSheet(PSBTN_CANCEL)});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(texts, "Mirvane|スタートアップにショートカットを作成しますか？|");
    EXPECT_EQ(defaultButton, IDNO);
    EXPECT_EQ(focused, IDNO);
    EXPECT_FALSE(linkAfterNo);
    EXPECT_TRUE(exists(link)) << "Yes made the link, and Cancel on the sheet kept it";
    EXPECT_TRUE(unchanged());
    DeleteFileA(link.c_str());
}

TEST_F(SettingsSheet, AboutPageShowsTheProductAndWritesNothing) {
    // Values the face page gives back unchanged: Alpha with GDI+ on, and an alpha that divides by
    // four. With others, OK would alter the record without About having any part in it.
    setLive(2, Alpha, 1, 160, 1);
    std::string text;
    int result = run({selectTab(3),
                      onPage([&](HWND page) {
                          for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                              char cls[32];
                              GetClassNameA(child, cls, sizeof cls);
                              // The text is found by window class and not by id; if the page has
                              // several Static children, the last one in the walk is kept.
                              if (strcmp(cls, "Static") == 0) text = typedtext::windowText(child);
                          }
                      }),
                      pressSheet(PSBTN_OK)});
    EXPECT_GT(result, 0);
    // The 27 characters are the 25 of the product line and two line breaks. The text starts out
    // empty, so a page without a Static control fails here and does not throw.
    EXPECT_EQ(text.substr(0, 27), "Mirvane Ver 2k  2000/5/21\n\n");
    EXPECT_GT(text.size(), 27u) << "a contact line follows";
    EXPECT_TRUE(unchanged()) << "the face page writes back what it showed; About and the unopened page nothing";
}

}  // namespace
