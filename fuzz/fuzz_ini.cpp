// Fuzzes the INI reader and writer with arbitrary file bytes: nothing may
// crash or read past a buffer, every text read stays in its limit, and
// whatever the file held, settings written into it read back as written and
// writing them a second time changes nothing. A file saved in Unicode (a
// UTF-16 or UTF-8 mark first) stays in its encoding.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "store/ini.h"
#include "store/ini_encoding.h"
#include "store/settings.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A; }

// A text the file keeps exactly: nothing the reader trims or unquotes.
bool plain(const char* text) {
    size_t n = std::strlen(text);
    if (n == 0) return true;
    if (isSpace(text[0]) || isSpace(text[n - 1])) return false;
    return !(n >= 2 && (text[0] == '"' || text[0] == '\'') && text[n - 1] == text[0]);
}

void check(bool ok) {
    if (!ok) std::abort();
}

// Writes `s` into the text, then checks the round trip and the fixed point.
void writeAndReadBack(const char* text, size_t size, const ClockSettings& s) {
    IniBuffer once;
    check(iniAssign(once, text, size));
    check(writeSettingsText(once, s));
    check(detectIniEncoding(once.data, once.size) == detectIniEncoding(text, size));
    ClockSettings back;
    std::memset(&back, 0, sizeof back);
    readSettingsText(once.data, once.size, back);
    check(std::memcmp(&back, &s, sizeof s) == 0);
    IniBuffer twice;
    check(iniAssign(twice, once.data, once.size));
    check(writeSettingsText(twice, s));
    check(twice.size == once.size && std::memcmp(twice.data, once.data, once.size) == 0);
    iniRelease(once);
    iniRelease(twice);
}

ClockSettings sample() {
    ClockSettings s;
    setDefaultSettings(s, true);
    s.x = -20;
    s.signal = 65531;
    std::strcpy(s.signalFile, "C:\\\x95\x5C\\\x83\x5C.wav");
    std::strcpy(s.ezaMsg, "\x8E\x9E\x8A\xD4 x=y [z]");
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);

    ClockSettings read;
    std::memset(&read, 0xA5, sizeof read);
    readSettingsText(text, size, read);
    check(std::strlen(read.signalFile) <= 259);
    check(std::strlen(read.ezaFile) <= 259);
    check(std::strlen(read.ezaMsg) <= 63);

    char small[5];
    if (iniRead(text, size, " general ", "ezamsg", small, sizeof small)) check(std::strlen(small) < sizeof small);
    if (iniRead(text, size, " general ", "ezamsg", small, sizeof small, IniText::Utf8))
        check(std::strlen(small) < sizeof small);

    static const ClockSettings fixed = sample();
    writeAndReadBack(text, size, fixed);
    // What the file itself held goes back unchanged too, as long as the
    // reader did not have to trim or unquote its texts.
    if (plain(read.signalFile) && plain(read.ezaFile) && plain(read.ezaMsg)) {
        ClockSettings clean;
        std::memset(&clean, 0, sizeof clean);
        readSettingsText(text, size, clean);
        writeAndReadBack(text, size, clean);
    }
    return 0;
}
