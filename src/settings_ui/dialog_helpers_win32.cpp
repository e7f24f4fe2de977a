// The shared dialog helpers over ChooseColorA, GetOpenFileNameA, SetWindowPos,
// the edits, the up-downs and MessageBoxA.
#include "settings_ui/dialog_helpers_win32.h"

#include <commctrl.h>

#include <cstring>

#include "common/cp932.h"
#include "settings_ui/dialog_texts.h"
#include "settings_ui/dialog_helpers.h"

// The first layouts, which every version of the common dialogs accepts.
static_assert(sizeof(CHOOSECOLORA) == 36, "CHOOSECOLORA is the 36-byte layout");
// OPENFILENAMEA up to lpTemplateName: the version-4 layout, without the three
// members that Windows 2000 added.
const DWORD OpenFileNameV4Size = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);
static_assert(OpenFileNameV4Size == 76, "OPENFILENAMEA's version-4 layout is 76 bytes");
static_assert(SoundPathSize == MAX_PATH, "sound paths are MAX_PATH fields");

const CommonDialogCalls commonDialogsDefaults = {ChooseColorA, GetOpenFileNameA};
CommonDialogCalls commonDialogs = commonDialogsDefaults;

namespace {
const DWORD SoundFileFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;  // 0x1804
static_assert(SoundFileFlags == 0x1804, "the chooser's flags");
}  // namespace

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
    char file[SoundPathSize], folder[SoundPathSize];
    soundFileStart(path, file, folder);
    OPENFILENAMEA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = OpenFileNameV4Size;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = SoundFileFilter;
    dialog.nFilterIndex = 0;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = folder;
    dialog.lpstrTitle = SoundFileDialogTitle;
    dialog.Flags = SoundFileFlags;
    dialog.lpstrDefExt = "wav";
    if (!commonDialogs.getOpenFileName(&dialog)) return false;
    file[sizeof file - 1] = '\0';
    memcpy(path, file, sizeof file);
    return true;
}

void centerOnDesktop(HWND window, UINT moveFlags) {
    RECT desk{0, 0, 0, 0}, own{0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &desk);
    GetWindowRect(window, &own);
    const Point32 at = centredPosition(desk.left, desk.top, desk.right, desk.bottom, own.left, own.top,
                                       own.right, own.bottom);
    SetWindowPos(window, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOOWNERZORDER | moveFlags);
}

void readEditText(HWND edit, char (&text)[EditTextRoom]) {
    text[0] = '\0';
    if (GetWindowTextA(edit, text, sizeof text) <= 0) text[0] = '\0';
}

void readEditField(HWND edit, char* field, size_t fieldSize) {
    char text[EditTextRoom];
    readEditText(edit, text);
    copyWholeChars(field, fieldSize, text, sizeof text);
}

void browseSoundFor(HWND dialog, int editId) {
    HWND edit = GetDlgItem(dialog, editId);
    char path[SoundPathSize];
    readEditField(edit, path, sizeof path);
    if (pickSoundFile(dialog, path)) SetWindowTextA(edit, path);
}

void setUpDown(HWND dialog, int upDownId, uint32_t max, uint32_t position) {
    SendDlgItemMessageA(dialog, upDownId, UDM_SETRANGE, 0, MAKELPARAM(max, 0));
    SendDlgItemMessageA(dialog, upDownId, UDM_SETPOS, 0, MAKELPARAM(position, 0));
}

namespace {

// How wide `digits` digits can be in the edit's font: as many of its widest digit.
int widestDigitsWidth(HWND edit, int digits) {
    HDC dc = GetDC(edit);
    if (!dc) return 0;
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(edit, WM_GETFONT, 0, 0)));
    char widest = '0';
    int widestWidth = 0;
    for (char d = '0'; d <= '9'; ++d) {
        SIZE size;
        if (GetTextExtentPoint32A(dc, &d, 1, &size) && size.cx > widestWidth) {
            widest = d;
            widestWidth = size.cx;
        }
    }
    char text[16];
    if (digits > static_cast<int>(sizeof text)) digits = sizeof text;
    memset(text, widest, digits);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, digits, &size);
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
    HWND edit = spin ? reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)) : nullptr;
    if (!edit) return;
    INT lower = 0, upper = 0;
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    const int largest = upper > lower ? upper : lower;
    const int textWidth = widestDigitsWidth(edit, decimalDigits(largest > 0 ? static_cast<uint32_t>(largest) : 0));
    // The text area is the edit's own, less its frame and margins.
    RECT text;
    SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    MapWindowPoints(edit, dialog, reinterpret_cast<POINT*>(&text), 2);
    const RECT spinPlace = placeInDialog(dialog, spin), editPlace = placeInDialog(dialog, edit);
    const int grow = numberBoxGrowth(text.left, text.right, spinPlace.left, textWidth);
    if (grow == 0) return;
    SetWindowPos(edit, nullptr, 0, 0, editPlace.right - editPlace.left + grow, editPlace.bottom - editPlace.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(spin, nullptr, spinPlace.left + grow, spinPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool askYesNo(HWND owner, const char* question) {
    return MessageBoxA(owner, question, MessageBoxCaption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}
