// The settings file: the new file of a first start, what each key reads as,
// what is written back, and files that cannot be read or written.
#include "store/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "store/decimal.h"
#include "store/host_files.h"

namespace {

using storetest::readAll;
using storetest::TempFolder;
using storetest::writeAll;

const char NewFileLayered[] =
    "[GENERAL]\r\nX=0\r\nY=0\r\nBACKCOLOR=0\r\nSTRCOLOR=65535\r\nMSGCOLOR=255\r\nTOP=1\r\nSIZE=2\r\n"
    "MODE=1\r\nSIGNAL=0\r\nSIGNALFILE=\r\nTRANSPARENT=3\r\nTASKTRAY=1\r\nHIDE=0\r\nEZAFILE=\r\n"
    "EZAMSG=\r\nGDIP=1\r\nALPHA=160\r\n";
// Differs from the layered file in two lines only: TRANSPARENT is 1 instead of 3 and GDIP is 0
// instead of 1. Neither file names the five keys from REPEAT to QUIETFULL.
const char NewFilePlain[] =
    "[GENERAL]\r\nX=0\r\nY=0\r\nBACKCOLOR=0\r\nSTRCOLOR=65535\r\nMSGCOLOR=255\r\nTOP=1\r\nSIZE=2\r\n"
    "MODE=1\r\nSIGNAL=0\r\nSIGNALFILE=\r\nTRANSPARENT=1\r\nTASKTRAY=1\r\nHIDE=0\r\nEZAFILE=\r\n"
    "EZAMSG=\r\nGDIP=0\r\nALPHA=160\r\n";

// Something other than every default, so that a load visibly overwrites it.
ClockSettings scribbled() {
    ClockSettings s;
    std::memset(&s, 0x5A, sizeof s);
    // The fill leaves the texts without an end, so each gets a terminator in its last byte and can
    // be read as a string even if a load never touches it.
    s.signalFile[sizeof s.signalFile - 1] = '\0';
    s.ezaFile[sizeof s.ezaFile - 1] = '\0';
    s.ezaMsg[sizeof s.ezaMsg - 1] = '\0';
    return s;
}

TEST(SettingsFile, FirstStartWritesTheDefaults) {
    for (bool layered : {true, false}) {
        TempFolder dir;
        std::string path = dir.file("mirvane.ini");
        ClockSettings s = scribbled();
        EXPECT_EQ(loadSettings(path.c_str(), s, layered), LoadStatus::Created);
        EXPECT_EQ(readAll(path), layered ? NewFileLayered : NewFilePlain) << layered;
        EXPECT_EQ(s.transparent, layered ? 3 : 1);
        EXPECT_EQ(s.gdip, layered ? 1 : 0);
        EXPECT_EQ(s.alpha, 160);
        EXPECT_EQ(s.strColor, 65535u);
        EXPECT_STREQ(s.ezaMsg, "");
        // The file now exists: the next load reads it back to the same record.
        ClockSettings again = scribbled();
        // The flag is turned round on purpose: it may shape only a file that is being created, and
        // the values of an existing file must win over it.
        EXPECT_EQ(loadSettings(path.c_str(), again, !layered), LoadStatus::Loaded);
        // Both records began as the same 0x5A bytes, so padding agrees, and this also compares the
        // bytes behind the terminators. It would fail if the two ways of filling a record left
        // different bytes there.
        EXPECT_EQ(std::memcmp(&again, &s, sizeof s), 0);
    }
}

// A read again while the clock runs makes no file: the save that asked for
// it writes the clock's own record there, not the defaults.
TEST(SettingsFile, AReadAgainTellsAMissingFileAndMakesNone) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ClockSettings s = scribbled();
    // loadSettings answers the same situation with Created and writes a file; this call must
    // report the gap and leave the folder as it is.
    EXPECT_EQ(readSettingsFile(path.c_str(), s, true), LoadStatus::Missing);
    EXPECT_FALSE(storetest::exists(path));
    writeAll(path, "[GENERAL]\r\nSIZE=3\r\n");
    EXPECT_EQ(readSettingsFile(path.c_str(), s, true), LoadStatus::Loaded);
    EXPECT_EQ(s.size, 3);
}

