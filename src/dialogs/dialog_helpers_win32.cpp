// The shared dialog helpers over ChooseColorA, GetOpenFileNameW,
// GetShortPathNameW, SetWindowPos, the edits, the up-downs and MessageBoxW.
#include "dialogs/dialog_helpers_win32.h"

#include <commctrl.h>

#include <cstring>

#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_texts.h"

// The first layouts, which every version of the common dialogs accepts.
static_assert(sizeof(CHOOSECOLORA) == 36, "CHOOSECOLORA is the 36-byte layout");
// OPENFILENAMEW up to lpTemplateName: the version-4 layout, without the three
// members that Windows 2000 added.
const DWORD OpenFileNameV4Size = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
static_assert(OpenFileNameV4Size == 76, "OPENFILENAMEW's version-4 layout is 76 bytes");
static_assert(SoundPathSize == MAX_PATH, "sound paths are MAX_PATH fields");

namespace {

// The common dialogs come from comdlg32, loaded from the system folder at the first of them:
// the exe does not import it, since it brings the common controls with it, whose loading would
// take a good part of a start. Without it a dialog is as if cancelled.
// (Plain statics, set on first use: the message loop's one thread is the only caller.)
HMODULE commonDialogsModule() {
    static bool tried = false;
    static HMODULE dialogs = nullptr;
    if (!tried) {
        tried = true;
        dialogs = loadSystemLibrary(L"comdlg32.dll");
    }
    return dialogs;
}
BOOL WINAPI chooseColorFromSystem(LPCHOOSECOLORA dialog) {
    const auto call = systemFunction<BOOL(WINAPI*)(LPCHOOSECOLORA)>(commonDialogsModule(), "ChooseColorA");
    return call ? call(dialog) : FALSE;
}
BOOL WINAPI getOpenFileNameFromSystem(LPOPENFILENAMEW dialog) {
    const auto call = systemFunction<BOOL(WINAPI*)(LPOPENFILENAMEW)>(commonDialogsModule(), "GetOpenFileNameW");
    return call ? call(dialog) : FALSE;
}

}  // namespace

const CommonDialogCalls commonDialogsDefaults = {chooseColorFromSystem, getOpenFileNameFromSystem, GetShortPathNameW};
CommonDialogCalls commonDialogs = commonDialogsDefaults;

namespace {

const DWORD SoundFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;  // 0x1804
static_assert(SoundFileFlags == 0x1804, "the chooser's flags");

// SoundFileFilter (dialogs/dialog_helpers.h), which is ASCII, as UTF-16.
const wchar_t SoundFileFilterWide[] =
    L"WAVE Files(*.wav)\0*.wav\0"
    L"MIDI Files(*.mid)\0*.mid\0"
    L"All Files(*.*)\0*.*\0";

// Room for the program's notices, in UTF-16 units and in bytes.
enum { NoticeRoom = 512 };

// A path the platform gave (typed or chosen) into a sound-path field of at
// most MAX_PATH bytes. A path code page 932 cannot hold whole, for a
// character it lacks or for its length, goes by its short form when the file
// has one that it holds: that form names the same file. Failing that, `cut`
// says whether a path that is only too long is cut at a whole character.
Cp932Fit soundPathToField(const wchar_t* path, char* field, size_t fieldSize, Cp932Cut cut) {
    char held[MAX_PATH];
    const size_t room = fieldSize < sizeof held ? fieldSize : sizeof held;
    const Cp932Fit whole = wideToCp932(path, held, room, Cp932Cut::Never);
    if (whole != Cp932Fit::Held) {
        wchar_t shortPath[MAX_PATH];
        const DWORD units = commonDialogs.getShortPathName(path, shortPath, MAX_PATH);
        const bool haveShort = units > 0 && units < MAX_PATH;
        if (!(haveShort && wideToCp932(shortPath, held, room, Cp932Cut::Never) == Cp932Fit::Held)) {
            if (whole == Cp932Fit::TooLong && cut == Cp932Cut::WholeCharacters)
                return wideToCp932(path, field, room, Cp932Cut::WholeCharacters);
            return whole;
        }
    }
    memcpy(field, held, strlen(held) + 1);
    return Cp932Fit::Held;
}

// The text of a window, empty when it cannot be read.
void readWideText(HWND window, wchar_t (&text)[WideTextRoom + 1]) {
    if (GetWindowTextW(window, text, WideTextRoom + 1) <= 0) text[0] = L'\0';
}

void refuseBox(HWND dialog, HWND edit, const char* format, const char* fieldName) {
    char notice[NoticeRoom];
    fieldRefusalText(notice, sizeof notice, format, fieldName);
    ::refuseBox(dialog, edit, notice);  // the header's overload
}

}  // namespace

