// The encodings a settings file may be saved in. A file is code page 932
// unless it starts with a byte-order mark, as editors write it when saving
// in Unicode; the platform's profile functions read such a file in the
// encoding of its mark. A UTF-16 file is edited as UTF-8 and turned back,
// unit for unit, so that even a damaged one keeps every byte.
#pragma once
#include <cstddef>

#include "store/ini.h"

enum class IniEncoding { Cp932, Utf16Le, Utf16Be, Utf8 };

IniEncoding detectIniEncoding(const char* text, size_t size);

// A UTF-16 file's text as UTF-8 to edit: the mark goes, a lone surrogate
// becomes its own three bytes (so that it comes back as it was), and an odd
// last byte is kept aside.
struct Utf16Edit {
    IniBuffer text;  // UTF-8, without a mark
    bool bigEndian;
    bool hasOddByte;
    char oddByte;
};

// False when out of memory. `file` must start with a UTF-16 mark.
bool utf16ToEdit(const char* file, size_t size, Utf16Edit& edit);
// The edited text as the file's bytes again, mark first, into `file` (whose
// old data is released). False when out of memory or the text holds bytes
// that no edit of ours puts there; `file` is then left as it was.
bool editToUtf16(const Utf16Edit& edit, IniBuffer& file);

// A value between UTF-8 and code page 932, only when every character has an
// exact counterpart: false for what is not well-formed UTF-8, a character
// code page 932 has no code for, a byte that stands for no character, or a
// result of outSize bytes or more. `out` is terminated when true.
bool utf8ToCp932(const char* text, size_t length, char* out, size_t outSize);
bool cp932ToUtf8(const char* text, size_t length, char* out, size_t outSize);

// The length of the longest start of text[0, length) that ends at a whole
// UTF-8 character, for a value a read cut at its buffer's end.
size_t utf8WholeCharsWithin(const char* text, size_t length);