// One line per key in the key order; `replace` swaps a key's line for
// another (or drops it when empty).
std::string fullFile(const char* key = nullptr, const char* line = nullptr) {
    // Each value differs from what its key reads as when it is missing, so a key that is not read
    // cannot pass unnoticed. A new key needs a line here with such a value.
    const char* lines[][2] = {
        {"X", "X=10"},          {"Y", "Y=20"},         {"BACKCOLOR", "BACKCOLOR=1"},
        {"STRCOLOR", "STRCOLOR=2"}, {"MSGCOLOR", "MSGCOLOR=3"}, {"TOP", "TOP=0"},
        {"SIZE", "SIZE=3"},     {"MODE", "MODE=0"},    {"SIGNAL", "SIGNAL=15"},
        {"SIGNALFILE", "SIGNALFILE=s.wav"}, {"TRANSPARENT", "TRANSPARENT=2"}, {"TASKTRAY", "TASKTRAY=0"},
        {"HIDE", "HIDE=1"},     {"EZAFILE", "EZAFILE=e.mid"}, {"EZAMSG", "EZAMSG=wake"},
        {"GDIP", "GDIP=1"},     {"ALPHA", "ALPHA=200"},  {"REPEAT", "REPEAT=10"},
        {"QUIET", "QUIET=1"},   {"QUIETFROM", "QUIETFROM=21"}, {"QUIETTO", "QUIETTO=6"},
        {"QUIETFULL", "QUIETFULL=1"},
    };
    std::string text = "[GENERAL]\r\n";
    for (auto& l : lines) {
        // The key must be spelt exactly as in the table, or nothing is replaced and the case tests
        // the plain file. With a key given, the line must not be null, since its first byte is
        // read below.
        const char* use = (key && std::strcmp(key, l[0]) == 0) ? line : l[1];
        if (*use) text += std::string(use) + "\r\n";
    }
    return text;
}

struct ReadCase {
    const char* what;
    const char* key;   // the key whose line is changed
    const char* line;  // its new line, "" to drop it
    // Widened to 64 bits so that signed and unsigned fields share one table: a colour of
    // 0xFFFFFFFF stays apart from an X of -1.
    int64_t (*field)(const ClockSettings&);
    int64_t expected;
};

