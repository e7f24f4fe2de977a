// The program's dialog templates as its dialogs are made from them: in the
// templates' own font where it is installed, else in the face the rule of
// dialogs/dialog_font.h takes, at the same point size.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// A template copied out of the resources (malloc'd, so on a 4-byte boundary),
// its font named as the dialogs take it. A dialog keeps nothing of its
// template once made; a property page reads its own when it is first shown,
// so the copy must live until its sheet ends. Null bytes when the resource is
// missing.
struct DialogTemplateCopy {
    uint8_t* bytes;
    size_t size;
};
DialogTemplateCopy copyDialogTemplate(HINSTANCE instance, int templateId);
void freeDialogTemplate(DialogTemplateCopy& copy);

// Runs the modal dialog of a template over `owner` (DialogBoxIndirectParamW
// on the copy). -1 when it cannot be made.
INT_PTR runDialog(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param);

// Whether the system has a font face installed. The program leaves it as it
// is; a test may replace it to see the dialogs where a face is missing, and
// must put the default back.
struct DialogFontCalls {
    bool (*faceInstalled)(const wchar_t* face);
};
extern DialogFontCalls dialogFontCalls;
extern const DialogFontCalls dialogFontDefaults;
