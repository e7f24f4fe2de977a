// INI text reading and in-place editing, byte for byte, in code page 932 or
// UTF-8.
#include "store/ini.h"

#include <cstdlib>
#include <cstring>

#include "common/cp932.h"

namespace {

const size_t NotFound = static_cast<size_t>(-1);

// The profile functions also drop ^Z, the end mark of old DOS files.
bool isIniSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// In code page 932 a lead byte and the byte after it are one character. In
// UTF-8 every byte of a multi-byte character is 0x80 or above, so no byte of
// one can be taken for an ASCII '[', ']', '=' or letter: each byte stands alone.
bool startsPair(unsigned char c, IniText form) { return form == IniText::Cp932 && isCp932Lead(c); }

unsigned char asciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Case folding touches single-byte letters only: a trail byte in 0x41..0x7A
// belongs to a double-byte character and is compared as it stands.
bool namesEqual(const char* a, size_t aLen, const char* b, size_t bLen, IniText form) {
    if (aLen != bLen) return false;
    for (size_t i = 0; i < aLen; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (startsPair(ca, form) && i + 1 < aLen) {
            if (ca != cb || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (asciiUpper(ca) != asciiUpper(cb)) return false;
    }
    return true;
}

// A UTF-8 byte order mark (Notepad writes one) is not part of the first line.
size_t contentStart(const char* text, size_t size) {
    if (size >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        return 3;
    return 0;
}

enum class LineKind { Blank, Section, Key };

struct Line {
    size_t start;       // first byte of the line
    size_t end;         // where its line break (if any) begins
    size_t next;        // first byte of the next line
    LineKind kind;
    size_t nameBegin;   // section name, or key name
    size_t nameEnd;
    bool hasValue;      // a key line with '=': its value follows
    size_t valueBegin;
    size_t valueEnd;
};

// Splits off the line at `pos` (CRLF, LF and CR all end a line) and tells
// what it holds. A line without '=' counts as a key without a value, as it
// does for the profile functions: it hides any later line of the same name.
Line readLine(const char* text, size_t size, size_t pos, IniText form) {
    Line l{};
    l.start = pos;
    size_t e = pos;
    while (e < size && !isLineBreak(text[e])) ++e;
    l.end = e;
    if (e < size) l.next = (text[e] == '\r' && e + 1 < size && text[e + 1] == '\n') ? e + 2 : e + 1;
    else l.next = e;

    size_t b = pos;
    while (b < e && isIniSpace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && isIniSpace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) {
        l.kind = LineKind::Blank;
        return l;
    }

    if (text[b] == '[') {
        size_t close = NotFound;
        for (size_t i = b + 1; i < e; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if (startsPair(c, form) && i + 1 < e) {
                ++i;
                continue;
            }
            if (c == ']') close = i;
        }
        if (close != NotFound) {
            // White space inside the brackets is no part of the name.
            size_t nb = b + 1, ne = close;
            while (nb < ne && isIniSpace(static_cast<unsigned char>(text[nb]))) ++nb;
            while (ne > nb && isIniSpace(static_cast<unsigned char>(text[ne - 1]))) --ne;
            l.kind = LineKind::Section;
            l.nameBegin = nb;
            l.nameEnd = ne;
            return l;
        }
    }

    l.kind = LineKind::Key;
    l.nameBegin = b;
    // '=' is below the trail byte range, so a plain byte search is safe.
    const void* eq = std::memchr(text + b, '=', e - b);
    if (!eq) {
        l.nameEnd = e;
        return l;
    }
    size_t at = static_cast<const char*>(eq) - text;
    size_t ne = at;
    while (ne > b && isIniSpace(static_cast<unsigned char>(text[ne - 1]))) --ne;
    size_t vb = at + 1;
    while (vb < e && isIniSpace(static_cast<unsigned char>(text[vb]))) ++vb;
    l.nameEnd = ne;
    l.hasValue = true;
    l.valueBegin = vb;
    l.valueEnd = e;
    return l;
}

struct Lookup {
    bool sectionFound;
    size_t keyLine;      // start of the key's line, or NotFound
    Line key;
    size_t insertAt;     // where a new key of the section goes
    bool insertNeedsBreak;
};

// The asked-for name without white space around it, as the profile
// functions take it.
const char* trimmedName(const char* name, size_t& length) {
    while (isIniSpace(static_cast<unsigned char>(*name))) ++name;
    length = std::strlen(name);
    while (length > 0 && isIniSpace(static_cast<unsigned char>(name[length - 1]))) --length;
    return name;
}

Lookup find(const char* text, size_t size, const char* sectionName, const char* keyName, IniText form) {
    Lookup r{false, NotFound, Line{}, 0, false};
    size_t sectionLen, keyLen;
    const char* section = trimmedName(sectionName, sectionLen);
    const char* key = trimmedName(keyName, keyLen);
    bool inside = false;
    for (size_t pos = contentStart(text, size); pos < size;) {
        Line l = readLine(text, size, pos, form);
        pos = l.next;
        if (l.kind == LineKind::Blank) continue;
        if (l.kind == LineKind::Section) {
            if (inside) break;  // only the first section of the name counts
            if (namesEqual(text + l.nameBegin, l.nameEnd - l.nameBegin, section, sectionLen, form)) {
                inside = true;
                r.sectionFound = true;
            }
        } else if (inside && namesEqual(text + l.nameBegin, l.nameEnd - l.nameBegin, key, keyLen, form)) {
            r.keyLine = l.start;
            r.key = l;
            return r;
        }
        if (inside) {
            r.insertAt = l.next;
            r.insertNeedsBreak = l.next == l.end;
        }
    }
    return r;
}

// Replaces [at, at + removeLen) with the given pieces.
bool splice(IniBuffer& b, size_t at, size_t removeLen, const char* const* pieces,
            const size_t* lengths, size_t count) {
    size_t insertLen = 0;
    for (size_t i = 0; i < count; ++i) insertLen += lengths[i];
    size_t newSize = b.size - removeLen + insertLen;
    if (!iniReserve(b, newSize)) return false;
    std::memmove(b.data + at + insertLen, b.data + at + removeLen, b.size - at - removeLen);
    size_t p = at;
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(b.data + p, pieces[i], lengths[i]);
        p += lengths[i];
    }
    b.size = newSize;
    return true;
}

}  // namespace

bool iniRead(const char* text, size_t size, const char* section, const char* key, char* out,
             size_t outSize, IniText form) {
    Lookup r = find(text, size, section, key, form);
    if (r.keyLine == NotFound || !r.key.hasValue) return false;
    size_t b = r.key.valueBegin, e = r.key.valueEnd;
    if (e - b >= 2 && (text[b] == '"' || text[b] == '\'') && text[e - 1] == text[b]) {
        ++b;
        --e;
    }
    if (outSize == 0) return true;
    size_t n = 0;
    for (size_t i = b; i < e && text[i] != '\0';) {
        // A NUL ends the text even where it stands in a trail byte's place.
        bool pair = startsPair(static_cast<unsigned char>(text[i]), form) && i + 1 < e && text[i + 1] != '\0';
        size_t charLen = pair ? 2 : 1;
        if (n + charLen > outSize - 1) break;
        std::memcpy(out + n, text + i, charLen);
        n += charLen;
        i += charLen;
    }
    out[n] = '\0';
    return true;
}

bool iniReserve(IniBuffer& b, size_t needed) {
    if (needed <= b.capacity) return true;
    size_t cap = b.capacity ? b.capacity : 256;
    while (cap < needed) {
        if (cap > static_cast<size_t>(-1) / 2) return false;
        cap *= 2;
    }
    char* grown = static_cast<char*>(std::realloc(b.data, cap));
    if (!grown) return false;
    b.data = grown;
    b.capacity = cap;
    return true;
}

bool iniAssign(IniBuffer& buffer, const char* text, size_t size) {
    buffer = IniBuffer{nullptr, 0, 0};
    if (!iniReserve(buffer, size + 1)) return false;
    if (size) std::memcpy(buffer.data, text, size);
    buffer.size = size;
    return true;
}

void iniRelease(IniBuffer& buffer) {
    std::free(buffer.data);
    buffer = IniBuffer{nullptr, 0, 0};
}

bool iniWrite(IniBuffer& buffer, const char* section, const char* key, const char* value, IniText form) {
    size_t valueLen = 0;
    while (value[valueLen] != '\0' && !isLineBreak(value[valueLen])) ++valueLen;
    static const char crlf[] = "\r\n";
    static const char equals[] = "=";
    static const char open[] = "[";
    static const char close[] = "]\r\n";

    Lookup r = find(buffer.data, buffer.size, section, key, form);
    if (r.keyLine != NotFound) {
        // The key keeps its spelling from the file; its line gets the new value.
        // The name is copied first: the splice moves the bytes it points at.
        size_t nameLen = r.key.nameEnd - r.key.nameBegin;
        char* name = static_cast<char*>(std::malloc(nameLen ? nameLen : 1));
        if (!name) return false;
        std::memcpy(name, buffer.data + r.key.nameBegin, nameLen);
        const char* pieces[] = {name, equals, value};
        const size_t lengths[] = {nameLen, 1, valueLen};
        bool ok = splice(buffer, r.key.start, r.key.end - r.key.start, pieces, lengths, 3);
        std::free(name);
        return ok;
    }
    size_t keyLen = std::strlen(key);
    if (r.sectionFound) {
        const char* pieces[] = {crlf, key, equals, value, crlf};
        const size_t lengths[] = {r.insertNeedsBreak ? 2u : 0u, keyLen, 1, valueLen, 2};
        return splice(buffer, r.insertAt, 0, pieces, lengths, 5);
    }
    bool needsBreak = buffer.size > contentStart(buffer.data, buffer.size) &&
                      !isLineBreak(buffer.data[buffer.size - 1]);
    const char* pieces[] = {crlf, open, section, close, key, equals, value, crlf};
    const size_t lengths[] = {needsBreak ? 2u : 0u, 1, std::strlen(section), 3, keyLen, 1, valueLen, 2};
    return splice(buffer, buffer.size, 0, pieces, lengths, 8);
}
