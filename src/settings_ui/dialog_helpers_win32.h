// What the dialogs share: the colour chooser, the sound-file chooser, window
// centring, reading an edit's text, up-downs and the Yes/No question.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstddef>
#include <cstdint>

// Opens the colour dialog at `color`; true and `color` set when OK was pressed.
bool pickColor(HWND owner, COLORREF& color);

// Opens the file dialog at `path`; true and `path` replaced by the chosen
// file's full path, false with `path` untouched on cancel or failure.
bool pickSoundFile(HWND owner, char path[260]);

// Centres `window` on the desktop window, keeping its size, at the top of the
// Z order. `moveFlags` go to the move as well: SWP_NOACTIVATE leaves the
// activation where it is.
void centerOnDesktop(HWND window, UINT moveFlags = 0);

// Room an edit's text is read into: well beyond any field it is stored in, so
// that the cut to the field is made by copyWholeChars at a whole character.
enum { EditTextRoom = 1024 };

// The text of `edit` into `text`; empty when it cannot be read.
void readEditText(HWND edit, char (&text)[EditTextRoom]);

// The text of `edit` cut at a whole character to a field of `fieldSize` bytes.
void readEditField(HWND edit, char* field, size_t fieldSize);

// 参照 beside a path edit: the sound-file chooser opens at the edit's path and
// a chosen file replaces the edit's text. Nothing is stored before OK.
void browseSoundFor(HWND dialog, int editId);

// An up-down's range 0..max and its position.
void setUpDown(HWND dialog, int upDownId, uint32_t max, uint32_t position);

// Makes the number box that the up-down takes as its buddy wide enough for
// the up-down's largest value in its widest digits, wholly left of the
// arrows: the box grows to the right and the up-down moves along. Call it
// once the range is set; a box wide enough already is left as it is.
void fitUpDownBuddy(HWND dialog, int upDownId);

// A question in the program's message box, Yes or No with No the default;
// true on Yes.
bool askYesNo(HWND owner, const char* question);

// The two common dialogs. The program leaves them as they are; a test may
// replace them to see what is asked for and to answer, and must put the
// defaults back.
struct CommonDialogCalls {
    BOOL(WINAPI* chooseColor)(LPCHOOSECOLORA dialog);
    BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEA dialog);
};
extern CommonDialogCalls commonDialogs;
extern const CommonDialogCalls commonDialogsDefaults;
