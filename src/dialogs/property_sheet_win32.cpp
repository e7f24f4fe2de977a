// Running a property sheet of the program's pages.
#include "dialogs/property_sheet_win32.h"

#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "dialogs/dialog_font_win32.h"
#include "dialogs/dialog_template.h"

namespace {

// A sheet sizes a page that lacks DS_SHELLFONT in the dialog units of its own
// frame's font, not the page's: where the frame's font is narrower, the pages
// are cut off. So the frame takes the pages' font, and each page comes out in
// its own units whatever the frame's font would have been.
TemplateFont pageFont;
bool havePageFont = false;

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

// Room for a tab's title or the caption.
enum { SheetTextRoom = 64 };

// What the sheet is made of while it runs: the pages' templates (a page reads
// its own when it is first shown) and the wide texts.
struct SheetPieces {
    DialogTemplateCopy templates[MaxSheetPages];
    int templateIds[MaxSheetPages];
    int templateCount = 0;
    wchar_t titles[MaxSheetPages][SheetTextRoom];

    // One copy for each template, however many pages share it.
    const DialogTemplateCopy* templateFor(HINSTANCE instance, int id) {
        for (int i = 0; i < templateCount; ++i)
            if (templateIds[i] == id) return &templates[i];
        templateIds[templateCount] = id;
        templates[templateCount] = copyDialogTemplate(instance, id);
        return &templates[templateCount++];
    }
    // Once the sheet has ended (a plain function, not a destructor, so that
    // no unwinding is compiled in).
    void release() {
        for (int i = 0; i < templateCount; ++i) freeDialogTemplate(templates[i]);
        templateCount = 0;
    }
};

// The sheet's functions in comctl32, which the exe does not import (common/system_dlls_win32.h).
struct SheetCalls {
    HPROPSHEETPAGE(WINAPI* createPage)(LPCPROPSHEETPAGEW page);
    BOOL(WINAPI* destroyPage)(HPROPSHEETPAGE page);
    INT_PTR(WINAPI* runSheet)(LPCPROPSHEETHEADERW sheet);
};
bool sheetCalls(SheetCalls& c) {
    HMODULE controls = loadCommonControls();
    c.createPage = systemFunction<decltype(c.createPage)>(controls, "CreatePropertySheetPageW");
    c.destroyPage = systemFunction<decltype(c.destroyPage)>(controls, "DestroyPropertySheetPage");
    c.runSheet = systemFunction<decltype(c.runSheet)>(controls, "PropertySheetW");
    return c.createPage && c.destroyPage && c.runSheet;
}

}  // namespace

int runPropertySheet(HWND owner, HINSTANCE instance, const char* caption, const SheetPage* pages, int count) {
    if (count < 1 || count > MaxSheetPages) return -1;
    SheetCalls calls;
    if (!sheetCalls(calls)) return -1;
    SheetPieces pieces;
    HPROPSHEETPAGE made[MaxSheetPages];
    for (int i = 0; i < count; ++i) {
        const DialogTemplateCopy* dialog = pieces.templateFor(instance, pages[i].templateId);
        cp932ToWide(pages[i].title, SheetTextRoom, pieces.titles[i], SheetTextRoom);
        PROPSHEETPAGEW page = {};
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE | PSP_DLGINDIRECT;
        page.hInstance = instance;
        page.pResource = reinterpret_cast<LPCDLGTEMPLATEW>(dialog->bytes);
        page.pfnDlgProc = pages[i].procedure;
        page.pszTitle = pieces.titles[i];
        page.lParam = pages[i].param;
        made[i] = dialog->bytes ? calls.createPage(&page) : nullptr;
        if (!made[i]) {
            while (i > 0) calls.destroyPage(made[--i]);
            pieces.release();
            return -1;
        }
    }
    const DialogTemplateCopy* first = pieces.templateFor(instance, pages[0].templateId);
    havePageFont = readTemplateFont(first->bytes, first->size, pageFont);
    WideText<SheetTextRoom> wideCaption(caption, SheetTextRoom);
    PROPSHEETHEADERW sheet = {};
    sheet.dwSize = sizeof sheet;
    sheet.dwFlags = PSH_NOAPPLYNOW | PSH_USECALLBACK;  // OK and Cancel only
    sheet.pfnCallback = sheetCallback;
    sheet.hwndParent = owner;
    sheet.hInstance = instance;
    sheet.pszCaption = wideCaption.text;
    sheet.nPages = count;
    sheet.nStartPage = 0;
    sheet.phpage = made;
    const int result = static_cast<int>(calls.runSheet(&sheet));
    pieces.release();
    return result;
}

BOOL acceptSheetApply(HWND page) {
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}

BOOL answerSheetLeave(HWND page, bool leave) {
    SetWindowLongPtrW(page, DWLP_MSGRESULT, leave ? FALSE : TRUE);
    return TRUE;
}
