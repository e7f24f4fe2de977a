// The recovery text a close that could not ask leaves for the next start:
// every field kind read back as it was kept, paths that code page 932 cannot
// hold, the longest text, and damaged texts refused whole without reading
// past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "store/recovery.h"

namespace {

const char16_t OwnerPath[] = u"C:\\Clock\\mirvane.ini";
// Counts 16-bit units without the terminator: the array has 21 units, so the length is 20. The
// writer takes path and length separately.
const size_t OwnerLength = sizeof OwnerPath / sizeof OwnerPath[0] - 1;

// A text of `length` bytes from `pattern`, repeated, with its terminator.
void fillText(char* field, size_t size, size_t length, const char* pattern) {
    std::memset(field, 0x55, size);  // bytes past the terminator mean nothing
    const size_t n = std::strlen(pattern);
    // The pattern must not be empty, because n divides here, and length may be at most size - 1,
    // or the terminator below would land outside the field. A pattern may be cut in the middle of
    // a character; the tests use that on purpose.
    for (size_t i = 0; i < length; ++i) field[i] = pattern[i % n];
    field[length] = '\0';
}

// Bytes that a text may hold and that the format must carry: double-byte
// characters (one with the trail byte 0x5C), half-width katakana, '%', '=',
// control bytes, DEL, bytes that are no character, and a lead byte before a
// byte that cannot follow it.
const char Awkward[] = "\x95\x5C\x82\xA0\xB1%=\x01\r\n\t\x7F\x80\xFD\xFF\x81 a";

ClockSettings keptValues() {
    ClockSettings s;
    // The fields not set below (taskTray, hide and gdip) keep these bytes as their values, so they
    // too are tested with something other than 0.
    std::memset(&s, 0x33, sizeof s);
    // Written as a difference because 2147483648 does not fit an int; together with y this covers
    // both ends of the signed 32-bit range.
    s.x = -2147483647 - 1;
    s.y = 2147483647;
    s.backColor = 0xFFFFFFFFu;  // a 32-bit field written signed
    s.strColor = 0x00ABCDEFu;
    s.msgColor = 0;
    s.top = -1;
    s.size = 3;
    s.mode = 65535;
    s.signal = 0;
    s.transparent = 2;
    s.alpha = 255;
    s.repeat = 60;
    s.quiet = 1;
    s.quietFrom = 23;
    s.quietTo = 0;
    s.quietFull = 1;
    fillText(s.signalFile, sizeof s.signalFile, sizeof s.signalFile - 1, Awkward);
    // An empty text: its terminator comes first, with 0x55 bytes right behind it that must not be
    // taken for content.
    fillText(s.ezaFile, sizeof s.ezaFile, 0, Awkward);
    // The 63 bytes are 15 rounds of the four-byte pattern and three bytes more, so the text ends
    // on the lead byte 0x92 with no trail byte after it.
    fillText(s.ezaMsg, sizeof s.ezaMsg, sizeof s.ezaMsg - 1, "\x82\xA8\x92\x83");  // お茶, whole
    return s;
}

// Whether the kept field of `key` holds the same value in both (texts up to
// their terminator).
bool sameValue(const ClockSettings& a, const ClockSettings& b, SettingsKey key) {
    const SettingsFieldPlace f = settingsFieldPlace(key);
    const char* x = reinterpret_cast<const char*>(&a) + f.offset;
    const char* y = reinterpret_cast<const char*>(&b) + f.offset;
    // The width of the field bounds the comparison of a text, and bytes behind the terminator,
    // which fillText sets to 0x55, do not take part.
    return f.text ? std::strncmp(x, y, f.size) == 0 : std::memcmp(x, y, f.size) == 0;
}

std::string settingsText(const SettingsChanges& kept, const char16_t* path = OwnerPath, size_t length = OwnerLength) {
    // The buffer is shared by all calls, so the text is copied into a string before the next call
    // can overwrite it. When the writer gives no text it returns 0, which the tests see as an
    // empty string.
    static char out[RecoveryTextRoom];
    const size_t n = writeSettingsRecovery(path, length, kept, out, sizeof out);
    return std::string(out, n);
}

std::string alarmsText(const AlarmChanges& kept) {
    static char out[RecoveryTextRoom];
    return std::string(out, writeAlarmsRecovery(OwnerPath, OwnerLength, kept, out, sizeof out));
}

// Read from a buffer of exactly the text's size, so that a read past its
// end is seen by the address sanitizer.
bool readsSettings(const std::string& text, RecoveryOwner& owner, SettingsChanges& kept) {
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    // An empty text is handed over as a null pointer with length 0, so the reader must check the
    // length before it touches the pointer.
    return readSettingsRecovery(text.empty() ? nullptr : exact.get(), text.size(), owner, kept);
}

bool readsAlarms(const std::string& text, RecoveryOwner& owner, AlarmChanges& kept) {
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.data(), text.size());
    return readAlarmsRecovery(text.empty() ? nullptr : exact.get(), text.size(), owner, kept);
}

