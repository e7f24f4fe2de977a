// The shared dialog helpers under Wine: what each chooser is asked for, what
// a cancel leaves, the real dialogs driven by a timer, and window centring.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/typed_text_win32.h"
#include "support/dialog_script_win32.h"
#include "support/window_win32.h"

namespace {

using typedtext::cp932Of;
using typedtext::wideOf;

// What the fake common dialogs saw and how they answer.
struct Seen {
    CHOOSECOLORA color;
    COLORREF custom[16];
    OPENFILENAMEW file;
    std::string fileName, initialDir, title, defExt;
    std::string filter;
    int calls;
};
Seen seen;
bool answerOk;
COLORREF answerColor;
std::wstring answerPath;

BOOL WINAPI fakeChooseColor(LPCHOOSECOLORA dialog) {
    ++seen.calls;
    seen.color = *dialog;
    memcpy(seen.custom, dialog->lpCustColors, sizeof seen.custom);
    for (int i = 0; i < 16; ++i) dialog->lpCustColors[i] = RGB(i, i, i);  // the user mixes colours
    if (!answerOk) return FALSE;
    dialog->rgbResult = answerColor;
    return TRUE;
}

BOOL WINAPI fakeGetOpenFileName(LPOPENFILENAMEW dialog) {
    ++seen.calls;
    seen.file = *dialog;
    seen.fileName = cp932Of(dialog->lpstrFile);
    seen.initialDir = cp932Of(dialog->lpstrInitialDir);
    seen.title = cp932Of(dialog->lpstrTitle);
    seen.defExt = cp932Of(dialog->lpstrDefExt);
    // The filter is ASCII: each unit one byte.
    const wchar_t* f = dialog->lpstrFilter;
    size_t n = 0;
    while (f && !(f[n] == L'\0' && f[n + 1] == L'\0')) ++n;
    seen.filter.clear();
    for (size_t i = 0; f && i < n + 2; ++i) seen.filter += f[i] < 0x80 ? static_cast<char>(f[i]) : '?';
    // The dialog writes into the buffer even when it is cancelled.
    wcscpy(dialog->lpstrFile, L"Z:\\scribbled");
    if (!answerOk || answerPath.size() >= dialog->nMaxFile) return FALSE;
    wcscpy(dialog->lpstrFile, answerPath.c_str());
    return TRUE;
}

// The short form of a path, as a volume with short names (or without) gives it.
std::wstring shortAnswer;
std::wstring shortAskedFor;
DWORD WINAPI fakeShortPathName(LPCWSTR path, LPWSTR shortPath, DWORD room) {
    shortAskedFor = path;
    if (shortAnswer.empty()) return 0;  // the volume keeps no short names
    if (shortAnswer.size() >= room) return static_cast<DWORD>(shortAnswer.size() + 1);
    wcscpy(shortPath, shortAnswer.c_str());
    return static_cast<DWORD>(shortAnswer.size());
}

struct CommonDialogTest : ::testing::Test {
    void SetUp() override {
        seen = Seen{};
        shortAnswer.clear();
        shortAskedFor.clear();
        commonDialogs.chooseColor = fakeChooseColor;
        commonDialogs.getOpenFileName = fakeGetOpenFileName;
        commonDialogs.getShortPathName = fakeShortPathName;
    }
    void TearDown() override {
        testsupport::stopDialogScript();
        commonDialogs = commonDialogsDefaults;
    }
    HWND owner = reinterpret_cast<HWND>(0x1234);
};

TEST_F(CommonDialogTest, ColourDialogStartsAtTheColour) {
    COLORREF color = RGB(10, 20, 30);
    answerOk = true;
    answerColor = RGB(200, 100, 50);
    EXPECT_TRUE(pickColor(owner, color));
    EXPECT_EQ(color, RGB(200, 100, 50));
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
    char path[260] = "C:\\表示\\ソフト.wav";
    answerOk = true;
    answerPath = wideOf("Z:\\音\\鐘.mid");
    EXPECT_TRUE(pickSoundFile(owner, path));
    EXPECT_STREQ(path, "Z:\\音\\鐘.mid");
    EXPECT_EQ(shortAskedFor, L"") << "a path code page 932 holds is kept as it is";

    const OPENFILENAMEW& f = seen.file;
    EXPECT_EQ(f.lStructSize, 76u);
    EXPECT_EQ(f.hwndOwner, owner);
    EXPECT_EQ(f.hInstance, nullptr);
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
    for (int i = 0; i < 260; ++i) path[i] = static_cast<char>(i * 7 + 1);
    strcpy(path, "C:\\keep\\me.wav");
    char before[260];
    memcpy(before, path, sizeof path);
    answerOk = false;
    EXPECT_FALSE(pickSoundFile(owner, path));
    EXPECT_EQ(memcmp(path, before, sizeof path), 0);
}

// A chosen file whose path code page 932 cannot hold whole (a character it
// lacks, or more than 259 bytes in it) goes by its short form; without one
// that it holds, the user is told and the path stays as it was.
TEST_F(CommonDialogTest, ChosenPathIsKeptWholeOrByItsShortFormOrNotAtAll) {
    std::wstring deep = L"Z:\\";
    for (int i = 0; i < 130; ++i) deep += L"\u97F3";  // 音: 2 bytes each, 264 in all with the rest
    deep += L"\\a.wav";
    struct Case {
        const char* what;
        std::wstring chosen, shortForm;
        bool taken;
        std::string stored;    // when taken
        const char* notice;    // the message box's text, null for none
    } cases[] = {
        {"e acute, with a short form", L"Z:\\Jos\u00E9\\bell.wav", L"Z:\\JOSE~1\\bell.wav", true, "Z:\\JOSE~1\\bell.wav", nullptr},
        {"e acute, no short names on the volume", L"Z:\\Jos\u00E9\\bell.wav", L"", false, "", ChosenPathNotHeldText},
        {"simplified Chinese and an emoji", L"Z:\\\u7B80\u4F53\\\U0001F514.wav", L"", false, "", ChosenPathNotHeldText},
        {"a short form that still lacks a code", L"Z:\\Jos\u00E9\\bell.wav", L"Z:\\Jos\u00E9\\bell.wav", false, "",
         ChosenPathNotHeldText},
        {"264 bytes, with a short form", deep, L"Z:\\2B1C~1\\a.wav", true, "Z:\\2B1C~1\\a.wav", nullptr},
        {"264 bytes, no short form", deep, L"", false, "", ChosenPathTooLongText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char path[260];
        memset(path, 'k', sizeof path);
        strcpy(path, "C:\\前の\\old.wav");
        char before[260];
        memcpy(before, path, sizeof path);
        answerOk = true;
        answerPath = c.chosen;
        shortAnswer = c.shortForm;
        std::string notice;
        testsupport::Watchdog dog;
        testsupport::playDialogScript({{"Mirvane", [&](HWND box) {
                                            notice = typedtext::boxTexts(box);
                                            testsupport::postClick(box, IDOK);
                                            return true;
                                        }}});
        const bool taken = pickSoundFile(nullptr, path);
        testsupport::stopDialogScript();
        EXPECT_EQ(taken, c.taken);
        if (c.taken) {
            EXPECT_EQ(std::string(path), c.stored);
        } else {
            EXPECT_EQ(memcmp(path, before, sizeof path), 0) << "the caller's path, byte for byte";
        }
        EXPECT_EQ(shortAskedFor, c.chosen) << "the short form of the chosen file";
        EXPECT_EQ(notice, c.notice ? std::string("Mirvane|") + c.notice + "|" : "");
    }
}

// A typed sound path goes into its field as the chooser's would, but one that
// is only too long is cut as a typed text is (it names no file the clock could
// find by a short form).
TEST_F(CommonDialogTest, TypedSoundPathsAndTexts) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit);
    const std::wstring longAscii = L"C:\\" + std::wstring(300, L'q');
    struct Case {
        const char* what;
        std::wstring typed, shortForm;
        Cp932Fit fit;
        std::string stored;  // "" with NotHeld: the field as it was
    } cases[] = {
        {"Japanese", wideOf("C:\\音\\表示.wav"), L"", Cp932Fit::Held, "C:\\音\\表示.wav"},
        {"e acute with a short form", L"C:\\Jos\u00E9\\a.wav", L"C:\\JOSE~1\\a.wav", Cp932Fit::Held, "C:\\JOSE~1\\a.wav"},
        {"e acute without", L"C:\\Jos\u00E9\\a.wav", L"", Cp932Fit::NotHeld, ""},
        {"a wave dash, which only its full-width twin stands for", L"C:\\\u301C.wav", L"", Cp932Fit::NotHeld, ""},
        {"too long, with a short form", longAscii, L"C:\\QQQQQQ~1", Cp932Fit::Held, "C:\\QQQQQQ~1"},
        {"too long without: cut as ever", longAscii, L"", Cp932Fit::Cut, "C:\\" + std::string(256, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowTextW(edit, c.typed.c_str());
        shortAnswer = c.shortForm;
        char field[260] = "前のまま";
        EXPECT_EQ(readSoundPathField(edit, field, sizeof field), c.fit);
        EXPECT_EQ(std::string(field), c.fit == Cp932Fit::NotHeld ? "前のまま" : c.stored);
    }
    // A message is never taken by a short form: "Café" is refused, a long one cut.
    const struct {
        std::wstring typed;
        Cp932Fit fit;
        std::string stored;
    } texts[] = {
        {wideOf("お茶の時間"), Cp932Fit::Held, "お茶の時間"},
        {L"Caf\u00E9", Cp932Fit::NotHeld, "前のまま"},
        {L"\U0001F375", Cp932Fit::NotHeld, "前のまま"},
        {wideOf(std::string(31, 'a') + "表表表表表表表表表表表表表表表表表"), Cp932Fit::Cut,
         std::string(31, 'a') + "表表表表表表表表表表表表表表表表"},  // 65 bytes, cut to 63
    };
    shortAnswer = L"C:\\SHORT";
    for (const auto& t : texts) {
        SetWindowTextW(edit, t.typed.c_str());
        char field[64] = "前のまま";
        EXPECT_EQ(readEditField(edit, field, sizeof field), t.fit) << t.stored;
        EXPECT_EQ(std::string(field), t.stored);
    }
    DestroyWindow(edit);
}

// The platform's own short forms, of a file in a folder that code page 932
// cannot name: the path kept names the same file.
TEST_F(CommonDialogTest, ARealFileUnderANameOutsideCodePage932GoesByItsShortForm) {
    commonDialogs.getShortPathName = commonDialogsDefaults.getShortPathName;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Mirvane Jos\u00E9 \u7B80\u4F53";
    const std::wstring file = folder + L"\\bell.wav";
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);

    char path[260] = "";
    answerOk = true;
    answerPath = file;
    EXPECT_TRUE(pickSoundFile(nullptr, path));
    wchar_t kept[MAX_PATH] = L"", longForm[MAX_PATH] = L"";
    cp932ToWide(path, sizeof path, kept, MAX_PATH);
    EXPECT_NE(GetFileAttributesW(kept), INVALID_FILE_ATTRIBUTES) << path;
    GetLongPathNameW(kept, longForm, MAX_PATH);
    EXPECT_EQ(lstrcmpiW(longForm, file.c_str()), 0) << path;

    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The real dialogs, answered by a thread timer that the modal loop dispatches.
enum class Answer { Cancel, Ok, TypeName };
Answer realAnswer;
const char* typedName;
bool answered;

BOOL CALLBACK findDialog(HWND window, LPARAM param) {
    char cls[32];
    GetClassNameA(window, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK answerDialog(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog || answered) return;
    answered = true;
    KillTimer(nullptr, id);
    if (realAnswer == Answer::TypeName) {
        // The name field is an edit box inside the name combo box, or a plain edit.
        HWND name = GetDlgItem(dialog, cmb13);
        HWND edit = nullptr;
        for (HWND w = name; w && !edit; w = GetWindow(w, GW_CHILD)) {
            char cls[32];
            GetClassNameA(w, cls, sizeof cls);
            if (strcmp(cls, "Edit") == 0) edit = w;
        }
        if (!edit) edit = GetDlgItem(dialog, edt1);
        SetWindowTextA(edit, typedName);
    }
    PostMessageA(dialog, WM_COMMAND, realAnswer == Answer::Cancel ? IDCANCEL : IDOK, 0);
}

struct RealDialogTest : ::testing::Test {
    void SetUp() override { answered = false; }
    void answerWith(Answer a) {
        realAnswer = a;
        SetTimer(nullptr, 0, 200, answerDialog);
    }
    // A safety net: whatever happens, no test waits for ever on a dialog.
    static DWORD WINAPI watchdog(LPVOID) {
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
    ASSERT_TRUE(above(upper, lower));
    centerOnDesktop(lower);
    EXPECT_TRUE(above(lower, upper));
}

}  // namespace
