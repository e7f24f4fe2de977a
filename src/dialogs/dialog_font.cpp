// The order in which the dialogs take a face in place of their template's.
#include "dialogs/dialog_font.h"

const char16_t* const FallbackDialogFaces[FallbackFaceCount] = {u"Yu Gothic UI", u"Meiryo UI", u"MS UI Gothic"};

namespace {

// Copies a face that fits a template (terminator included); false otherwise.
bool takeFace(const char16_t* from, char16_t (&face)[TemplateFaceCapacity]) {
    if (!from || !from[0]) return false;
    size_t n = 0;
    while (from[n]) {
        if (n + 1 >= TemplateFaceCapacity) return false;
        ++n;
    }
    for (size_t i = 0; i <= n; ++i) face[i] = from[i];
    return true;
}

bool sameFace(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace

bool fallbackDialogFace(const char16_t* templateFace, FaceInstalled installed, void* context,
                        const char16_t* defaultGuiFace, char16_t (&face)[TemplateFaceCapacity]) {
    if (!templateFace || !templateFace[0] || installed(templateFace, context)) return false;
    for (const char16_t* fallback : FallbackDialogFaces)
        if (installed(fallback, context)) return takeFace(fallback, face);
    if (!defaultGuiFace || sameFace(defaultGuiFace, templateFace)) return false;
    return takeFace(defaultGuiFace, face);
}
