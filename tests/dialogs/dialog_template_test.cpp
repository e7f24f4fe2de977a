// A dialog template in memory: its font read, and rewritten with the item
// templates moved onto their new 4-byte boundaries, and its style changed, on
// DLGTEMPLATE and DLGTEMPLATEEX fixtures written here field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/dialog_template.h"

namespace {

using Bytes = std::vector<uint8_t>;

// This face is 12 UTF-16 units and PageFace is 8, so replacing one with the other frees 8 bytes.
// An edit in place therefore has room, while a copy in the other direction has to grow.
const char16_t ShellDlg[] = u"MS Shell Dlg";
const char16_t PageFace[] = u"ＭＳ Ｐゴシック";

// Writes the low byte first, as templates are stored, and drops everything above bit 15: 0x1234
// becomes 34 12.
void putWord(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void putDword(Bytes& b, uint32_t v) {
    putWord(b, v & 0xFFFF);
    putWord(b, v >> 16);
}
// The closing zero word is written for an empty string too, so an empty menu, class or title still
// takes 2 bytes, and that lone zero means "none" for a menu or class.
void putText(Bytes& b, const std::u16string& s) {
    for (char16_t c : s) putWord(b, c);
    putWord(b, 0);
}
// A name-or-ordinal field: "#n" is the ordinal n, anything else a string.
void putName(Bytes& b, const std::u16string& s) {
    // "#128" becomes the words FFFF 0080, with no terminator. What follows the '#' must be a
    // decimal number, because std::stoi throws on anything else.
    if (!s.empty() && s[0] == u'#') {
        putWord(b, 0xFFFF);
        putWord(b, uint32_t(std::stoi(std::string(s.begin() + 1, s.end()))));
    } else {
        putText(b, s);
    }
}
// Pads with zeros to a multiple of 4 counted from the start of the template, not from a memory
// address: a size of 54 grows to 56, and 52 stays.
void align(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

// cls and title go through putName, so either may be an ordinal such as "#128". creation is copied
// as raw bytes and may have an odd length.
struct Item {
    std::u16string cls, title;
    Bytes creation;
};

// A template as the resource compiler lays it out, items on 4-byte boundaries.
Bytes dialog(bool extended, uint32_t style, const std::u16string& menu, const std::u16string& cls,
             const std::u16string& title, uint16_t points, const std::u16string& face, const std::vector<Item>& items,
             uint16_t weight = 400, uint8_t charset = 0) {
    Bytes b;
    // The two layouts are told apart by their start: an extended template has the words 1 and FFFF
    // there, where a plain one has its style. Style and extended style also come in opposite
    // orders.
    if (extended) {
        putWord(b, 1);
        putWord(b, 0xFFFF);
        putDword(b, 0);  // help id
        putDword(b, 0x20000);  // extended style
        putDword(b, style);
    } else {
        putDword(b, style);
        putDword(b, 0x20000);
    }
    putWord(b, uint32_t(items.size()));
    for (int v : {1, 2, 300, 200}) putWord(b, uint32_t(v));
    putName(b, menu);
    putName(b, cls);
    putText(b, title);
    // 0x40 is DS_SETFONT. Without it the font fields are missing altogether, not empty, so the
    // first item follows the title and the points and face arguments go unused.
    if (style & 0x40) {
        putWord(b, points);
        if (extended) {
            // The defaults, weight 400 and character set 0, differ from the 0 and 1 expected after
            // a rewrite, so an extended template whose old values were left in place fails the
            // comparison.
            putWord(b, weight);
            b.push_back(0);
            b.push_back(charset);
        }
        putText(b, face);
    }
    int id = 100;
    for (const Item& item : items) {
        // The padding belongs before an item, never after one. The last item thus ends the
        // template without padding, and a template with no items ends right after its face or
        // title.
        align(b);
        if (extended) {
            putDword(b, 0);  // help id
            putDword(b, 0);
            putDword(b, 0x50010000);
        } else {
            putDword(b, 0x50010000);
            putDword(b, 0);
        }
        for (int v : {7, 8, 50, 14}) putWord(b, uint32_t(v));
        // The id is a dword in the extended layout and a word in the plain one. Ids count up from
        // 100, so items that changed places would show in a byte comparison.
        if (extended) putDword(b, uint32_t(id++));
        else putWord(b, uint32_t(id++));
        putName(b, item.cls);
        putName(b, item.title);
        // The count covers the creation bytes alone, not this word itself.
        putWord(b, uint32_t(item.creation.size()));
        b.insert(b.end(), item.creation.begin(), item.creation.end());
    }
    return b;
}

TemplateFont fontOf(uint16_t points, const char16_t* face) {
    TemplateFont f = {};
    f.pointSize = points;
    // Stops one unit before the capacity, so the zeroed array keeps a terminator. A longer face
    // arrives cut, without any error.
    for (int i = 0; face[i] && i < TemplateFaceCapacity - 1; ++i) f.face[i] = face[i];
    return f;
}

// ShellFont is DS_SHELLFONT, which contains the 0x40 bit, so dialog() writes font fields for it as
// well.
const uint32_t SetFont = 0x40, ShellFont = 0x48, NoFont = 0;

// Mixes ordinal and named classes, an ordinal title, and creation data of 3 and 1 bytes. In the
// plain layout the fourth item is 18 + 32 + 4 + 2 + 3 = 59 bytes, so the next one needs a padding
// byte.
const std::vector<Item> SheetItems = {
    {u"#128", u"OK", {}},
    {u"#128", u"キャンセル", {}},
    {u"SysTabControl32", u"", {}},
    {u"msctls_updown32", u"#5", {1, 2, 3}},
    {u"#130", u"x", {9}},
};

// Items start on 4-byte boundaries, so they all move by the same multiple of 4 and keep their
// inner padding. In the first case the face ends at 52 with the old font and at 44 with the new
// one, so each item moves down 8 bytes.
TEST(DialogTemplate, FrameTakesThePagesFontAndItsItemsMoveOntoTheirBoundaries) {
    struct Case {
        const char* name;
        bool extended;
        uint32_t style;
        std::u16string menu, cls, title;
        std::vector<Item> items;
        const char16_t* frameFace = ShellDlg;
    } cases[] = {
        {"plain, the sheet's frame", false, SetFont, u"", u"", u"", SheetItems},
        {"plain, ordinal menu and class", false, SetFont, u"#7", u"#32770", u"設定", SheetItems},
        {"plain, odd-length title", false, SetFont, u"menu", u"", u"abc", SheetItems},
        {"extended, shell font", true, ShellFont, u"", u"", u"", SheetItems},
        {"extended, ordinal menu, named class", true, SetFont, u"#7", u"frame", u"ab", SheetItems},
        // 10 bytes shorter: every item lands on another boundary than before.
        {"plain, shrinking by 10 bytes", false, SetFont, u"", u"", u"", SheetItems, u"MS Sans Serif"},
        {"extended, shrinking by 10 bytes", true, SetFont, u"", u"", u"x", SheetItems, u"MS Sans Serif"},
        {"plain without items", false, SetFont, u"", u"", u"t", {}},
        {"extended without items", true, SetFont, u"", u"", u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = dialog(c.extended, c.style, c.menu, c.cls, c.title, 8, c.frameFace, c.items);
        const size_t oldLength = bytes.size();
        EXPECT_EQ(dialogTemplateLength(bytes.data(), bytes.size()), oldLength);

        ASSERT_TRUE(setTemplateFont(bytes.data(), bytes.size(), fontOf(9, PageFace)));
        // A DLGTEMPLATEEX's font is made as a DLGTEMPLATE's: any weight, not
        // italic, the default character set.
        const Bytes expected = dialog(c.extended, c.style, c.menu, c.cls, c.title, 9, PageFace, c.items, 0, 1);
        ASSERT_LE(expected.size(), oldLength);
        // The edit is made in place and the vector keeps its old size, so only the first
        // expected.size() bytes are compared; what is left behind them is not checked.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + expected.size()), expected);
        // The old, larger size is passed on purpose: the length has to come from walking the
        // template, not from the size of the buffer.
        EXPECT_EQ(dialogTemplateLength(bytes.data(), bytes.size()), expected.size());

        TemplateFont read = {};
        ASSERT_TRUE(readTemplateFont(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.pointSize, 9);
        EXPECT_EQ(std::u16string(read.face), std::u16string(PageFace));
    }
}

TEST(DialogTemplate, LeftAsItIsWhereItCannotBeRewritten) {
    const char16_t longFace[] = u"A face name longer than MS Shell Dlg";
    const char16_t tooLong[] = u"0123456789012345678901234567890123456789";
    const char16_t twoMore[] = u"MS Shell Dlg 2";  // 2 units more: past the padding after the face
    // The cases fall into three groups: no font field to rewrite, no name given, and a face that
    // needs more room than the old one and its padding take up. With no items there is no padding,
    // so even "abc" over "ab" is 2 bytes too many.
    struct Case {
        const char* name;
        Bytes bytes;
        const char16_t* face;
    } cases[] = {
        {"no DS_SETFONT", dialog(false, NoFont, u"", u"", u"", 0, u"", SheetItems), PageFace},
        {"extended, no DS_SETFONT", dialog(true, NoFont, u"", u"", u"", 0, u"", SheetItems), PageFace},
        {"a longer face", dialog(false, SetFont, u"", u"", u"", 8, ShellDlg, SheetItems), longFace},
        {"a longer face past the padding", dialog(false, SetFont, u"", u"", u"t", 8, ShellDlg, SheetItems), twoMore},
        {"a face longer than the capacity", dialog(false, SetFont, u"", u"", u"", 8, ShellDlg, SheetItems), tooLong},
        {"an empty face", dialog(false, SetFont, u"", u"", u"", 8, ShellDlg, SheetItems), u""},
        {"no items, a longer face", dialog(false, SetFont, u"", u"", u"", 8, u"ab", {}), u"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = c.bytes;
        // A refusal must come before the first write, since the whole buffer is compared with the
        // untouched fixture afterwards.
        EXPECT_FALSE(setTemplateFont(bytes.data(), bytes.size(), fontOf(9, c.face)));
        EXPECT_EQ(bytes, c.bytes);
    }
    TemplateFont font = {};
    EXPECT_FALSE(readTemplateFont(cases[0].bytes.data(), cases[0].bytes.size(), font)) << "names no font";
}

TEST(DialogTemplate, AFaceThatFitsTheOldPaddingMayBeLonger) {
    // "MS Shell Dlg" ends 2 bytes short of the first item's boundary here, so a
    // face one unit longer still fits and nothing moves.
    Bytes bytes = dialog(false, SetFont, u"", u"", u"t", 8, ShellDlg, SheetItems);
    // The header, names, title and point size take 28 bytes and the old face 26, which ends at 54,
    // with the first item at 56. One more unit ends exactly at 56; two more would push the items
    // to 60.
    const char16_t oneMore[] = u"MS Shell Dlg2";
    const Bytes expected = dialog(false, SetFont, u"", u"", u"t", 9, oneMore, SheetItems);
    ASSERT_EQ(expected.size(), bytes.size());
    ASSERT_TRUE(setTemplateFont(bytes.data(), bytes.size(), fontOf(9, oneMore)));
    EXPECT_EQ(bytes, expected);
}

// The pages' and dialogs' face is 7 units; the fallback faces are longer, so
// the copy grows and every item after the face moves on.
TEST(DialogTemplate, CopyNamesALongerFaceWithItsItemsOnTheirBoundaries) {
    // The last face is shorter than the source's, so the copy is tried shrinking as well. In the
    // extended case the first item moves from 56 to 64, 60, 64, 68 and 44 in turn.
    const char16_t* faces[] = {u"Yu Gothic UI", u"Meiryo UI", u"MS UI Gothic", u"MS Shell Dlg 2", u"ab"};
    struct Case {
        const char* name;
        bool extended;
        std::u16string title;
        std::vector<Item> items;
    } cases[] = {
        {"plain", false, u"簡易アラーム設定", SheetItems},
        {"plain, odd-length title", false, u"abc", SheetItems},
        {"extended", true, u"", SheetItems},
        {"plain without items", false, u"t", {}},
    };
    for (const Case& c : cases) {
        for (const char16_t* face : faces) {
            SCOPED_TRACE(std::string(c.name) + ", face of " + std::to_string(std::u16string(face).size()) + " units");
            const Bytes bytes = dialog(c.extended, SetFont, u"", u"", c.title, 9, PageFace, c.items);
            // A null destination with no room asks for the size only. A real buffer that is too
            // small gives 0 instead, so the two calls must not be confused.
            const size_t needed = copyTemplateWithFont(bytes.data(), bytes.size(), fontOf(9, face), nullptr, 0);
            const Bytes expected = dialog(c.extended, SetFont, u"", u"", c.title, 9, face, c.items, 0, 1);
            ASSERT_EQ(needed, expected.size());
            Bytes out(needed + 8, 0xEE);
            EXPECT_EQ(copyTemplateWithFont(bytes.data(), bytes.size(), fontOf(9, face), out.data(), out.size()),
                      needed);
            EXPECT_EQ(Bytes(out.begin(), out.begin() + needed), expected);
            EXPECT_EQ(Bytes(out.begin() + needed, out.end()), Bytes(8, 0xEE)) << "nothing written past its end";
            EXPECT_EQ(dialogTemplateLength(out.data(), needed), needed);

            // One byte short of room: nothing is written.
            Bytes small(needed - 1, 0xEE);
            EXPECT_EQ(copyTemplateWithFont(bytes.data(), bytes.size(), fontOf(9, face), small.data(), small.size()),
                      0u);
            EXPECT_EQ(small, Bytes(needed - 1, 0xEE));
        }
    }
    Bytes none = dialog(false, NoFont, u"", u"", u"", 0, u"", SheetItems);
    // The 64 spare bytes make sure that the 0 comes from the missing font and not from a lack of
    // room.
    Bytes out(none.size() + 64);
    EXPECT_EQ(copyTemplateWithFont(none.data(), none.size(), fontOf(9, u"MS UI Gothic"), out.data(), out.size()), 0u)
        << "a template that names no font keeps the system's";
}

TEST(DialogTemplate, StyleBitsAreClearedInTheDialogAndNowhereElse) {
    const uint32_t Visible = 0x10000000, Popup = 0x80000000;
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "plain");
        // The dialog's style is at offset 0 in the plain layout and 12 in the extended one. It
        // goes from 0x90000040 to 0x80000040; the 0x40 bit has to survive, or the font fields
        // would be read as items.
        Bytes bytes = dialog(extended, Popup | Visible | SetFont, u"#7", u"", u"t", 9, PageFace, SheetItems);
        ASSERT_TRUE(clearTemplateStyle(bytes.data(), bytes.size(), Visible));
        // Items keep their own WS_VISIBLE, the dialog keeps its other bits.
        EXPECT_EQ(bytes, dialog(extended, Popup | SetFont, u"#7", u"", u"t", 9, PageFace, SheetItems));
        ASSERT_TRUE(clearTemplateStyle(bytes.data(), bytes.size(), Visible));
        EXPECT_EQ(bytes, dialog(extended, Popup | SetFont, u"#7", u"", u"t", 9, PageFace, SheetItems))
            << "clearing a clear bit changes nothing";
    }
}

TEST(DialogTemplate, CutTemplatesAreRefusedWithoutReadingPastTheirEnd) {
    const Bytes fixtures[] = {dialog(false, SetFont, u"#7", u"c", u"title", 8, ShellDlg, SheetItems),
                              dialog(true, ShellFont, u"m", u"#32770", u"", 8, ShellDlg, SheetItems)};
    for (const Bytes& whole : fixtures) {
        // The fixtures end with the last creation byte, so every shorter length is incomplete,
        // even one that lacks only that byte.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            // A copy of exactly `cut` bytes, so that the sanitizer sees any read past it.
            Bytes part(whole.begin(), whole.begin() + cut);
            // A cut of 0 passes a null pointer with length 0, which each function has to refuse
            // without reading it.
            uint8_t* data = part.empty() ? nullptr : part.data();
            SCOPED_TRACE(cut);
            EXPECT_EQ(dialogTemplateLength(data, cut), 0u);
            TemplateFont font = {};
            EXPECT_FALSE(readTemplateFont(data, cut, font));
            EXPECT_FALSE(setTemplateFont(data, cut, fontOf(9, PageFace)));
            // The style lies within the first 16 bytes, yet a cut far behind it is refused too:
            // the whole template has to be sound before anything is changed.
            EXPECT_FALSE(clearTemplateStyle(data, cut, 0x10000000));
            // Larger than either fixture's copy, so the 0 is due to the cut and not to the room.
            uint8_t room[1024];
            EXPECT_EQ(copyTemplateWithFont(data, cut, fontOf(9, u"MS UI Gothic"), room, sizeof room), 0u);
            EXPECT_EQ(part, Bytes(whole.begin(), whole.begin() + cut));
        }
    }
}

}  // namespace