TEST(SettingsFile, ReadsEachKeyIntoItsField) {
    // Out-of-range values go three ways. The older keys keep the low bits of their field:
    // ALPHA=300 gives 300 - 256 = 44, and SIGNAL=-5 gives 65531. REPEAT is held between 0 and 60,
    // but only after the 32-bit wrap, so 4294967297 becomes 1 and not 60. The quiet keys fall back
    // to their defaults, so QUIETFROM=24 gives 22.
    const ReadCase cases[] = {
        {"ALPHA missing", "ALPHA", "", [](const ClockSettings& s) -> int64_t { return s.alpha; }, 0},
        {"BACKCOLOR missing: yellow", "BACKCOLOR", "", [](const ClockSettings& s) -> int64_t { return s.backColor; }, 65535},
        {"STRCOLOR missing: black", "STRCOLOR", "", [](const ClockSettings& s) -> int64_t { return s.strColor; }, 0},
        {"SIGNAL missing", "SIGNAL", "", [](const ClockSettings& s) -> int64_t { return s.signal; }, 1},
        {"TRANSPARENT missing", "TRANSPARENT", "", [](const ClockSettings& s) -> int64_t { return s.transparent; }, 1},
        {"GDIP missing", "GDIP", "", [](const ClockSettings& s) -> int64_t { return s.gdip; }, 0},
        {"MSGCOLOR missing", "MSGCOLOR", "", [](const ClockSettings& s) -> int64_t { return s.msgColor; }, 255},
        {"ALPHA 300", "ALPHA", "ALPHA=300", [](const ClockSettings& s) -> int64_t { return s.alpha; }, 44},
        {"ALPHA -1", "ALPHA", "ALPHA=-1", [](const ClockSettings& s) -> int64_t { return s.alpha; }, 255},
        {"SIGNAL -5", "SIGNAL", "SIGNAL=-5", [](const ClockSettings& s) -> int64_t { return s.signal; }, 65531},
        {"MODE 65537", "MODE", "MODE=65537", [](const ClockSettings& s) -> int64_t { return s.mode; }, 1},
        {"X -20", "X", "X=-20", [](const ClockSettings& s) -> int64_t { return s.x; }, -20},
        {"SIZE abc", "SIZE", "SIZE=abc", [](const ClockSettings& s) -> int64_t { return s.size; }, 0},
        {"SIZE 2px: leading digits", "SIZE", "SIZE=2px", [](const ClockSettings& s) -> int64_t { return s.size; }, 2},
        {"TOP 7", "TOP", "TOP=7", [](const ClockSettings& s) -> int64_t { return s.top; }, 7},
        {"BACKCOLOR -1: all bits", "BACKCOLOR", "BACKCOLOR=-1", [](const ClockSettings& s) -> int64_t { return s.backColor; }, 0xFFFFFFFF},
        {"X beyond 32 bits wraps", "X", "X=4294967297", [](const ClockSettings& s) -> int64_t { return s.x; }, 1},
        {"Y quoted", "Y", "Y=\"-7\"", [](const ClockSettings& s) -> int64_t { return s.y; }, -7},
        {"REPEAT read", "REPEAT", "REPEAT=10", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 10},
        {"REPEAT missing", "REPEAT", "", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 0},
        {"REPEAT -5 held at 0", "REPEAT", "REPEAT=-5", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 0},
        {"REPEAT 61 held at 60", "REPEAT", "REPEAT=61", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 60},
        {"REPEAT 60", "REPEAT", "REPEAT=60", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 60},
        {"REPEAT past 32 bits", "REPEAT", "REPEAT=4294967297", [](const ClockSettings& s) -> int64_t { return s.repeat; }, 1},
        {"QUIET 2: its default", "QUIET", "QUIET=2", [](const ClockSettings& s) -> int64_t { return s.quiet; }, 0},
        {"QUIET read", "QUIET", "QUIET=1", [](const ClockSettings& s) -> int64_t { return s.quiet; }, 1},
        {"QUIETFROM missing", "QUIETFROM", "", [](const ClockSettings& s) -> int64_t { return s.quietFrom; }, 22},
        {"QUIETFROM 0", "QUIETFROM", "QUIETFROM=0", [](const ClockSettings& s) -> int64_t { return s.quietFrom; }, 0},
        {"QUIETFROM 24: its default", "QUIETFROM", "QUIETFROM=24", [](const ClockSettings& s) -> int64_t { return s.quietFrom; }, 22},
        {"QUIETTO 23", "QUIETTO", "QUIETTO=23", [](const ClockSettings& s) -> int64_t { return s.quietTo; }, 23},
        {"QUIETTO -1: its default", "QUIETTO", "QUIETTO=-1", [](const ClockSettings& s) -> int64_t { return s.quietTo; }, 7},
        {"QUIETFULL missing", "QUIETFULL", "", [](const ClockSettings& s) -> int64_t { return s.quietFull; }, 0},
        {"QUIETFULL -1: its default", "QUIETFULL", "QUIETFULL=-1", [](const ClockSettings& s) -> int64_t { return s.quietFull; }, 0},
    };
    for (const ReadCase& c : cases) {
        std::string text = fullFile(c.key, c.line);
        // The record starts out scribbled, so a field the reader forgets would show 0x5A bytes
        // instead of a plausible 0.
        ClockSettings s = scribbled();
        readSettingsText(text.data(), text.size(), s);
        EXPECT_EQ(c.field(s), c.expected) << c.what;
        // The untouched keys still read as written.
        if (std::strcmp(c.key, "SIZE") != 0) {
            // Left out for the cases that change SIZE itself, as X is below; elsewhere it shows
            // that one odd or missing line does not disturb its neighbours.
            EXPECT_EQ(s.size, 3) << c.what;
        }
        if (std::strcmp(c.key, "X") != 0) {
            EXPECT_EQ(s.x, 10) << c.what;
        }
        EXPECT_STREQ(s.ezaMsg, "wake") << c.what;
    }
}

