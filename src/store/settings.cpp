// The settings record: its defaults, its 17 keys and the file "mirvane.ini".
#include "store/settings.h"

#include <cstddef>
#include <cstring>

#include "common/cp932.h"
#include "common/face_mode.h"
#include "store/decimal.h"
#include "store/file_io.h"
#include "store/ini.h"
#include "store/ini_encoding.h"
#include "store/save_cause.h"

ClockSettings liveSettings;

namespace {

const char Section[] = "GENERAL";

// 32-bit fields (colours included) are written signed, narrow ones unsigned.
enum class Kind { Signed32, Unsigned16, Unsigned8, Text };

// What a read does with a number outside the key's range.
enum class Range { Any, Clamp, Default };

struct KeySpec {
    const char* name;
    Kind kind;
    size_t offset;
    size_t fieldSize;         // a text holds what its dialog accepts: the field's size less its terminator
    const char* readDefault;  // what a file without the key gives
    Range range = Range::Any;
    int32_t low = 0, high = 0;
};

#define FIELD(f) offsetof(ClockSettings, f), sizeof(ClockSettings::f)

// The order in which the keys are read and written (and in which a new file
// holds them), indexed by SettingsKey: the field order, except that
// SIGNALFILE precedes TRANSPARENT.
// Six read defaults differ from the in-memory ones on purpose: the face
// colours are crossed, SIGNAL is 1, ALPHA 0, TRANSPARENT 1 and GDIP 0.
const KeySpec Keys[] = {
    {"X", Kind::Signed32, FIELD(x), "0"},
    {"Y", Kind::Signed32, FIELD(y), "0"},
    {"BACKCOLOR", Kind::Signed32, FIELD(backColor), "65535"},
    {"STRCOLOR", Kind::Signed32, FIELD(strColor), "0"},
    {"MSGCOLOR", Kind::Signed32, FIELD(msgColor), "255"},
    {"TOP", Kind::Signed32, FIELD(top), "1"},
    {"SIZE", Kind::Signed32, FIELD(size), "2"},
    {"MODE", Kind::Unsigned16, FIELD(mode), "1"},
    {"SIGNAL", Kind::Unsigned16, FIELD(signal), "1"},
    {"SIGNALFILE", Kind::Text, FIELD(signalFile), ""},
    {"TRANSPARENT", Kind::Unsigned16, FIELD(transparent), "1"},
    {"TASKTRAY", Kind::Signed32, FIELD(taskTray), "1"},
    {"HIDE", Kind::Signed32, FIELD(hide), "0"},
    {"EZAFILE", Kind::Text, FIELD(ezaFile), ""},
    {"EZAMSG", Kind::Text, FIELD(ezaMsg), ""},
    {"GDIP", Kind::Signed32, FIELD(gdip), "0"},
    {"ALPHA", Kind::Unsigned8, FIELD(alpha), "0"},
    {"REPEAT", Kind::Signed32, FIELD(repeat), "0", Range::Clamp, 0, RepeatMaxMinutes},
    {"QUIET", Kind::Signed32, FIELD(quiet), "0", Range::Default, 0, 1},
    {"QUIETFROM", Kind::Signed32, FIELD(quietFrom), "22", Range::Default, 0, 23},
    {"QUIETTO", Kind::Signed32, FIELD(quietTo), "7", Range::Default, 0, 23},
    {"QUIETFULL", Kind::Signed32, FIELD(quietFull), "0", Range::Default, 0, 1},
};

#undef FIELD

static_assert(sizeof Keys / sizeof Keys[0] == SettingsKeyCount, "one key spec for each key, in the key order");

// Number keys are read through a text buffer of this size, as by the
// profile functions. A value of a Unicode file is read into a larger one
// first: its UTF-8 takes up to three bytes for each code page 932 character.
enum { NumberBuffer = 256, Utf8Buffer = 1024 };

// The text being read or edited, in the form its bytes take.
struct IniView {
    const char* text;
    size_t size;
    IniText form;
};

enum class Found { No, Held, NotHeld };

// The key's value in code page 932, into `out` as iniRead cuts it. A value of
// a UTF-8 text is NotHeld when code page 932 has no exact code for it.
Found readValue(const IniView& v, const KeySpec& k, char* out, size_t outSize) {
    if (v.form == IniText::Cp932) return iniRead(v.text, v.size, Section, k.name, out, outSize) ? Found::Held : Found::No;
    char utf8[Utf8Buffer];
    if (!iniRead(v.text, v.size, Section, k.name, utf8, sizeof utf8, IniText::Utf8)) return Found::No;
    size_t length = std::strlen(utf8);
    if (length == sizeof utf8 - 1) length = utf8WholeCharsWithin(utf8, length);
    char cp932[Utf8Buffer];
    if (!utf8ToCp932(utf8, length, cp932, sizeof cp932)) return Found::NotHeld;
    copyWholeChars(out, outSize, cp932, sizeof cp932);
    return Found::Held;
}

void readKey(const IniView& v, const KeySpec& k, ClockSettings& s) {
    unsigned char* field = reinterpret_cast<unsigned char*>(&s) + k.offset;
    if (k.kind == Kind::Text) {
        char* out = reinterpret_cast<char*>(field);
        if (readValue(v, k, out, k.fieldSize) != Found::Held) out[0] = '\0';
        return;
    }
    char buffer[NumberBuffer];
    if (readValue(v, k, buffer, sizeof buffer) != Found::Held) std::strcpy(buffer, k.readDefault);
    int32_t value = parseDecimal(buffer);
    if (k.range != Range::Any && (value < k.low || value > k.high)) {
        if (k.range == Range::Default) value = parseDecimal(k.readDefault);
        else value = value < k.low ? k.low : k.high;
    }
    if (k.kind == Kind::Signed32) {
        std::memcpy(field, &value, 4);
    } else if (k.kind == Kind::Unsigned16) {
        uint16_t low = static_cast<uint16_t>(value);
        std::memcpy(field, &low, 2);
    } else {
        *field = static_cast<uint8_t>(value);
    }
}

// The key's value text; a text field is taken up to its terminator and never
// past its width.
void keyValue(const KeySpec& k, const ClockSettings& s, char* out, size_t outSize) {
    const unsigned char* field = reinterpret_cast<const unsigned char*>(&s) + k.offset;
    switch (k.kind) {
    case Kind::Signed32: {
        int32_t value;
        std::memcpy(&value, field, 4);
        formatSigned(value, out, outSize);
        break;
    }
    case Kind::Unsigned16: {
        uint16_t value;
        std::memcpy(&value, field, 2);
        formatUnsigned(value, out, outSize);
        break;
    }
    case Kind::Unsigned8:
        formatUnsigned(*field, out, outSize);
        break;
    case Kind::Text:
        // As far as a read takes it back: a field without its terminator is
        // cut at a whole character within the field.
        copyWholeChars(out, outSize < k.fieldSize ? outSize : k.fieldSize, reinterpret_cast<const char*>(field),
                       k.fieldSize);
        break;
    }
}

void readAll(const IniView& v, ClockSettings& settings) {
    for (const KeySpec& k : Keys) readKey(v, k, settings);
}

// Writes the keys into a text in code page 932, or in UTF-8 with each value
// converted. There a line whose value code page 932 cannot hold gave the
// record the key's read default; while the field still holds just that, the
// line stays as the user wrote it. A value without an exact UTF-8 form (a
// byte that stands for no character) is not written either: the file keeps
// its line rather than a stand-in.
// A key past the 17 is written only once it leaves its default or the file
// names it, so that a clock that never uses it keeps its file as it was.
bool writeKeys(IniBuffer& text, IniText form, const ClockSettings& settings) {
    ClockSettings readDefaults;
    readAll(IniView{"", 0, IniText::Cp932}, readDefaults);
    char value[264], defaultValue[264], utf8[Utf8Buffer], unused[Utf8Buffer];
    for (size_t i = 0; i < SettingsKeyCount; ++i) {
        const KeySpec& k = Keys[i];
        keyValue(k, settings, value, sizeof value);
        keyValue(k, readDefaults, defaultValue, sizeof defaultValue);
        const IniView v{text.data, text.size, form};
        const bool atDefault = std::strcmp(value, defaultValue) == 0;
        if (i >= CoreSettingsKeyCount && atDefault && readValue(v, k, unused, sizeof unused) == Found::No) continue;
        if (form == IniText::Cp932) {
            if (!iniWrite(text, Section, k.name, value)) return false;
            continue;
        }
        if (atDefault && readValue(v, k, unused, sizeof unused) == Found::NotHeld) continue;
        if (!cp932ToUtf8(value, std::strlen(value), utf8, sizeof utf8)) continue;
        if (!iniWrite(text, Section, k.name, utf8, IniText::Utf8)) return false;
    }
    return true;
}

}  // namespace

