// Dialog templates out of the resources, with the face the system has
// installed: the fonts enumerated (EnumFontFamiliesExW) and the default GUI
// font read (GetObjectW).
#include "dialogs/dialog_font_win32.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "common/system_dlls_win32.h"
#include "dialogs/dialog_font.h"
#include "dialogs/dialog_template.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 faces");

namespace {

int CALLBACK countFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    ++*reinterpret_cast<int*>(found);
    return 0;  // one is enough
}

// A face is installed when the system lists a family of that name, which
// includes a name the system maps to an installed font.
bool enumeratedFace(const wchar_t* face) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const size_t length = wcslen(face);
    if (length == 0 || length >= LF_FACESIZE) return false;
    wmemcpy(wanted.lfFaceName, face, length + 1);
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    int found = 0;
    EnumFontFamiliesExW(dc, &wanted, countFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found > 0;
}

bool installed(const char16_t* face, void*) {
    return dialogFontCalls.faceInstalled(reinterpret_cast<const wchar_t*>(face));
}

// The face of the system's default GUI font, empty when it cannot be read.
void defaultGuiFace(char16_t (&face)[LF_FACESIZE]) {
    LOGFONTW font = {};
    face[0] = 0;
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) != sizeof font) return;
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    memcpy(face, font.lfFaceName, sizeof face);
}

}  // namespace

const DialogFontCalls dialogFontDefaults = {enumeratedFace};
DialogFontCalls dialogFontCalls = dialogFontDefaults;

DialogTemplateCopy copyDialogTemplate(HINSTANCE instance, int templateId) {
    DialogTemplateCopy copy{nullptr, 0};
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));  // RT_DIALOG
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const uint8_t* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    const size_t size = found ? SizeofResource(instance, found) : 0;
    if (!bytes || size == 0) return copy;

    TemplateFont font = {};
    char16_t guiFace[LF_FACESIZE];
    if (readTemplateFont(bytes, size, font)) {
        defaultGuiFace(guiFace);
        TemplateFont taken = font;
        if (fallbackDialogFace(font.face, installed, nullptr, guiFace, taken.face)) {
            const size_t length = copyTemplateWithFont(bytes, size, taken, nullptr, 0);
            uint8_t* rewritten = length ? static_cast<uint8_t*>(malloc(length)) : nullptr;
            if (rewritten && copyTemplateWithFont(bytes, size, taken, rewritten, length) == length)
                return DialogTemplateCopy{rewritten, length};
            free(rewritten);  // the template's own font, then
        }
    }
    copy.bytes = static_cast<uint8_t*>(malloc(size));
    if (!copy.bytes) return copy;
    memcpy(copy.bytes, bytes, size);
    copy.size = size;
    return copy;
}

void freeDialogTemplate(DialogTemplateCopy& copy) {
    free(copy.bytes);
    copy = DialogTemplateCopy{nullptr, 0};
}

INT_PTR runDialog(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, LPARAM param) {
    loadCommonControls();  // the classes of its trackbars and up-down controls
    DialogTemplateCopy copy = copyDialogTemplate(instance, templateId);
    if (!copy.bytes) return -1;
    const INT_PTR result = DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(copy.bytes), owner,
                                                   procedure, param);
    freeDialogTemplate(copy);
    return result;
}
