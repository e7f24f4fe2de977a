// Running a property sheet of the program's pages.
#include "settings_ui/property_sheet_win32.h"

#include "settings_ui/dialog_template.h"

namespace {

// A sheet sizes a page that lacks DS_SHELLFONT in the dialog units of its own
// frame's font, not the page's: where the frame's font is narrower, the pages
// are cut off. So the frame takes the pages' font, and each page comes out in
// its own units whatever the frame's font would have been.
TemplateFont pageFont;
bool havePageFont = false;

// The font of the first page's template; all pages of a sheet share it.
bool readPageFont(HINSTANCE instance, int templateId, TemplateFont& font) {
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(templateId), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes && readTemplateFont(static_cast<const uint8_t*>(bytes), SizeofResource(instance, found), font);
}

// The bound on a frame template's length: the system's own templates are a
// few hundred bytes, and the reading stops at the template's real end.
const size_t FrameTemplateBound = 0x10000;

int CALLBACK sheetCallback(HWND, UINT message, LPARAM param) {
    // The frame's template, a writable copy the sheet is about to be made
    // from. Where it cannot take the font, the sheet stays as the platform
    // makes it.
    if (message == PSCB_PRECREATE && param && havePageFont)
        setTemplateFont(reinterpret_cast<uint8_t*>(param), FrameTemplateBound, pageFont);
    return 0;
}

}  // namespace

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
    havePageFont = readPageFont(instance, pages[0].templateId, pageFont);
    PROPSHEETHEADERA sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_NOAPPLYNOW | PSH_USECALLBACK;  // OK and Cancel only
    sheet.pfnCallback = sheetCallback;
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
