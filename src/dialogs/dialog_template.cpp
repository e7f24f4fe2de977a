// The dialog template's font: finding it, and rewriting it with the item
// templates that follow moved to their new 4-byte boundaries; and its style.
#include "dialogs/dialog_template.h"

#include <cstring>

namespace {

const uint32_t SetFontStyle = 0x40;  // DS_SETFONT (DS_SHELLFONT includes it)
const size_t PlainHeader = 18;       // DLGTEMPLATE
const size_t ExtendedHeader = 26;    // DLGTEMPLATEEX up to its coordinates
const size_t PlainItem = 18;         // DLGITEMTEMPLATE
const size_t ExtendedItem = 24;      // DLGITEMTEMPLATEEX
const uint16_t DontCareWeight = 0;   // FW_DONTCARE
const uint8_t DefaultCharset = 1;    // DEFAULT_CHARSET

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t dword(const uint8_t* p) { return word(p) | static_cast<uint32_t>(word(p + 2)) << 16; }
void putWord(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void putDword(uint8_t* p, uint32_t v) {
    putWord(p, static_cast<uint16_t>(v));
    putWord(p + 2, static_cast<uint16_t>(v >> 16));
}
size_t alignDword(size_t offset) { return (offset + 3) & ~size_t(3); }

// Where the parts of a template lie.
struct Layout {
    bool extended = false;
    size_t styleAt = 0;   // the dialog's style
    bool hasFont = false;
    size_t fontAt = 0;    // the point size
    size_t faceAt = 0;    // the face's first unit
    size_t faceEnd = 0;   // past the face's terminator
    size_t length = 0;    // the whole template
    unsigned items = 0;
};

// Steps past a zero-terminated UTF-16 string; false when it runs past `size`.
bool skipString(const uint8_t* bytes, size_t size, size_t& at) {
    while (at + 2 <= size) {
        const uint16_t unit = word(bytes + at);
        at += 2;
        if (unit == 0) return true;
    }
    return false;
}

// Steps past a name-or-ordinal field (menu, class, title).
bool skipNameOrOrdinal(const uint8_t* bytes, size_t size, size_t& at) {
    if (at + 2 > size) return false;
    if (word(bytes + at) == 0xFFFF) {
        at += 4;
        return at <= size;
    }
    return skipString(bytes, size, at);
}

// Steps past one item template starting at `at` (already aligned).
bool skipItem(const uint8_t* bytes, size_t size, bool extended, size_t& at) {
    at += extended ? ExtendedItem : PlainItem;
    if (at > size) return false;
    if (!skipNameOrOrdinal(bytes, size, at) || !skipNameOrOrdinal(bytes, size, at)) return false;
    if (at + 2 > size) return false;
    const size_t extra = word(bytes + at);  // creation data
    at += 2 + extra;
    return at <= size;
}

bool parse(const uint8_t* bytes, size_t size, Layout& t) {
    if (!bytes || size < PlainHeader) return false;
    t.extended = word(bytes) == 1 && word(bytes + 2) == 0xFFFF;
    const size_t header = t.extended ? ExtendedHeader : PlainHeader;
    if (size < header) return false;
    t.styleAt = t.extended ? 12 : 0;
    const uint32_t style = dword(bytes + t.styleAt);
    t.items = word(bytes + (t.extended ? 16 : 8));
    size_t at = header;
    for (int field = 0; field < 3; ++field)  // menu, class, title
        if (!skipNameOrOrdinal(bytes, size, at)) return false;
    t.hasFont = (style & SetFontStyle) != 0;
    if (t.hasFont) {
        t.fontAt = at;
        at += t.extended ? 6 : 2;  // point size (and weight, italic, character set)
        t.faceAt = at;
        if (at > size || !skipString(bytes, size, at)) return false;
        t.faceEnd = at;
    }
    for (unsigned i = 0; i < t.items; ++i) {
        at = alignDword(at);
        if (!skipItem(bytes, size, t.extended, at)) return false;
    }
    t.length = at;
    return true;
}

size_t faceUnits(const char16_t* face) {
    size_t n = 0;
    while (n < TemplateFaceCapacity && face[n]) ++n;
    return n;
}

}  // namespace

size_t dialogTemplateLength(const uint8_t* bytes, size_t size) {
    Layout t;
    return parse(bytes, size, t) ? t.length : 0;
}

bool readTemplateFont(const uint8_t* bytes, size_t size, TemplateFont& font) {
    Layout t;
    if (!parse(bytes, size, t) || !t.hasFont) return false;
    const size_t units = (t.faceEnd - t.faceAt) / 2;  // terminator included
    if (units > TemplateFaceCapacity) return false;
    font.pointSize = word(bytes + t.fontAt);
    for (size_t i = 0; i < units; ++i) font.face[i] = static_cast<char16_t>(word(bytes + t.faceAt + 2 * i));
    return true;
}

namespace {

// Writes the font's point size and face into `out` where the template `t`
// names its font (a DLGTEMPLATEEX's also the weight, italic flag and
// character set a DLGTEMPLATE's font is made with). Returns the face's end.
size_t writeFont(uint8_t* out, const Layout& t, const TemplateFont& font, size_t units) {
    putWord(out + t.fontAt, font.pointSize);
    if (t.extended) {
        putWord(out + t.fontAt + 2, DontCareWeight);
        out[t.fontAt + 4] = 0;  // not italic
        out[t.fontAt + 5] = DefaultCharset;
    }
    const size_t faceAt = t.fontAt + (t.extended ? 6 : 2);
    for (size_t i = 0; i <= units; ++i) putWord(out + faceAt + 2 * i, i < units ? font.face[i] : 0);
    return faceAt + 2 * (units + 1);
}

// Places the item templates of `t`, read from `bytes`, one after another
// from `to` on, each on the first 4-byte boundary after the one before, into
// `out` (which may be `bytes`, when no item moves towards the end); with
// `out` null only counts. Returns the end of the last.
size_t placeItems(const uint8_t* bytes, size_t size, const Layout& t, uint8_t* out, size_t to) {
    size_t from = t.faceEnd;
    for (unsigned i = 0; i < t.items; ++i) {
        from = alignDword(from);
        const size_t start = from;
        skipItem(bytes, size, t.extended, from);  // checked by parse
        const size_t newStart = alignDword(to);
        if (out) {
            std::memset(out + to, 0, newStart - to);
            std::memmove(out + newStart, bytes + start, from - start);
        }
        to = newStart + (from - start);
    }
    return to;
}

}  // namespace

bool setTemplateFont(uint8_t* bytes, size_t size, const TemplateFont& font) {
    Layout t;
    if (!parse(bytes, size, t) || !t.hasFont) return false;
    const size_t units = faceUnits(font.face);
    if (units == 0 || units >= TemplateFaceCapacity) return false;
    const size_t faceEnd = t.fontAt + (t.extended ? 6 : 2) + 2 * (units + 1);
    // The items keep their order and only ever move towards the start, each
    // onto the boundary after the one before: then every item's new place
    // ends before its old one, the rewrite can be done in place, and the
    // result is never longer than the template was.
    if (alignDword(faceEnd) > alignDword(t.faceEnd)) return false;
    if (t.items == 0 && faceEnd > t.faceEnd) return false;  // the face ends the template
    placeItems(bytes, size, t, bytes, writeFont(bytes, t, font, units));
    return true;
}

size_t copyTemplateWithFont(const uint8_t* bytes, size_t size, const TemplateFont& font, uint8_t* out,
                            size_t outSize) {
    Layout t;
    if (!parse(bytes, size, t) || !t.hasFont) return 0;
    const size_t units = faceUnits(font.face);
    if (units == 0 || units >= TemplateFaceCapacity) return 0;
    const size_t faceEnd = t.fontAt + (t.extended ? 6 : 2) + 2 * (units + 1);
    const size_t length = placeItems(bytes, size, t, nullptr, faceEnd);
    if (!out) return length;
    if (outSize < length) return 0;
    std::memcpy(out, bytes, t.fontAt);  // the header, menu, class and title
    placeItems(bytes, size, t, out, writeFont(out, t, font, units));
    return length;
}

bool clearTemplateStyle(uint8_t* bytes, size_t size, uint32_t bits) {
    Layout t;
    if (!parse(bytes, size, t)) return false;
    putDword(bytes + t.styleAt, dword(bytes + t.styleAt) & ~bits);
    return true;
}
