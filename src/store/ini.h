// The program's own INI reader and writer, behaving for our keys as the
// platform's profile functions do, over a file's bytes held in memory.
#pragma once
#include <cstddef>

// How the bytes of a text form characters: code page 932 (the program's own
// files) or UTF-8 (a file saved in Unicode, see store/ini_encoding.h). Names
// and values are compared and copied in that form.
enum class IniText { Cp932, Utf8 };

// Looks `key` up in the first section named `section` (names compared
// without regard to ASCII case or white space around them). The first
// occurrence of the key wins; white
// space around it and its value is dropped and one pair of matching quotes
// around the value is removed. When found, the value is copied into `out`
// (at most outSize - 1 bytes, never splitting a code page 932 double-byte
// character) and
// true is returned; otherwise `out` is left alone.
bool iniRead(const char* text, size_t size, const char* section, const char* key, char* out,
             size_t outSize, IniText form = IniText::Cp932);

// An INI text being edited; `data` is malloc'd and owned by the buffer.
struct IniBuffer {
    char* data;
    size_t size;
    size_t capacity;
};

// Room for at least `needed` bytes, grown by doubling. False when out of memory.
bool iniReserve(IniBuffer& buffer, size_t needed);

// Takes a copy of `size` bytes into a fresh buffer. False when out of memory.
bool iniAssign(IniBuffer& buffer, const char* text, size_t size);
void iniRelease(IniBuffer& buffer);

// Sets `key` in `section` the way a profile write does: the key's first line
// in the first such section is replaced, a missing key is added after the
// last line of its section, a missing section is added at the end with CRLF
// line ends. Every other byte stays as it was. A value is cut at a line break
// so that it can never split the file's lines. False when out of memory.
bool iniWrite(IniBuffer& buffer, const char* section, const char* key, const char* value,
              IniText form = IniText::Cp932);