// Built from the stored length, not by looking for a terminator, so a wrong length shows up as a
// different path.
std::u16string ownerOf(const RecoveryOwner& owner) { return std::u16string(owner.path, owner.length); }

TEST(RecoveryText, EverySettingReadsBackAsItWasKept) {
    SettingsChanges kept{};
    keepSettings(kept, keptValues(), AllSettingsFields);
    const std::string text = settingsText(kept);
    ASSERT_FALSE(text.empty());
    static SettingsChanges back;
    RecoveryOwner owner;
    ASSERT_TRUE(readsSettings(text, owner, back)) << text;
    EXPECT_EQ(ownerOf(owner), std::u16string(OwnerPath));
    EXPECT_EQ(back.fields, AllSettingsFields);
    // Field by field through sameValue, because a comparison of the whole records would also take
    // in padding and the bytes behind each text's terminator.
    for (int k = 0; k < SettingsKeyCount; ++k)
        EXPECT_TRUE(sameValue(back.values, kept.values, static_cast<SettingsKey>(k)))
            << settingsKeyName(static_cast<SettingsKey>(k));
}

TEST(RecoveryText, OnlyTheKeptSettingsAreNamed) {
    SettingsChanges kept{};
    // One number, one number that is 0 and one text: enough to show that the mask decides what is
    // written, and not the value.
    keepSettings(kept, keptValues(), fieldOf(KeySize) | fieldOf(KeyQuietTo) | fieldOf(KeyEzaMsg));
    const std::string text = settingsText(kept);
    // The file says what it holds in the clock's own terms.
    EXPECT_NE(text.find("\r\nSIZE=3\r\n"), std::string::npos) << text;
    // A kept 0 has its line like any other value. Leaving it out would make the next start miss
    // the change.
    EXPECT_NE(text.find("\r\nQUIETTO=0\r\n"), std::string::npos) << text;
    // The record does hold an alpha of 255, but its bit is not in the mask, so neither its key nor
    // its value may appear.
    EXPECT_EQ(text.find("ALPHA="), std::string::npos) << text;
    static SettingsChanges back;
    RecoveryOwner owner;
    ASSERT_TRUE(readsSettings(text, owner, back));
    EXPECT_EQ(back.fields, kept.fields);
    EXPECT_TRUE(sameValue(back.values, kept.values, KeyEzaMsg));
}

TEST(RecoveryText, EveryAlarmFieldReadsBackByRowAndField) {
    static AlarmChanges kept, back;
    forgetChanges(kept);
    AlarmTable table;
    std::memset(&table, 0x44, sizeof table);
    for (int r = 0; r < AlarmCount; ++r) {
        AlarmEntry& e = table.entries[r];
        // Runs through -1, 0 and 1 from row to row, so the sign of this field is carried as well.
        e.enabled = r % 3 - 1;
        e.weekday = static_cast<uint16_t>(r % 8);
        e.hour = static_cast<uint16_t>(r == 41 ? 65535 : r % 24);
        e.minute = static_cast<uint16_t>(r);
        // Row 0 has the longest text and row r the first r bytes of Awkward. Row 1 therefore ends
        // on the lone lead byte 0x95, and the 18-byte pattern is cut at every one of its places by
        // row 18.
        fillText(e.soundFile, sizeof e.soundFile, r == 0 ? sizeof e.soundFile - 1 : r, Awkward);
        // Row 1 has the full 63 bytes; rows 0, 20 and 40 have an empty message, and odd lengths
        // end on half a character.
        fillText(e.message, sizeof e.message, r == 1 ? sizeof e.message - 1 : r % 20, "\x83\x5C\x82\xA9");
    }
    keepWholeTable(kept, table);
    // Has to come after keepWholeTable, which marks every field of every row and would undo these
    // two masks.
    kept.fields[7] = RowMessage | RowHour;  // one row with some of its fields
    kept.fields[8] = 0;                     // and one with none
    RecoveryOwner owner;
    ASSERT_TRUE(readsAlarms(alarmsText(kept), owner, back));
    EXPECT_EQ(ownerOf(owner), std::u16string(OwnerPath));
    for (int r = 0; r < AlarmCount; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(back.fields[r], kept.fields[r]);
        const AlarmEntry &a = back.values.entries[r], &b = kept.values.entries[r];
        // Only marked fields are compared. What the reader leaves in an unmarked field carries no
        // meaning, so each check depends on the mask.
        if (kept.fields[r] & RowEnabled) { EXPECT_EQ(a.enabled, b.enabled); }
        if (kept.fields[r] & RowWeekday) { EXPECT_EQ(a.weekday, b.weekday); }
        if (kept.fields[r] & RowHour) { EXPECT_EQ(a.hour, b.hour); }
        if (kept.fields[r] & RowMinute) { EXPECT_EQ(a.minute, b.minute); }
        if (kept.fields[r] & RowSoundFile) { EXPECT_STREQ(a.soundFile, b.soundFile); }
        if (kept.fields[r] & RowMessage) { EXPECT_STREQ(a.message, b.message); }
    }
}

