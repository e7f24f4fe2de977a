// Running a property sheet of the program's pages.
#include "settings_ui/property_sheet_win32.h"

int runPropertySheet(HWND owner, HINSTANCE instance, const char* caption, const SheetPage* pages, int count) {
    if (count < 1 || count > MaxSheetPages) return -1;
    HPROPSHEETPAGE made[MaxSheetPages];
    for (int i = 0; i < count; ++i) {
        PROPSHEETPAGEA page = {};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE;
        page.hInstance = instance;
        page.pszTemplate = MAKEINTRESOURCEA(pages[i].templateId);
        page.pfnDlgProc = pages[i].procedure;
        page.pszTitle = pages[i].title;
        page.lParam = pages[i].param;
        made[i] = CreatePropertySheetPageA(&page);
        if (!made[i]) {
            while (i > 0) DestroyPropertySheetPage(made[--i]);
            return -1;
        }
    }
    PROPSHEETHEADERA sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_NOAPPLYNOW;  // OK and Cancel only
    sheet.hwndParent = owner;
    sheet.hInstance = instance;
    sheet.pszCaption = caption;
    sheet.nPages = count;
    sheet.nStartPage = 0;
    sheet.phpage = made;
    return static_cast<int>(PropertySheetA(&sheet));
}

BOOL acceptSheetApply(HWND page) {
    SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}