TEST(SettingsFile, EveryKeyMissingGivesTheReadDefaults) {
    // An empty text, a section without keys, and a key in a foreign section. The X=5 under [OTHER]
    // must not be taken, so all three give the same record.
    const std::string texts[] = {"", "[GENERAL]\r\n", "[OTHER]\r\nX=5\r\n"};
    for (const std::string& text : texts) {
        ClockSettings s = scribbled();
        readSettingsText(text.data(), text.size(), s);
        EXPECT_EQ(s.x, 0);
        EXPECT_EQ(s.y, 0);
        // What a missing key reads as is not what a new file is given: here backColor is 65535 and
        // strColor 0, while a first start writes 0 and 65535. Signal (1 against 0) and alpha (0
        // against 160) differ as well, so the two sets of defaults must not be merged.
        EXPECT_EQ(s.backColor, 65535u);
        EXPECT_EQ(s.strColor, 0u);
        EXPECT_EQ(s.msgColor, 255u);
        EXPECT_EQ(s.top, 1);
        EXPECT_EQ(s.size, 2);
        EXPECT_EQ(s.mode, 1);
        EXPECT_EQ(s.signal, 1);
        EXPECT_STREQ(s.signalFile, "");
        EXPECT_EQ(s.transparent, 1);
        EXPECT_EQ(s.taskTray, 1);
        EXPECT_EQ(s.hide, 0);
        EXPECT_STREQ(s.ezaFile, "");
        EXPECT_STREQ(s.ezaMsg, "");
        EXPECT_EQ(s.gdip, 0);
        EXPECT_EQ(s.alpha, 0);
    }
}

// A path holds the 259 bytes its dialog accepts, whether read or written: a
// Japanese folder name soon makes a path that long (two bytes a character).
// A longer value is cut at a whole character within the field.
TEST(SettingsFile, TextsKeepTheirLimits) {
    const std::string longPath(300, 'p');
    const std::string longMsg(100, 'm');
    std::string kana;  // "あ" 82 A0, 150 times: the cut falls inside a character
    for (int i = 0; i < 150; ++i) kana += "\x82\xA0";
    const struct {
        const char* what;
        std::string path, message;
        // For the two-byte text the limit of 259 falls in the middle of a character, so 129
        // characters or 258 bytes remain; the message limit of 63 leaves 31 characters or 62
        // bytes.
        size_t pathKept, messageKept;
    } cases[] = {
        {"single bytes", longPath, longMsg, 259, 63},
        {"double bytes", kana, kana, 258, 62},
        {"exactly the limit", longPath.substr(0, 259), longMsg.substr(0, 63), 259, 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "[GENERAL]\r\nSIGNALFILE=" + c.path + "\r\nEZAFILE=" + c.path + "\r\nEZAMSG=" +
                           c.message + "\r\n";
        // The old content is full of 'Z' bytes, so a cut text that is stored without its own
        // terminator would show them at its end.
        ClockSettings s = scribbled();
        readSettingsText(text.data(), text.size(), s);
        EXPECT_EQ(std::string(s.signalFile), c.path.substr(0, c.pathKept));
        EXPECT_EQ(std::string(s.ezaFile), c.path.substr(0, c.pathKept));
        EXPECT_EQ(std::string(s.ezaMsg), c.message.substr(0, c.messageKept));
    }
}

// A field that fills its width without a terminator is written as far as it
// would be read back, so the file never holds what the next start cuts.
TEST(SettingsFile, AFieldWithoutItsTerminatorIsWrittenWithinItsLimit) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ClockSettings s;
    setDefaultSettings(s, true);
    std::memset(s.signalFile, 'p', sizeof s.signalFile);
    std::memset(s.ezaFile, 'q', sizeof s.ezaFile);
    // Fills all 64 bytes with 32 whole characters, leaving no room for a terminator; the step of 2
    // relies on the even width of the field.
    for (size_t i = 0; i < sizeof s.ezaMsg; i += 2) std::memcpy(s.ezaMsg + i, "\x82\xA0", 2);
    ASSERT_TRUE(saveSettings(path.c_str(), s));
    std::string file = readAll(path);
    // The line ends on both sides of the value pin its length: 259 of the 260 bytes are written,
    // and one byte more or less would not match.
    EXPECT_NE(file.find("\r\nSIGNALFILE=" + std::string(259, 'p') + "\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nEZAFILE=" + std::string(259, 'q') + "\r\n"), std::string::npos) << file;
    std::string kana;
    // 31 characters are 62 bytes. A 63rd byte would fit the limit but would be the first half of
    // the next character, so it is left out.
    for (int i = 0; i < 31; ++i) kana += "\x82\xA0";
    EXPECT_NE(file.find("\r\nEZAMSG=" + kana + "\r\n"), std::string::npos) << file;
}