TEST(RecoveryText, APathCodePage932CannotHoldKeepsEveryUnit) {
    // é, 简 (no code in 932), a surrogate pair, '%' and a lone surrogate.
    const char16_t path[] = u"D:\\Jos\u00E9\\\u7B80\\\U0001F600\\100%\\\xD800x\\alarm.dat";
    const size_t length = sizeof path / sizeof path[0] - 1;
    SettingsChanges kept{};
    keepSettings(kept, keptValues(), fieldOf(KeyX));
    const std::string text = settingsText(kept, path, length);
    // ASCII units stand as they are and é becomes %u00E9, so the path stays readable in the file.
    EXPECT_NE(text.find("FILE=D:\\Jos%u00E9\\"), std::string::npos) << text;
    static SettingsChanges back;
    RecoveryOwner owner;
    ASSERT_TRUE(readsSettings(text, owner, back));
    // Compared unit by unit over the full length; the lone surrogate and the literal '%' must come
    // back unchanged too.
    EXPECT_EQ(ownerOf(owner), std::u16string(path, length));
}

TEST(RecoveryText, TheLongestTextFitsItsRoomAndAShorterRoomGivesNone) {
    // Every row field changed, every text at its full length of bytes that
    // each take an escape, a path of non-ASCII units at its full length.
    static AlarmChanges kept;
    AlarmTable table;
    for (AlarmEntry& e : table.entries) {
        e.enabled = -2147483647 - 1;
        e.weekday = e.hour = e.minute = 65535;
        // A byte that is escaped takes three characters, such as %01, so the 259 bytes of a sound
        // file grow to 777 and the 63 of a message to 189. Over 42 rows the texts alone need 40572
        // bytes.
        fillText(e.soundFile, sizeof e.soundFile, sizeof e.soundFile - 1, "\x01");
        fillText(e.message, sizeof e.message, sizeof e.message - 1, "\x01");
    }
    keepWholeTable(kept, table);
    // The longest path that is accepted: one unit less than the room, each unit written as the six
    // characters of %u00E9.
    std::u16string path(RecoveryPathRoom - 1, u'\u00E9');
    static char out[RecoveryTextRoom];
    const size_t n = writeAlarmsRecovery(path.data(), path.size(), kept, out, sizeof out);
    ASSERT_NE(n, 0u) << "fits";
    // One byte too little must give no text at all instead of a shortened one. The read below
    // takes its n bytes from the same buffer, so the refused call must not spoil them.
    EXPECT_EQ(writeAlarmsRecovery(path.data(), path.size(), kept, out, n - 1), 0u) << "cut short: none";
    static AlarmChanges back;
    RecoveryOwner owner;
    EXPECT_TRUE(readsAlarms(std::string(out, n), owner, back));
    EXPECT_EQ(ownerOf(owner), path);
}

TEST(RecoveryText, NoTextForAPathThatIsEmptyOrTooLong) {
    SettingsChanges kept{};
    keepSettings(kept, keptValues(), fieldOf(KeyX));
    // One unit longer than the longest path that the test above writes, so the two together pin
    // the limit.
    const std::u16string tooLong(RecoveryPathRoom, u'a');
    EXPECT_EQ(settingsText(kept, OwnerPath, 0), "");
    EXPECT_EQ(settingsText(kept, tooLong.data(), tooLong.size()), "");
}

