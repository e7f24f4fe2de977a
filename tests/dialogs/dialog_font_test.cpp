// The face the dialogs take where their template's is not installed: the
// Japanese user-interface faces in their order, then the default GUI font.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialogs/dialog_font.h"

namespace {

const char16_t TemplateFace[] = u"ＭＳ Ｐゴシック";

// Answers for the platform's font lookup; context is the set of faces the case calls installed.
bool inSet(const char16_t* face, void* context) {
    return static_cast<const std::set<std::u16string>*>(context)->count(face) != 0;
}

TEST(DialogFont, TheFirstInstalledFaceInOrderElseTheDefaultGuiFont) {
    struct Case {
        const char* what;
        std::set<std::u16string> installed;
        const char16_t* defaultGui;
        const char16_t* taken;  // null: the template's own face stands
    } cases[] = {
        {"the template's face installed", {TemplateFace, u"Yu Gothic UI"}, u"MS Shell Dlg", nullptr},
        {"all three", {u"Yu Gothic UI", u"Meiryo UI", u"MS UI Gothic"}, u"MS Shell Dlg", u"Yu Gothic UI"},
        {"Meiryo UI before MS UI Gothic", {u"MS UI Gothic", u"Meiryo UI"}, u"MS Shell Dlg", u"Meiryo UI"},
        {"MS UI Gothic alone", {u"MS UI Gothic", u"Tahoma"}, u"MS Shell Dlg", u"MS UI Gothic"},
        {"none of them", {u"Tahoma"}, u"MS Shell Dlg", u"MS Shell Dlg"},
        {"none, and no default face", {}, u"", nullptr},
        {"none, the default is the template's", {}, TemplateFace, nullptr},
        {"none, a default face too long for a template", {}, u"A face name of thirty-two units!", nullptr},
    };
    // The template's own face stands in two ways: it is installed, or nothing usable replaces it.
    // Both return false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, since c is const and the context parameter is a plain void pointer.
        std::set<std::u16string> installed = c.installed;
        // The marker shows that a false result leaves the caller's buffer alone. The last case's
        // 32-unit name would need 33 with its terminator, so it must be refused, not cut.
        char16_t face[TemplateFaceCapacity] = u"untouched";
        const bool taken = fallbackDialogFace(TemplateFace, inSet, &installed, c.defaultGui, face);
        EXPECT_EQ(taken, c.taken != nullptr);
        // An empty or shortened name written before returning false would fail here.
        EXPECT_EQ(std::u16string(face), c.taken ? c.taken : u"untouched");
    }
}

}  // namespace