TEST(SettingsFile, WritesBackWhatItRead) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    writeAll(path, fullFile("SIGNAL", "SIGNAL=-5") );
    ClockSettings s;
    ASSERT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
    s.top = 7;
    s.x = -20;
    ASSERT_TRUE(saveSettings(path.c_str(), s));
    std::string file = readAll(path);
    // The -5 was stored in 16 unsigned bits as 65531, and that is the number written back, not the
    // text that was read.
    EXPECT_NE(file.find("\r\nSIGNAL=65531\r\n"), std::string::npos) << file;
    // A value other than 0 or 1 goes out as it stands; this key is not corrected on the way to the
    // file.
    EXPECT_NE(file.find("\r\nTOP=7\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nX=-20\r\n"), std::string::npos) << file;
}

// The keys past the 17 reach a file only once they leave their defaults;
// after that the file keeps them, at their defaults too. A corrected value
// is what the next save writes, as for the other keys.
TEST(SettingsFile, TheKeysPastTheSeventeenAreWrittenOnceTheyAreUsed) {
    // Both rounds must behave alike: a byte order mark must not hide the [GENERAL] line behind it,
    // and every save has to keep it at the start of the file.
    for (const char* bom : {"", "\xEF\xBB\xBF"}) {
        TempFolder dir;
        std::string path = dir.file("mirvane.ini");
        ClockSettings s;
        ASSERT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Created);
        // The first start writes no mark, so the file is rewritten here with the one under test in
        // front of it.
        writeAll(path, bom + readAll(path));
        ASSERT_TRUE(saveSettings(path.c_str(), s));
        EXPECT_EQ(readAll(path), bom + std::string(NewFileLayered)) << "a clock that never uses them";

        // Two of the five keys leave their defaults, and only those two are added, after the 17
        // and in key order. QUIET, QUIETFROM and QUIETFULL stay out.
        s.repeat = 5;
        s.quietTo = 6;
        ASSERT_TRUE(saveSettings(path.c_str(), s));
        EXPECT_EQ(readAll(path), bom + std::string(NewFileLayered) + "REPEAT=5\r\nQUIETTO=6\r\n");

        // Both values are back at their defaults, but the lines are in the file now and must be
        // updated. Skipping them for being defaults would leave the old 5 and 6 to be read at the
        // next start.
        s.repeat = 0;
        s.quietTo = 7;
        ASSERT_TRUE(saveSettings(path.c_str(), s));
        EXPECT_EQ(readAll(path), bom + std::string(NewFileLayered) + "REPEAT=0\r\nQUIETTO=7\r\n");

        // The two corrections differ: 90 is held at the upper limit of 60, while 30 is no hour and
        // gives way to the default 22.
        writeAll(path, bom + std::string(NewFileLayered) + "REPEAT=90\r\nQUIETFROM=30\r\n");
        ASSERT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Loaded);
        ASSERT_TRUE(saveSettings(path.c_str(), s));
        EXPECT_EQ(readAll(path), bom + std::string(NewFileLayered) + "REPEAT=60\r\nQUIETFROM=22\r\n");
    }
}