// Each damage of a well-formed text, by what it replaces.
struct Damage {
    const char* what;
    std::string from, to;
};

std::string damaged(std::string text, const Damage& d) {
    // Only the first occurrence is replaced, so each `from` has to be chosen to hit the intended
    // line: "SETTINGS" meets the header, "tea" the value of the message.
    const size_t at = text.find(d.from);
    // Without this a misspelt `from` would go unnoticed: the empty string returned for it is
    // refused as well, and the case would seem to pass.
    EXPECT_NE(at, std::string::npos) << d.what;
    return at == std::string::npos ? std::string() : text.replace(at, d.from.size(), d.to);
}

TEST(RecoveryText, DamagedSettingsTextsAreRefusedWhole) {
    const std::string good = "MIRVANE RECOVERY SETTINGS\r\nFILE=C:\\Clock\\mirvane.ini\r\nSIZE=3\r\nMODE=1\r\n"
                             "ALPHA=200\r\nEZAMSG=tea\r\nX=-5\r\nEND\r\n";
    static SettingsChanges back;
    RecoveryOwner owner;
    // Every refusal below means something only if the undamaged text is accepted; otherwise each
    // could fail for a reason of its own.
    ASSERT_TRUE(readsSettings(good, owner, back)) << "the text the damages start from";
    const Damage damages[] = {
        {"another kind", "SETTINGS", "ALARMS"},
        {"no header", "MIRVANE RECOVERY SETTINGS\r\n", ""},
        {"no path", "FILE=C:\\Clock\\mirvane.ini", "FILE="},
        {"no FILE line", "FILE=", "PATH="},
        {"a bad unit escape", "Clock", "Cl%u00Gk"},
        {"a unit escape cut short", "mirvane.ini", "%u00E"},
        {"a terminator in the path", "Clock", "Cl%u0000ock"},
        {"a control byte in the path", "Clock", "Cl\x01ock"},
        {"an unknown key", "MODE=1", "MOOD=1"},
        {"a key in another case", "MODE=1", "mode=1"},
        {"a key named twice", "ALPHA=200", "SIZE=2"},
        {"no equals sign", "MODE=1", "MODE 1"},
        {"a number too large for its 16 bits", "MODE=1", "MODE=65536"},
        {"a number too large for its 8 bits", "ALPHA=200", "ALPHA=256"},
        {"a number too large for 32 bits", "X=-5", "X=2147483648"},
        {"a number too small for 32 bits", "X=-5", "X=-2147483649"},
        {"a sign on a narrow field", "MODE=1", "MODE=-1"},
        {"no digits", "SIZE=3", "SIZE="},
        {"a sign alone", "X=-5", "X=-"},
        {"a stray byte after the digits", "SIZE=3", "SIZE=3 "},
        {"a plus sign", "SIZE=3", "SIZE=+3"},
        {"a text longer than its field holds", "EZAMSG=tea", "EZAMSG=" + std::string(64, 'm')},
        {"a bad text escape", "tea", "t%G1a"},
        {"a text escape cut short", "EZAMSG=tea", "EZAMSG=tea%4"},
        {"a terminator in a text", "tea", "t%00ea"},
        {"a control byte in a text", "tea", "t\x01" "ea"},
        {"no END line", "END\r\n", ""},
        {"END without its line end", "END\r\n", "END"},
        {"bytes after END", "END\r\n", "END\r\nX=1\r\n"},
    };
    for (const Damage& d : damages) EXPECT_FALSE(readsSettings(damaged(good, d), owner, back)) << d.what;
    // The longest text a field holds, and the longest numbers, still read.
    std::string full = good;
    // 63 bytes are the most the message field takes beside its terminator. The table above has 64
    // refused, and here the limit itself is accepted; X does the same with -2147483648 against
    // -2147483649.
    full.replace(full.find("tea"), 3, std::string(63, 'm'));
    full.replace(full.find("X=-5"), 4, "X=-2147483648");
    EXPECT_TRUE(readsSettings(full, owner, back));
    EXPECT_EQ(back.values.x, -2147483647 - 1);
    EXPECT_EQ(std::strlen(back.values.ezaMsg), 63u);
}

