// What the dialogs share: the colour chooser, the sound-file chooser, window
// centring, taking an edit's text into a code page 932 field, up-downs and
// the program's message boxes.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstdint>

#include "common/cp932.h"

// Opens the colour dialog at `color`; true and `color` set when OK was pressed.
bool pickColor(HWND owner, COLORREF& color);

// Opens the file dialog at `path` (code page 932); true and `path` replaced
// by the chosen file's full path: as it is where code page 932 holds it whole,
// else by its short (8.3) form where the file has one that it holds. False
// with `path` untouched on cancel or failure, and for a file whose path can
// be kept neither way, which a message box owned by `owner` tells the user.
bool pickSoundFile(HWND owner, char path[260]);

// Centres `window` on the desktop window, keeping its size, at the top of the
// Z order. `moveFlags` go to the move as well: SWP_NOACTIVATE leaves the
// activation where it is.
void centerOnDesktop(HWND window, UINT moveFlags = 0);

// The text of `edit` into `field` of `fieldSize` bytes, in code page 932: Held,
// or Cut at the last whole character that fits. NotHeld, with `field` as it
// was, when it holds a character code page 932 has no code for.
Cp932Fit readEditField(HWND edit, char* field, size_t fieldSize);

// A sound file's path typed into `edit`, into `field` (at most MAX_PATH
// bytes): where code page 932 cannot hold it whole, the file's short form
// when it has one that it holds; else a path that only is too long is cut as
// readEditField cuts. NotHeld, with `field` as it was, when it can be kept
// neither way.
Cp932Fit readSoundPathField(HWND edit, char* field, size_t fieldSize);

// OK's and a page's check of a box: its text into `field` as the two readers
// above take it. A text that cannot be kept is refused: a message box names
// the field (`fieldName`, its label), the focus goes to the box with its text
// selected, `field` stays as it was, and the result is false.
bool takeEditField(HWND dialog, int editId, const char* fieldName, char* field, size_t fieldSize);
bool takeSoundPathField(HWND dialog, int editId, const char* fieldName, char* field, size_t fieldSize);

// The refusal of what a box holds: the notice (code page 932) in the
// program's message box, then the focus to the box with its text selected.
void refuseBox(HWND dialog, HWND edit, const char* notice);

// 参照 beside a path edit: the sound-file chooser opens at the edit's path and
// a chosen file replaces the edit's text; one that cannot be kept leaves it
// as it was. Nothing is stored before OK.
void browseSoundFor(HWND dialog, int editId);

// An up-down's range 0..max and its position.
void setUpDown(HWND dialog, int upDownId, uint32_t max, uint32_t position);

// Makes the number box that the up-down takes as its buddy wide enough for
// the up-down's largest value in its widest digits, wholly left of the
// arrows: the box grows to the right and the up-down moves along. Call it
// once the range is set; a box wide enough already is left as it is.
void fitUpDownBuddy(HWND dialog, int upDownId);

// A question in the program's message box, Yes or No with No the default;
// true on Yes. The question is a code page 932 text.
bool askYesNo(HWND owner, const char* question);

// A notice in the program's message box: OK and the exclamation mark. The
// text is code page 932.
void warnUser(HWND owner, const char* text);

// The platform calls behind the choosers: the two common dialogs, and the
// short form of a path. The program leaves them as they are; a test may
// replace them to see what is asked for and to answer (a volume without short
// names, for one), and must put the defaults back.
struct CommonDialogCalls {
    BOOL(WINAPI* chooseColor)(LPCHOOSECOLORA dialog);
    BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEW dialog);
    DWORD(WINAPI* getShortPathName)(LPCWSTR path, LPWSTR shortPath, DWORD room);
};
extern CommonDialogCalls commonDialogs;
extern const CommonDialogCalls commonDialogsDefaults;