TEST(SettingsFile, CodePage932PathsRoundTrip) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ClockSettings s;
    setDefaultSettings(s, true);
    // "表" 95 5C and "ソ" 83 5C: trail bytes that are backslashes.
    std::strcpy(s.signalFile, "C:\\\x95\x5C\\\x83\x5C\x83\x5C.wav");
    std::strcpy(s.ezaFile, "D:\\\x8B\x40\\\x95\x5C.mid");
    // Ends in a true backslash after three two-byte characters, so the last byte of the value must
    // not be lost or taken for an escape.
    std::strcpy(s.ezaMsg, "\x8B\x4E\x82\xAB\x82\xE9\x5C");
    ASSERT_TRUE(saveSettings(path.c_str(), s));
    std::string file = readAll(path);
    // The bytes go to the file exactly as they are; nothing is doubled or converted, even where a
    // trail byte equals a backslash.
    EXPECT_NE(file.find("\r\nSIGNALFILE=C:\\\x95\x5C\\\x83\x5C\x83\x5C.wav\r\n"), std::string::npos);
    ClockSettings back;
    ASSERT_EQ(loadSettings(path.c_str(), back, true), LoadStatus::Loaded);
    EXPECT_STREQ(back.signalFile, s.signalFile);
    EXPECT_STREQ(back.ezaFile, s.ezaFile);
    EXPECT_STREQ(back.ezaMsg, s.ezaMsg);
}

TEST(SettingsFile, KeepsWhatItDoesNotKnow) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    // Mixes what a hand-edited file may hold: a comment, the same key in another section,
    // lower-case names, spaces round the equals sign, an unknown key, and a last section with a
    // bare line feed and no line end after it.
    writeAll(path,
             "; my notes\r\n[WINDOW]\r\nX=999\r\n\r\n[general]\r\nx = 5\r\nNOTE=mine\r\nALPHA=1\r\n\r\n[LAST]\nB=2");
    ClockSettings s;
    ASSERT_EQ(loadSettings(path.c_str(), s, false), LoadStatus::Loaded);
    // The 5 comes from [general], not the 999 from [WINDOW]: section and key are matched without
    // regard to case, and only within that section.
    EXPECT_EQ(s.x, 5);
    s.x = 6;
    ASSERT_TRUE(saveSettings(path.c_str(), s));
    // The known key is rewritten in its place with its own spelling, though without the spaces.
    // Missing keys follow the section's last line in key order, before the blank line, and
    // everything outside the section keeps its bytes and line ends.
    EXPECT_EQ(readAll(path),
              "; my notes\r\n[WINDOW]\r\nX=999\r\n\r\n[general]\r\nx=6\r\nNOTE=mine\r\nALPHA=1\r\n"
              "Y=0\r\nBACKCOLOR=65535\r\nSTRCOLOR=0\r\nMSGCOLOR=255\r\nTOP=1\r\nSIZE=2\r\nMODE=1\r\nSIGNAL=1\r\n"
              "SIGNALFILE=\r\nTRANSPARENT=1\r\nTASKTRAY=1\r\nHIDE=0\r\nEZAFILE=\r\nEZAMSG=\r\nGDIP=0\r\n"
              "\r\n[LAST]\nB=2");
}

