// Fuzzes the dialog-template font rewriter. The first input byte picks the
// font, the rest is the template, held in a buffer of exactly its size so
// that the sanitizer sees any read or write past it. Checked against a walk
// of the template written here from the format: the length and the font
// read agree with it; a rewrite happens exactly when the new face fits, is
// never longer than the template, parses and names the new font, and keeps
// the header, every item's bytes and every byte past the template; a refused
// rewrite changes nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/dialog_template.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// The fonts a rewrite may be asked for: the pages' own, the shell's, the
// shortest and longest faces that fit, and two that must be refused.
const TemplateFont Fonts[] = {
    {9, u"ＭＳ Ｐゴシック"},
    {9, u"MS UI Gothic"},
    {8, u"MS Shell Dlg"},
    {12, u"A"},
    {0xFFFF, u"Tahoma"},
    {10, u"abcdefghijklmnopqrstuvwxyz01234"},  // 31 units, the most that fits
    {9, u""},                                  // no face
    {9, {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o', u'p',
         u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'0', u'1', u'2', u'3', u'4', u'5'}},
};
const size_t FontCount = sizeof Fonts / sizeof Fonts[0];

struct Span {
    size_t start, end;
};

// What a walk of the template finds, every field checked against the size.
struct Walk {
    bool ok = false;
    bool extended = false;
    bool hasFont = false;
    size_t fontAt = 0, faceAt = 0, faceEnd = 0, length = 0;
    std::vector<Span> items;
};

struct Reader {
    const uint8_t* bytes;
    size_t size;
    size_t at;
    bool ok = true;

    uint16_t word() {
        if (!ok || size - at < 2 || at > size) {
            ok = false;
            return 0;
        }
        const uint16_t v = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return v;
    }
    void skip(size_t n) {
        if (!ok || at > size || size - at < n) ok = false;
        else at += n;
    }
    void text() {
        while (ok && word() != 0) {
        }
    }
    // A menu, class or title: nothing, an ordinal after 0xFFFF, or a text.
    void nameOrOrdinal() {
        const uint16_t first = word();
        if (first == 0xFFFF) skip(2);
        else if (first != 0) text();
    }
    void align() { at = (at + 3) & ~size_t(3); }
};

Walk walk(const uint8_t* bytes, size_t size) {
    Walk w;
    Reader r{bytes, size, 0};
    if (size < 4) return w;
    w.extended = bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
    uint32_t style = 0;
    if (w.extended) r.skip(12);  // version, signature, help id, extended style
    style = r.word();
    style |= static_cast<uint32_t>(r.word()) << 16;
    if (!w.extended) r.skip(4);  // extended style
    const uint16_t count = r.word();
    r.skip(8);  // x, y, cx, cy
    r.nameOrOrdinal();
    r.nameOrOrdinal();
    r.nameOrOrdinal();
    w.hasFont = (style & 0x40) != 0;  // DS_SETFONT
    if (w.hasFont) {
        w.fontAt = r.at;
        r.skip(w.extended ? 6 : 2);
        w.faceAt = r.at;
        r.text();
        w.faceEnd = r.at;
    }
    for (uint16_t i = 0; i < count && r.ok; ++i) {
        r.align();
        const size_t start = r.at;
        r.skip(w.extended ? 24 : 18);
        r.nameOrOrdinal();  // class
        r.nameOrOrdinal();  // title
        r.skip(r.word());   // creation data
        w.items.push_back({start, r.at});
    }
    w.ok = r.ok;
    w.length = r.at;
    return w;
}

size_t faceUnits(const TemplateFont& f) {
    size_t n = 0;
    while (n < TemplateFaceCapacity && f.face[n]) ++n;
    return n;
}

size_t alignDword(size_t offset) { return (offset + 3) & ~size_t(3); }

uint16_t wordAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The font the walk finds, in the rewriter's form; false when the face does
// not fit.
bool walkedFont(const uint8_t* bytes, const Walk& w, TemplateFont& font) {
    const size_t units = (w.faceEnd - w.faceAt) / 2;
    if (units > TemplateFaceCapacity) return false;
    font = {};
    font.pointSize = wordAt(bytes + w.fontAt);
    for (size_t i = 0; i < units; ++i) font.face[i] = wordAt(bytes + w.faceAt + 2 * i);
    return true;
}

bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

bool sameFont(const TemplateFont& a, const TemplateFont& b) {
    if (a.pointSize != b.pointSize) return false;
    for (size_t i = 0; i < TemplateFaceCapacity; ++i) {
        if (a.face[i] != b.face[i]) return false;
        if (a.face[i] == 0) return true;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const TemplateFont& font = Fonts[data[0] % FontCount];
    const size_t n = size - 1;
    // Exactly sized copies, so that a step past the end is caught.
    std::vector<uint8_t> original(data + 1, data + size);
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    if (n) std::memcpy(bytes, original.data(), n);

    const Walk w = walk(bytes, n);
    const size_t length = dialogTemplateLength(bytes, n);
    check(length == (w.ok ? w.length : 0));
    check(length <= n);

    TemplateFont read = {}, expected = {};
    const bool named = readTemplateFont(bytes, n, read);
    check(named == (w.ok && w.hasFont && walkedFont(bytes, w, expected)));
    if (named) check(sameFont(read, expected));
    check(sameBytes(bytes, original.data(), n));

    // A rewrite is due when the template parses and names a font, the new
    // face is not empty and fits its capacity, and every item can stay on
    // or move towards the start of the template.
    const size_t units = faceUnits(font);
    const size_t newFaceEnd = w.faceAt + 2 * (units + 1);
    const bool due = w.ok && w.hasFont && units > 0 && units < TemplateFaceCapacity &&
                     (w.items.empty() ? newFaceEnd <= w.faceEnd : alignDword(newFaceEnd) <= alignDword(w.faceEnd));
    const bool rewrote = setTemplateFont(bytes, n, font);
    check(rewrote == due);
    if (!rewrote) {
        check(sameBytes(bytes, original.data(), n));
        std::free(bytes);
        return 0;
    }

    const Walk after = walk(bytes, n);
    check(after.ok && after.hasFont && after.extended == w.extended);
    check(after.length <= w.length);
    check(dialogTemplateLength(bytes, n) == after.length);
    check(readTemplateFont(bytes, n, read) && sameFont(read, font));
    // The header up to the font is as it was; the extended form names the
    // weight, italic flag and character set of a plain template's font.
    check(sameBytes(bytes, original.data(), w.fontAt));
    if (w.extended) {
        check(wordAt(bytes + w.fontAt + 2) == 0);
        check(bytes[w.fontAt + 4] == 0 && bytes[w.fontAt + 5] == 1);
    }
    check(after.items.size() == w.items.size());
    for (size_t i = 0; i < w.items.size(); ++i) {
        const Span& was = w.items[i];
        const Span& now = after.items[i];
        check(now.start % 4 == 0 && now.start <= was.start);
        check(now.end - now.start == was.end - was.start);
        check(sameBytes(bytes + now.start, original.data() + was.start, was.end - was.start));
    }
    check(sameBytes(bytes + w.length, original.data() + w.length, n - w.length));
    std::free(bytes);
    return 0;
}