TEST(RecoveryText, DamagedAlarmTextsAreRefusedWhole) {
    // The rows stand out of order, 42 before 9, so the reader may not count on ascending rows.
    const std::string good = "MIRVANE RECOVERY ALARMS\r\nFILE=C:\\Clock\\alarm.dat\r\nROW1.HOUR=7\r\n"
                             "ROW42.MESSAGE=tea\r\nROW9.ENABLED=1\r\nEND\r\n";
    static AlarmChanges back;
    RecoveryOwner owner;
    ASSERT_TRUE(readsAlarms(good, owner, back));
    // The text counts rows from 1 and the table from 0: ROW1 lands in entry 0 and ROW42 in entry
    // 41. That is why ROW0 and ROW43 are refused below.
    EXPECT_EQ(back.fields[0], RowHour);
    EXPECT_EQ(back.values.entries[0].hour, 7);
    EXPECT_STREQ(back.values.entries[41].message, "tea");
    const Damage damages[] = {
        {"another kind", "ALARMS", "SETTINGS"},
        {"row 0", "ROW1.", "ROW0."},
        {"row 43", "ROW42.", "ROW43."},
        {"a row with a leading zero", "ROW9.", "ROW09."},
        {"a row of three digits", "ROW1.", "ROW100."},
        {"no row", "ROW1.", "ROW."},
        {"no dot", "ROW1.", "ROW1"},
        {"an unknown field", "HOUR", "HOURS"},
        {"a settings key", "ROW1.HOUR=7", "SIZE=3"},
        {"a field named twice", "ROW9.ENABLED", "ROW1.HOUR"},
        {"a text longer than its field holds", "tea", std::string(64, 'm')},
        {"a number too large for its 16 bits", "HOUR=7", "HOUR=65536"},
        {"no END line", "END\r\n", ""},
    };
    for (const Damage& d : damages) EXPECT_FALSE(readsAlarms(damaged(good, d), owner, back)) << d.what;
}

TEST(RecoveryText, EveryCutOfAWholeTextAndGarbageAreRefused) {
    SettingsChanges kept{};
    keepSettings(kept, keptValues(), AllSettingsFields);
    const std::string text = settingsText(kept);
    static SettingsChanges back;
    RecoveryOwner owner;
    // Takes every beginning of the text, from none to all but the last byte. The longest one lacks
    // only the line feed after END, which shows that the END line must be complete to count.
    for (size_t n = 0; n < text.size(); ++n) EXPECT_FALSE(readsSettings(text.substr(0, n), owner, back)) << n;
    std::string garbage(4096, '\0');
    // A fixed formula instead of random bytes, so that a failure comes back in the same way on
    // each run.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919u) >> 3);
    EXPECT_FALSE(readsSettings(garbage, owner, back));
    EXPECT_FALSE(readsSettings(std::string(100, '\n'), owner, back));
    static AlarmChanges alarms;
    EXPECT_FALSE(readsAlarms(garbage, owner, alarms));
    EXPECT_FALSE(readsAlarms("", owner, alarms));
}

TEST(RecoveryText, EachPathHasItsOwnFileName) {
    char16_t ini[RecoveryNameRoom], alarms[RecoveryNameRoom], again[RecoveryNameRoom], other[RecoveryNameRoom];
    // The first and third paths differ only in the drive, the first and second only in the file
    // name, so the recovery name must depend on the whole path.
    const std::u16string a = u"C:\\CLOCK\\MIRVANE.INI", b = u"C:\\CLOCK\\ALARM.DAT", c = u"D:\\CLOCK\\MIRVANE.INI";
    recoveryFileName(a.data(), a.size(), ini);
    recoveryFileName(b.data(), b.size(), alarms);
    recoveryFileName(a.data(), a.size(), again);
    recoveryFileName(c.data(), c.size(), other);
    const std::u16string name(ini);
    EXPECT_EQ(name.size(), RecoveryNameRoom - 1);
    EXPECT_EQ(name.substr(0, 9), u"recovery-");
    EXPECT_EQ(name.substr(name.size() - 4), u".txt");
    // The name must come out the same each time, or the next start would look for the recovery
    // text under another name than the one it was left under.
    EXPECT_EQ(name, std::u16string(again));
    EXPECT_NE(name, std::u16string(alarms));
    EXPECT_NE(name, std::u16string(other));
}

}  // namespace