TEST(SettingsFile, UnreadableFileIsNeitherReadNorReplaced) {
    // A folder in the file's place: it exists, and it cannot be read.
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ClockSettings s = scribbled();
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Unreadable);
    auto waited = std::chrono::steady_clock::now() - started;
    // The defaults, not half-read values; and it was tried for a while.
    EXPECT_EQ(s.alpha, 160);
    EXPECT_EQ(s.transparent, 3);
    // The lower bound shows that the load tried again before giving up; the upper one keeps a
    // start from hanging on a file that stays shut. Changing the number or length of the retries
    // means changing these limits.
    EXPECT_GE(waited, std::chrono::milliseconds(600));
    EXPECT_LE(waited, std::chrono::milliseconds(2000));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // A save gives up after one short retry: it runs on the clock's thread.
    started = std::chrono::steady_clock::now();
    EXPECT_FALSE(saveSettings(path.c_str(), s));
    waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LE(waited, std::chrono::milliseconds(500));
    // A save that replaced the path after failing to read it would lose whatever the file held.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(SettingsFile, AFileFreedWithinTheRetriesIsRead) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    // The folder goes after 300 ms, inside the 600 ms or more that a load keeps trying according
    // to the test above.
    std::thread freer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::filesystem::remove(path);
        // Written under another name and then renamed, so the load cannot meet a half-written file
        // at the path itself.
        writeAll(path + ".new", "[GENERAL]\r\nX=123\r\n");
        std::filesystem::rename(path + ".new", path);
    });
    ClockSettings s;
    LoadStatus status = loadSettings(path.c_str(), s, true);
    // Joined before the checks, since the thread uses path by reference and must be done before
    // the test's variables go away.
    freer.join();
    EXPECT_EQ(status, LoadStatus::Loaded);
    EXPECT_EQ(s.x, 123);
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    ClockSettings s;
    setDefaultSettings(s, true);
    writeAll(path, NewFileLayered);
    // The temporary file cannot be made: a folder stands in its place.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    s.x = 77;
    EXPECT_FALSE(saveSettings(path.c_str(), s));
    // The old content must be intact byte for byte: the target may be touched only once the
    // temporary file is complete.
    EXPECT_EQ(readAll(path), NewFileLayered);
    // A folder that does not exist.
    EXPECT_FALSE(saveSettings(dir.file("gone/mirvane.ini").c_str(), s));
    // A save must not create the missing folder on its way to failing.
    EXPECT_FALSE(storetest::exists(dir.file("gone")));
}

TEST(SettingsFile, OversizedFileIsLeftAlone) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    // The 16 bytes in front push the file just past the limit, while the X=5 near its start would
    // be perfectly readable.
    std::string big = "[GENERAL]\r\nX=5\r\n" + std::string(SettingsFileLimit, ';');
    writeAll(path, big);
    ClockSettings s;
    EXPECT_EQ(loadSettings(path.c_str(), s, true), LoadStatus::Unreadable);
    // The default and not the 5: a file over the limit is refused as a whole, without taking the
    // part that would fit.
    EXPECT_EQ(s.x, 0);
    // Saving has to fail as well, because merging into a file that was not fully read would cut
    // off the rest of it.
    EXPECT_FALSE(saveSettings(path.c_str(), s));
    EXPECT_EQ(std::filesystem::file_size(path), big.size());
}

TEST(Decimal, ReadsLikeAtoiAndWritesLikeItoa) {
    const struct {
        const char* text;
        int32_t value;
    } reads[] = {
        {"0", 0},          {"42", 42},          {"  \t+17", 17},      {"-20", -20},     {"12abc", 12},
        {"abc", 0},        {"", 0},             {"-", 0},             {"+-1", 0},       {" - 1", 0},
        {"2147483647", 2147483647},             {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},              {"4294967297", 1},    {"99999999999999999999", 1661992959},
    };
    // Numbers past the range keep their low 32 bits instead of stopping at the limit: 2147483648
    // becomes INT32_MIN, 4294967297 becomes 1, and the twenty nines leave 1661992959.
    for (const auto& r : reads) EXPECT_EQ(parseDecimal(r.text), r.value) << r.text;
    // Just enough for the longest result: the 11 characters of -2147483648 and the terminator.
    char out[12];
    formatSigned(INT32_MIN, out, sizeof out);
    EXPECT_STREQ(out, "-2147483648");
    formatUnsigned(65531, out, sizeof out);
    EXPECT_STREQ(out, "65531");
}

}  // namespace