const char* settingsKeyName(SettingsKey key) { return Keys[key].name; }

SettingsFieldPlace settingsFieldPlace(SettingsKey key) {
    const KeySpec& k = Keys[key];
    return SettingsFieldPlace{k.offset, k.fieldSize, k.kind == Kind::Text};
}

void setDefaultSettings(ClockSettings& s, bool layeredAvailable) {
    std::memset(&s, 0, sizeof s);
    s.x = 0;
    s.y = 0;
    s.backColor = 0;       // black
    s.strColor = 65535;    // yellow
    s.msgColor = 255;      // red
    s.top = 1;
    s.size = 2;
    s.mode = 1;
    s.signal = 0;
    s.transparent = layeredAvailable ? Alpha : Hatched;
    s.taskTray = 1;
    s.hide = 0;
    s.gdip = layeredAvailable ? 1 : 0;
    s.alpha = 160;
    s.quietFrom = QuietFromDefault;
    s.quietTo = QuietToDefault;
}

void readSettingsText(const char* text, size_t size, ClockSettings& settings) {
    const IniEncoding encoding = detectIniEncoding(text, size);
    if (encoding == IniEncoding::Cp932 || encoding == IniEncoding::Utf8) {
        readAll(IniView{text, size, encoding == IniEncoding::Utf8 ? IniText::Utf8 : IniText::Cp932}, settings);
        return;
    }
    Utf16Edit edit;
    if (!utf16ToEdit(text, size, edit)) {
        readAll(IniView{"", 0, IniText::Utf8}, settings);
        return;
    }
    readAll(IniView{edit.text.data, edit.text.size, IniText::Utf8}, settings);
    iniRelease(edit.text);
}