void refuseBox(HWND dialog, HWND edit, const char* notice) {
    warnUser(dialog, notice);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

bool pickColor(HWND owner, COLORREF& color) {
    // Custom colours are not kept between calls: all 16 start as the colour
    // being edited.
    COLORREF custom[16];
    for (COLORREF& c : custom) c = color;
    CHOOSECOLORA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.rgbResult = color;
    dialog.lpCustColors = custom;
    dialog.Flags = CC_RGBINIT;
    if (!commonDialogs.chooseColor(&dialog)) return false;
    color = dialog.rgbResult;
    return true;
}

bool pickSoundFile(HWND owner, char path[260]) {
    char name[SoundPathSize], folder[SoundPathSize];
    soundFileStart(path, name, folder);
    wchar_t file[MAX_PATH], initialDir[MAX_PATH];
    cp932ToWide(name, sizeof name, file, MAX_PATH);
    cp932ToWide(folder, sizeof folder, initialDir, MAX_PATH);
    WideText<32> title(SoundFileDialogTitle, 32);
    OPENFILENAMEW dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = OpenFileNameV4Size;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = SoundFileFilterWide;
    dialog.nFilterIndex = 0;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = initialDir;
    dialog.lpstrTitle = title.text;
    dialog.Flags = SoundFileFlags;
    dialog.lpstrDefExt = L"wav";
    if (!commonDialogs.getOpenFileName(&dialog)) return false;
    file[MAX_PATH - 1] = L'\0';
    // A cut path would name another file: the chosen one is kept whole or not at all.
    switch (soundPathToField(file, path, SoundPathSize, Cp932Cut::Never)) {
    case Cp932Fit::Held:
    case Cp932Fit::Cut:
        return true;
    case Cp932Fit::TooLong:
        warnUser(owner, ChosenPathTooLongText);
        return false;
    case Cp932Fit::NotHeld:
        break;
    }
    warnUser(owner, ChosenPathNotHeldText);
    return false;
}

void centerOnDesktop(HWND window, UINT moveFlags) {
    RECT desk{0, 0, 0, 0}, own{0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &desk);
    GetWindowRect(window, &own);
    const Point32 at = centredPosition(desk.left, desk.top, desk.right, desk.bottom, own.left, own.top,
                                       own.right, own.bottom);
    SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOOWNERZORDER | moveFlags);
}

Cp932Fit readEditField(HWND edit, char* field, size_t fieldSize) {
    return readWindowTextCp932(edit, field, fieldSize, Cp932Cut::WholeCharacters);
}

Cp932Fit readSoundPathField(HWND edit, char* field, size_t fieldSize) {
    wchar_t text[WideTextRoom + 1];
    readWideText(edit, text);
    return soundPathToField(text, field, fieldSize, Cp932Cut::WholeCharacters);
}

bool takeEditField(HWND dialog, int editId, const char* fieldName, char* field, size_t fieldSize) {
    HWND edit = GetDlgItem(dialog, editId);
    if (readEditField(edit, field, fieldSize) != Cp932Fit::NotHeld) return true;
    refuseBox(dialog, edit, TypedTextRefusalFormat, fieldName);
    return false;
}

bool takeSoundPathField(HWND dialog, int editId, const char* fieldName, char* field, size_t fieldSize) {
    HWND edit = GetDlgItem(dialog, editId);
    if (readSoundPathField(edit, field, fieldSize) != Cp932Fit::NotHeld) return true;
    refuseBox(dialog, edit, TypedPathRefusalFormat, fieldName);
    return false;
}

void browseSoundFor(HWND dialog, int editId) {
    HWND edit = GetDlgItem(dialog, editId);
    // The chooser starts from the box's path; from nowhere when that cannot be kept.
    char path[SoundPathSize] = "";
    readSoundPathField(edit, path, sizeof path);
    if (pickSoundFile(dialog, path)) setWindowTextCp932(edit, path, sizeof path);
}

void setUpDown(HWND dialog, int upDownId, uint32_t max, uint32_t position) {
    SendDlgItemMessageW(dialog, upDownId, UDM_SETRANGE, 0, MAKELPARAM(max, 0));
    SendDlgItemMessageW(dialog, upDownId, UDM_SETPOS, 0, MAKELPARAM(position, 0));
}

namespace {

// How wide `digits` digits can be in the edit's font: as many of its widest digit.
int widestDigitsWidth(HWND edit, int digits) {
    HDC dc = GetDC(edit);
    if (!dc) return 0;
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    wchar_t widest = L'0';
    int widestWidth = 0;
    for (wchar_t d = L'0'; d <= L'9'; ++d) {
        SIZE size;
        if (GetTextExtentPoint32W(dc, &d, 1, &size) && size.cx > widestWidth) {
            widest = d;
            widestWidth = size.cx;
        }
    }
    wchar_t text[16];
    if (digits > static_cast<int>(sizeof text / sizeof text[0])) digits = sizeof text / sizeof text[0];
    for (int i = 0; i < digits; ++i) text[i] = widest;
    SIZE size = {0, 0};
    GetTextExtentPoint32W(dc, text, digits, &size);
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(edit, dc);
    return size.cx;
}

RECT placeInDialog(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void fitUpDownBuddy(HWND dialog, int upDownId) {
    HWND spin = GetDlgItem(dialog, upDownId);
    HWND edit = spin ? reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)) : nullptr;
    if (!edit) return;
    INT lower = 0, upper = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    const int largest = upper > lower ? upper : lower;
    const int textWidth = widestDigitsWidth(edit, decimalDigits(largest > 0 ? static_cast<uint32_t>(largest) : 0));
    // The text area is the edit's own, less its frame and margins.
    RECT text;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    MapWindowPoints(edit, dialog, reinterpret_cast<POINT*>(&text), 2);
    const RECT spinPlace = placeInDialog(dialog, spin), editPlace = placeInDialog(dialog, edit);
    const int grow = numberBoxGrowth(text.left, text.right, spinPlace.left, textWidth);
    if (grow == 0) return;
    SetWindowPos(edit, nullptr, 0, 0, editPlace.right - editPlace.left + grow, editPlace.bottom - editPlace.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(spin, nullptr, spinPlace.left + grow, spinPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool askYesNo(HWND owner, const char* question) {
    WideText<NoticeRoom> text(question, NoticeRoom);
    WideText<16> caption(MessageBoxCaption, 16);
    return MessageBoxW(owner, text.text, caption.text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}

void warnUser(HWND owner, const char* text) {
    WideText<NoticeRoom> notice(text, NoticeRoom);
    WideText<16> caption(MessageBoxCaption, 16);
    MessageBoxW(owner, notice.text, caption.text, MB_OK | MB_ICONEXCLAMATION);
}
