// The one way the program runs a property sheet: OK and Cancel only, each
// page titled from its record, opening on the first page.
#pragma once
#include <windows.h>
#include <prsht.h>

struct SheetPage {
    int templateId;
    DLGPROC procedure;
    const char* title;  // code page 932, read when the sheet is made
    LPARAM param;       // the page's lParam
};

enum { MaxSheetPages = 16 };

// Makes the `count` pages (at most MaxSheetPages) and runs the sheet modally
// over `owner`; the caption and titles are code page 932 texts. PropertySheetW's
// result: positive after OK, 0 after Cancel; -1 when a page or the sheet cannot
// be made. The pages are made from the templates in the dialogs' font
// (dialogs/dialog_font_win32.h).
int runPropertySheet(HWND owner, HINSTANCE instance, const char* caption, const SheetPage* pages, int count);

// A page's answer to PSN_APPLY: its values are taken. Returns what the page
// procedure returns. Nothing is refused at PSN_APPLY: a page that holds what
// its fields cannot keep refuses earlier, when it is left or OK is pressed
// (PSN_KILLACTIVE, which comes before any page applies).
BOOL acceptSheetApply(HWND page);

// A page's answer to PSN_KILLACTIVE: `leave` lets the user leave the page (or
// the sheet go on to apply); otherwise the page stays in front. Returns what
// the page procedure returns.
BOOL answerSheetLeave(HWND page, bool leave);
