// The colour chooser, the sound-file chooser and window centring that the dialogs share.
#pragma once
#include <windows.h>
#include <commdlg.h>

// Opens the colour dialog at `color`; true and `color` set when OK was pressed.
bool pickColor(HWND owner, COLORREF& color);

// Opens the file dialog at `path`; true and `path` replaced by the chosen
// file's full path, false with `path` untouched on cancel or failure.
bool pickSoundFile(HWND owner, char path[260]);

// Centres `window` on the desktop window, keeping its size, at the top of the Z order.
void centerOnDesktop(HWND window);

// The two common dialogs. The program leaves them as they are; a test may
// replace them to see what is asked for and to answer, and must put the
// defaults back.
struct CommonDialogCalls {
    BOOL(WINAPI* chooseColor)(LPCHOOSECOLORA dialog);
    BOOL(WINAPI* getOpenFileName)(LPOPENFILENAMEA dialog);
};
extern CommonDialogCalls commonDialogs;
extern const CommonDialogCalls commonDialogsDefaults;
