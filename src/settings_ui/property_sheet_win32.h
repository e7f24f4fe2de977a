// The one way the program runs a property sheet: OK and Cancel only, each
// page titled from its record, opening on the first page.
#pragma once
#include <windows.h>
#include <prsht.h>

struct SheetPage {
    int templateId;
    DLGPROC procedure;
    const char* title;  // must outlive the sheet: a tab reads it when it is made
    LPARAM param;       // the page's lParam
};

enum { MaxSheetPages = 16 };

// Makes the `count` pages (at most MaxSheetPages) and runs the sheet modally
// over `owner`. PropertySheetA's result: positive after OK, 0 after Cancel;
// -1 when a page or the sheet cannot be made.
int runPropertySheet(HWND owner, HINSTANCE instance, const char* caption, const SheetPage* pages, int count);

// A page's answer to PSN_APPLY: the page's values are taken, nothing is ever
// refused. Returns what the page procedure returns.
BOOL acceptSheetApply(HWND page);