bool writeSettingsText(IniBuffer& text, const ClockSettings& settings) {
    const IniEncoding encoding = detectIniEncoding(text.data, text.size);
    if (encoding == IniEncoding::Cp932) return writeKeys(text, IniText::Cp932, settings);
    if (encoding == IniEncoding::Utf8) return writeKeys(text, IniText::Utf8, settings);
    Utf16Edit edit;
    if (!utf16ToEdit(text.data, text.size, edit)) return false;
    const bool ok = writeKeys(edit.text, IniText::Utf8, settings) && editToUtf16(edit, text);
    iniRelease(edit.text);
    return ok;
}

namespace {
// A file over the reader's limit is neither read nor written over: what it
// holds past the limit would be lost. The message names its size.
void noteTooLarge(FileBytes& file) {
    noteSaveFailure(SaveFailure{SaveCause::TooLarge, file.fileSize});
    releaseFileBytes(file);
}
}  // namespace

LoadStatus readSettingsFile(const PathChar* iniPath, ClockSettings& settings, bool layeredAvailable, int attempts) {
    setDefaultSettings(settings, layeredAvailable);
    if (!hasPath(iniPath)) return LoadStatus::NoPath;
    removeLeftoverTemporary(iniPath);
    FileBytes file;
    FileStatus status = readFileWithRetry(iniPath, SettingsFileLimit, file, attempts);
    if (status == FileStatus::Missing) return LoadStatus::Missing;
    if (status == FileStatus::Unreadable) return LoadStatus::Unreadable;
    if (file.longer) {
        noteTooLarge(file);
        return LoadStatus::Unreadable;
    }
    readSettingsText(file.data, file.size, settings);
    releaseFileBytes(file);
    return LoadStatus::Loaded;
}

LoadStatus loadSettings(const PathChar* iniPath, ClockSettings& settings, bool layeredAvailable, int attempts) {
    const LoadStatus status = readSettingsFile(iniPath, settings, layeredAvailable, attempts);
    if (status != LoadStatus::Missing) return status;
    saveSettings(iniPath, settings);
    return LoadStatus::Created;
}

bool saveSettings(const PathChar* iniPath, const ClockSettings& settings, int attempts) {
    if (!hasPath(iniPath)) return false;
    // The other sections and keys of the file are kept, so the file is read
    // first; one that cannot be read is not replaced.
    FileBytes file;
    FileStatus status = readFileWithRetry(iniPath, SettingsFileLimit, file, attempts);
    if (status == FileStatus::Unreadable) return false;
    if (status == FileStatus::Ok && file.longer) {
        noteTooLarge(file);
        return false;
    }
    IniBuffer text;
    bool ok = iniAssign(text, file.data, file.size);
    releaseFileBytes(file);
    ok = ok && writeSettingsText(text, settings);
    ok = ok && replaceFileBytes(iniPath, text.data, text.size);
    iniRelease(text);
    return ok;
}
