// The shared dialog helpers under Wine: what each chooser is asked for, what
// a cancel leaves, the real dialogs driven by a timer, and window centring.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings_ui/dialog_helpers.h"
#include "settings_ui/dialog_helpers_win32.h"
#include "support/window_win32.h"

namespace {

// What the fake common dialogs saw and how they answer.
struct Seen {
    CHOOSECOLORA color;
    // The dialog structure holds only a pointer to the sixteen custom colours, so their values are
    // copied out here before the fake overwrites them.
    COLORREF custom[16];
    OPENFILENAMEA file;
    // Copies, because fakeGetOpenFileName overwrites the file name buffer after recording it.
    // "(null)" marks a null pointer and keeps it apart from an empty text.
    std::string fileName, initialDir, title, defExt;
    std::string filter;
    int calls;
};
// The callbacks get no pointer to the test, so this state is global. SetUp clears only seen; a
// test sets answerOk before it calls a picker, and answerColor or answerPath too when the answer
// is OK.
Seen seen;
bool answerOk;
COLORREF answerColor;
const char* answerPath;

BOOL WINAPI fakeChooseColor(LPCHOOSECOLORA dialog) {
    ++seen.calls;
    seen.color = *dialog;
    memcpy(seen.custom, dialog->lpCustColors, sizeof seen.custom);
    for (int i = 0; i < 16; ++i) dialog->lpCustColors[i] = RGB(i, i, i);  // the user mixes colours
    if (!answerOk) return FALSE;
    dialog->rgbResult = answerColor;
    return TRUE;
}

BOOL WINAPI fakeGetOpenFileName(LPOPENFILENAMEA dialog) {
    ++seen.calls;
    seen.file = *dialog;
    seen.fileName = dialog->lpstrFile;
    seen.initialDir = dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "(null)";
    seen.title = dialog->lpstrTitle ? dialog->lpstrTitle : "(null)";
    seen.defExt = dialog->lpstrDefExt ? dialog->lpstrDefExt : "(null)";
    // The filter is a list of texts closed by two zero bytes. For "a\0b\0\0" the loop stops at n =
    // 3, the first of the closing pair, and n + 2 = 5 takes in both.
    const char* f = dialog->lpstrFilter;
    size_t n = 0;
    while (f && !(f[n] == '\0' && f[n + 1] == '\0')) ++n;
    seen.filter.assign(f, n + 2);
    // The dialog writes into the buffer even when it is cancelled.
    strcpy(dialog->lpstrFile, "Z:\\scribbled");
    if (!answerOk) return FALSE;
    strcpy(dialog->lpstrFile, answerPath);
    return TRUE;
}

struct CommonDialogTest : ::testing::Test {
    void SetUp() override {
        seen = Seen{};
        commonDialogs.chooseColor = fakeChooseColor;
        commonDialogs.getOpenFileName = fakeGetOpenFileName;
    }
    // RealDialogTest runs in the same process and needs the real functions back.
    void TearDown() override { commonDialogs = commonDialogsDefaults; }
    HWND owner = reinterpret_cast<HWND>(0x1234);
};

TEST_F(CommonDialogTest, ColourDialogStartsAtTheColour) {
    COLORREF color = RGB(10, 20, 30);
    answerOk = true;
    answerColor = RGB(200, 100, 50);
    EXPECT_TRUE(pickColor(owner, color));
    EXPECT_EQ(color, RGB(200, 100, 50));
    // The size is that of a 32-bit build: nine members of four bytes each.
    EXPECT_EQ(seen.color.lStructSize, 36u);
    EXPECT_EQ(seen.color.hwndOwner, owner);
    EXPECT_EQ(seen.color.hInstance, nullptr);
    EXPECT_EQ(seen.color.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(seen.color.Flags, static_cast<DWORD>(CC_RGBINIT));
    EXPECT_EQ(seen.color.lpfnHook, nullptr);
    EXPECT_EQ(seen.color.lpTemplateName, nullptr);
    EXPECT_EQ(seen.color.lCustData, 0);
    for (COLORREF c : seen.custom) EXPECT_EQ(c, RGB(10, 20, 30));

    // A second call shows the colour being edited in all 16 again, not what
    // was mixed last time.
    EXPECT_TRUE(pickColor(owner, color));
    // The first call changed color to the picked one, so that is what the slots must hold. Had the
    // array been carried over, the fake's RGB(i, i, i) values would show up here.
    for (COLORREF c : seen.custom) EXPECT_EQ(c, RGB(200, 100, 50));
}

TEST_F(CommonDialogTest, CancelledColourStaysAsItWas) {
    COLORREF color = RGB(1, 2, 3);
    answerOk = false;
    EXPECT_FALSE(pickColor(owner, color));
    EXPECT_EQ(color, RGB(1, 2, 3));
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(CommonDialogTest, FileDialogOpensOnTheCurrentPath) {
    // In Shift_JIS both 表 and ソ end in the byte 0x5C, the backslash. A search for the last
    // backslash byte by byte would split ソ and give a wrong folder and name.
    char path[260] = "C:\\表示\\ソフト.wav";
    answerOk = true;
    answerPath = "Z:\\sounds\\bell.mid";
    EXPECT_TRUE(pickSoundFile(owner, path));
    EXPECT_STREQ(path, "Z:\\sounds\\bell.mid");

    const OPENFILENAMEA& f = seen.file;
    EXPECT_EQ(f.lStructSize, 76u);
    EXPECT_EQ(f.hwndOwner, owner);
    EXPECT_EQ(f.hInstance, nullptr);
    // The length is passed because the filter has zero bytes inside. SoundFileFilterSize has to
    // count both closing zeros, as the recorded copy does.
    EXPECT_EQ(seen.filter, std::string(SoundFileFilter, SoundFileFilterSize));
    EXPECT_EQ(f.lpstrCustomFilter, nullptr);
    EXPECT_EQ(f.nFilterIndex, 0u);
    EXPECT_EQ(seen.fileName, "ソフト.wav");
    EXPECT_EQ(f.nMaxFile, 260u);
    EXPECT_EQ(f.lpstrFileTitle, nullptr);
    EXPECT_EQ(seen.initialDir, "C:\\表示\\");
    EXPECT_EQ(seen.title, "ファイル選択");
    EXPECT_EQ(f.Flags, 0x1804u);
    EXPECT_EQ(seen.defExt, "wav");
    EXPECT_EQ(f.lpfnHook, nullptr);
    EXPECT_EQ(f.lpTemplateName, nullptr);
    EXPECT_EQ(f.lCustData, 0);
}

TEST_F(CommonDialogTest, EmptyAndBareNamesGiveNoFolder) {
    struct Case {
        const char* path;
        const char* name;
        // An empty text rather than "(null)": with no folder in the path the dialog still gets a
        // pointer, to an empty string.
        const char* dir;
    } cases[] = {{"", "", ""}, {"bell.wav", "bell.wav", ""}, {"C:\\音声\\", "", "C:\\音声\\"}};
    answerOk = false;
    for (const Case& c : cases) {
        char path[260] = {};
        strcpy(path, c.path);
        pickSoundFile(owner, path);
        EXPECT_EQ(seen.fileName, c.name);
        EXPECT_EQ(seen.initialDir, c.dir);
    }
}

TEST_F(CommonDialogTest, CancelledFileLeavesEveryByte) {
    char path[260];
    // Fills the bytes behind the terminator with a pattern. The path takes 15 bytes, so from byte
    // 15 (value 106) on, any padding or copying back of the dialog's buffer shows in the memcmp.
    for (int i = 0; i < 260; ++i) path[i] = static_cast<char>(i * 7 + 1);
    strcpy(path, "C:\\keep\\me.wav");
    char before[260];
    memcpy(before, path, sizeof path);
    answerOk = false;
    EXPECT_FALSE(pickSoundFile(owner, path));
    EXPECT_EQ(memcmp(path, before, sizeof path), 0);
}

// The real dialogs, answered by a thread timer that the modal loop dispatches.
enum class Answer { Cancel, Ok, TypeName };
// A timer callback has no parameter for the test's data, so the wanted answer is passed in these
// globals.
Answer realAnswer;
const char* typedName;
bool answered;

BOOL CALLBACK findDialog(HWND window, LPARAM param) {
    char cls[32];
    GetClassNameA(window, cls, sizeof cls);
    // "#32770" is the window class of standard dialogs. One that is not visible yet is passed
    // over, and the next timer tick looks again.
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    // With no dialog found the timer keeps running and tries again in 200 ms. The answered check
    // stops a tick that was already queued when the timer was killed.
    if (!dialog || answered) return;
    answered = true;
    KillTimer(nullptr, id);
    if (realAnswer == Answer::TypeName) {
        // The name field is an edit box inside the name combo box, or a plain edit.
        HWND name = GetDlgItem(dialog, cmb13);
        HWND edit = nullptr;
        // Goes down through the first children from the combo box until an edit box turns up or
        // there is no child left.
        for (HWND w = name; w && !edit; w = GetWindow(w, GW_CHILD)) {
            char cls[32];
            GetClassNameA(w, cls, sizeof cls);
            if (strcmp(cls, "Edit") == 0) edit = w;
        }
        if (!edit) edit = GetDlgItem(dialog, edt1);
        SetWindowTextA(edit, typedName);
    }
    // Posted, not sent, so that this callback returns to the modal loop before the dialog handles
    // the button.
    PostMessageA(dialog, WM_COMMAND, realAnswer == Answer::Cancel ? IDCANCEL : IDOK, 0);
}

struct RealDialogTest : ::testing::Test {
    void SetUp() override { answered = false; }
    void answerWith(Answer a) {
        realAnswer = a;
        // Must run before the picker is called, since that blocks until the dialog closes. Without
        // a window the id 0 is ignored and Windows makes a new one, which answerDialog receives
        // and kills.
        SetTimer(nullptr, 0, 200, answerDialog);
    }
    // A safety net: whatever happens, no test waits for ever on a dialog.
    static DWORD WINAPI watchdog(LPVOID) {
        // After a minute this ends the whole test program with code 3, so a test has to stop the
        // thread once its dialogs are done.
        Sleep(60000);
        ExitProcess(3);
    }
};

TEST_F(RealDialogTest, ColourDialogOkAndCancel) {
    HANDLE dog = CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
    COLORREF color = RGB(0x12, 0x34, 0x56);
    answerWith(Answer::Cancel);
    EXPECT_FALSE(pickColor(nullptr, color));
    EXPECT_TRUE(answered);
    EXPECT_EQ(color, RGB(0x12, 0x34, 0x56));

    // SetUp ran only once for this test. Left true, the flag would make answerDialog ignore the
    // second dialog.
    answered = false;
    color = RGB(0x40, 0x80, 0xC0);
    answerWith(Answer::Ok);
    EXPECT_TRUE(pickColor(nullptr, color));
    EXPECT_TRUE(answered);
    EXPECT_EQ(color, RGB(0x40, 0x80, 0xC0)) << "the dialog started at the colour";
    TerminateThread(dog, 0);
    CloseHandle(dog);
}

TEST_F(RealDialogTest, FileDialogGivesTheChosenFullPath) {
    HANDLE dog = CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    strcat(folder, "pick_sound");
    CreateDirectoryA(folder, nullptr);
    std::string chime = std::string(folder) + "\\chime.wav";
    HANDLE f = CreateFileA(chime.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);

    char path[260];
    // old.wav is never created; its folder is where the dialog opens, and the bare name typed
    // later is completed from there.
    snprintf(path, sizeof path, "%s\\old.wav", folder);
    std::string before = path;
    answerWith(Answer::Cancel);
    EXPECT_FALSE(pickSoundFile(nullptr, path));
    EXPECT_TRUE(answered);
    EXPECT_EQ(before, path);

    answered = false;
    // Wine's dialog checks that the file exists before it adds the default
    // extension, so the name is typed in full here.
    typedName = "chime.wav";
    answerWith(Answer::TypeName);
    EXPECT_TRUE(pickSoundFile(nullptr, path));
    EXPECT_TRUE(answered);
    EXPECT_STRCASEEQ(path, chime.c_str());

    DeleteFileA(chime.c_str());
    RemoveDirectoryA(folder);
    TerminateThread(dog, 0);
    CloseHandle(dog);
}

// Centring on the desktop.
struct CentreTest : ::testing::Test {
    // The window starts at 5, 7, where it would stay if centring did nothing. TearDown destroys
    // each handle kept here.
    HWND make(int w, int h) {
        HWND window = testsupport::makePlainWindow(0, WS_POPUP, 5, 7, w, h);
        EXPECT_NE(window, nullptr);
        SetWindowPos(window, nullptr, 5, 7, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        windows.push_back(window);
        return window;
    }
    void TearDown() override {
        for (HWND w : windows) DestroyWindow(w);
    }
    std::vector<HWND> windows;
};

TEST_F(CentreTest, SignedOffsetsRoundTowardZero) {
    RECT d;
    GetWindowRect(GetDesktopWindow(), &d);
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    // Halving must drop the fraction toward zero, also below it: a width of dw + 3 gives -3 / 2 =
    // -1, where a shift would give -2, and a height of dh + 1 gives -1 / 2 = 0.
    struct Case {
        int w, h, x, y;
    } cases[] = {
        {246, 88, (dw - 246) / 2, (dh - 88) / 2},
        {dw + 3, dh + 1, -1, 0},            // larger than the screen, odd differences
        {dw + 400, dh + 201, -200, -100},
        {dw - 1, dh - 3, 0, 1},
    };
    for (const Case& c : cases) {
        HWND window = make(c.w, c.h);
        centerOnDesktop(window);
        RECT r;
        GetWindowRect(window, &r);
        EXPECT_EQ(r.left, d.left + c.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, d.top + c.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.right - r.left, c.w) << "the size stays";
        EXPECT_EQ(r.bottom - r.top, c.h);
    }
}

// Walks the top-level windows from the top down, so whichever of the two is met first lies higher.
// It is false when neither is found.
bool above(HWND a, HWND b) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == a) return true;
        if (w == b) return false;
    }
    return false;
}

TEST_F(CentreTest, RaisesTheWindow) {
    HWND lower = make(100, 100);
    HWND upper = make(100, 100);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Without this starting order the last check could pass even if centring raised nothing.
    ASSERT_TRUE(above(upper, lower));
    centerOnDesktop(lower);
    EXPECT_TRUE(above(lower, upper));
}

}  // namespace
