// The settings record, its two sets of defaults and its INI file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "store/file_io.h"  // PathChar

// Fields in their declared order, named after their INI keys.
struct ClockSettings {
    int32_t x;
    int32_t y;
    uint32_t backColor;   // 0x00BBGGRR
    uint32_t strColor;
    uint32_t msgColor;
    int32_t top;
    int32_t size;
    uint16_t mode;        // 0 = 12-hour, else 24-hour
    uint16_t signal;      // chime interval in minutes, 0 = none
    uint16_t transparent; // a FaceMode value
    char signalFile[260];
    int32_t taskTray;
    int32_t hide;
    char ezaFile[260];
    char ezaMsg[64];
    int32_t gdip;
    uint8_t alpha;
    // How alerts sound and when the chime keeps quiet; a file that never
    // names these keys holds them at their defaults, which keep the clock as
    // it always was.
    int32_t repeat;     // minutes an alarm's sound goes on until answered, 0 = plays once
    int32_t quiet;      // 1: no chime in the hours from quietFrom up to quietTo
    int32_t quietFrom;  // hour 0..23
    int32_t quietTo;    // hour 0..23
    int32_t quietFull;  // 1: no chime while a window fills a monitor or the user presents
};

// The live record of the running program.
extern ClockSettings liveSettings;

// The keys in the file's order, naming the fields of the record: the 17
// every file holds, then the five that a file holds only once they leave
// their defaults (or the file named them already).
enum SettingsKey {
    KeyX, KeyY, KeyBackColor, KeyStrColor, KeyMsgColor, KeyTop, KeySize, KeyMode, KeySignal, KeySignalFile,
    KeyTransparent, KeyTaskTray, KeyHide, KeyEzaFile, KeyEzaMsg, KeyGdip, KeyAlpha,
    KeyRepeat, KeyQuiet, KeyQuietFrom, KeyQuietTo, KeyQuietFull,
    SettingsKeyCount
};
enum { CoreSettingsKeyCount = KeyRepeat };

// The longest an alarm's sound goes on, in minutes; the default the page
// offers when the sound is first set to go on; the quiet hours' defaults.
enum { RepeatMaxMinutes = 60, RepeatFirstMinutes = 5, QuietFromDefault = 22, QuietToDefault = 7 };

// The key's name as the file spells it ("ALPHA").
const char* settingsKeyName(SettingsKey key);

// Where a key's field lies in the record, and whether it holds a text.
struct SettingsFieldPlace {
    size_t offset;
    size_t size;
    bool text;
};
SettingsFieldPlace settingsFieldPlace(SettingsKey key);

// What a load found. `Unreadable`: the file exists but could not be read (it
// is locked or access is refused); the record then holds the defaults and the
// file must not be overwritten behind the user's back (see SaveGuard).
// `NoPath`: the program has no name for its file (its own path could not be
// read whole), so it runs on the defaults and touches no file at all.
// `Missing`: a read again (readSettingsFile, readAlarmFile) found no file and
// made none; a load makes one anew instead and tells Created.
enum class LoadStatus { Loaded, Created, Missing, Unreadable, NoPath };

// How often a load tries a file that is locked: about a second's worth; a
// save tries it twice, so that it holds the clock's thread for one pause at most.
enum { LoadAttempts = 5, SaveAttempts = 2 };

// Fills `settings` with the in-memory defaults, then from the file; writes a
// new file with the defaults when there is none. An empty path reads and
// writes nothing. A locked file is tried `attempts` times (see
// readFileWithRetry); a read again at a minute change tries once.
LoadStatus loadSettings(const PathChar* iniPath, ClockSettings& settings, bool layeredAvailable,
                        int attempts = LoadAttempts);

// The same read of the file, but one that is missing is only told (Missing)
// and never made: a read again while the clock runs, whose record is the
// clock's own and not the defaults.
LoadStatus readSettingsFile(const PathChar* iniPath, ClockSettings& settings, bool layeredAvailable,
                            int attempts = LoadAttempts);

// Writes the keys (see writeSettingsText), replacing the file in one step.
// False when the file could not be written, or was locked at the moment, or the path is empty;
// the old file is then left as it was. The file is read first, to keep what
// else it holds: a lock is tried `attempts` times (a save waits only briefly).
bool saveSettings(const PathChar* iniPath, const ClockSettings& settings, int attempts = SaveAttempts);

// The in-memory defaults: what a start without a file runs with and writes.
void setDefaultSettings(ClockSettings& settings, bool layeredAvailable);

// Reads the keys of section "GENERAL" from INI text held in memory; a key
// that is missing takes its read default. REPEAT is held to 0..60; QUIET and
// QUIETFULL other than 0 or 1, and an hour outside 0..23, take their defaults.
void readSettingsText(const char* text, size_t size, ClockSettings& settings);

struct IniBuffer;
// Writes the keys into INI text held in memory, keeping everything else in
// it: the 17 always, each of the other five when it differs from its
// default or the text names it already. False when out of memory.
bool writeSettingsText(IniBuffer& text, const ClockSettings& settings);

// The largest settings file the program takes on: one beyond it is left
// alone like an unreadable one rather than rewritten from a part of it.
enum : size_t { SettingsFileLimit = 4u << 20 };
