// The alarm file: its exact bytes, short, long and missing files, texts
// without terminators, and files that cannot be read or written.
#include "store/alarms.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "store/host_files.h"

namespace {

using storetest::readAll;
using storetest::TempFolder;
using storetest::writeAll;

// A table whose every entry differs from its neighbours and from zero.
AlarmTable patterned(int seed) {
    AlarmTable t;
    // Zeroing the whole struct first also fixes the text bytes after each terminator and any
    // padding, so two tables made from one seed compare equal under memcmp.
    std::memset(&t, 0, sizeof t);
    for (int i = 0; i < AlarmCount; ++i) {
        AlarmEntry& e = t.entries[i];
        e.enabled = seed + i;
        // The remainders keep the numbers in range while neighbours still differ: seed 3, entry 41
        // gives weekday 44 % 8 = 4, hour 50 % 24 = 2 and minute 62 % 60 = 2.
        e.weekday = static_cast<uint16_t>((seed + i) % 8);
        e.hour = static_cast<uint16_t>((seed * 3 + i) % 24);
        e.minute = static_cast<uint16_t>((seed * 7 + i) % 60);
        std::snprintf(e.soundFile, sizeof e.soundFile, "C:\\snd%d\\%d.wav", seed, i);
        std::snprintf(e.message, sizeof e.message, "msg %d/%d", seed, i);
    }
    return t;
}

std::string fileBytes(const AlarmTable& t) {
    // One static buffer serves each call; the returned string is a copy, so an earlier result
    // survives the next call. Its length comes from the array size, so zero bytes inside the
    // record do not end it.
    static unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(t, bytes);
    return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// Texts are compared only up to their terminators, so leftover bytes behind them do not count. The
// index is printed on failure to tell which entry differed.
void expectSameEntry(const AlarmEntry& a, const AlarmEntry& b, int index) {
    EXPECT_EQ(a.enabled, b.enabled) << index;
    EXPECT_EQ(a.weekday, b.weekday) << index;
    EXPECT_EQ(a.hour, b.hour) << index;
    EXPECT_EQ(a.minute, b.minute) << index;
    EXPECT_STREQ(a.soundFile, b.soundFile) << index;
    EXPECT_STREQ(a.message, b.message) << index;
}

// A record is 4 + 3 * 2 + 260 + 64 = 334 bytes, so entry 5 starts at 5 * 334 = 1670, its path at
// 1680, its message at 1940, and entry 6 at 2004.
TEST(AlarmFile, EntryFiveAtItsOffset) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable t;
    clearAlarmTable(t);
    AlarmEntry& e = t.entries[5];
    e.enabled = 1;
    e.weekday = 7;
    e.hour = 7;
    e.minute = 30;
    // The two-byte character 95 5C ends in the same byte as a backslash; the path must reach the
    // file byte for byte.
    std::strcpy(e.soundFile, "C:\\\x95\x5C\\wake.mid");
    std::strcpy(e.message, "\x8B\x4E\x82\xAB\x82\xE9");
    ASSERT_TRUE(saveAlarmTable(path.c_str(), t));
    std::string file = readAll(path);
    ASSERT_EQ(file.size(), 14028u);
    const unsigned char head[] = {1, 0, 0, 0, 7, 0, 7, 0, 0x1E, 0};
    EXPECT_EQ(file.substr(1670, 10), std::string(reinterpret_cast<const char*>(head), 10));
    std::string path260 = e.soundFile, message64 = e.message;
    // The rest of each text field must be zeros up to its full width, not just one terminator.
    EXPECT_EQ(file.substr(1680, 260), path260 + std::string(260 - path260.size(), '\0'));
    EXPECT_EQ(file.substr(1940, 64), message64 + std::string(64 - message64.size(), '\0'));
    // Everything else is the cleared table: zeros.
    EXPECT_EQ(file.substr(0, 1670), std::string(1670, '\0'));
    EXPECT_EQ(file.substr(2004), std::string(14028 - 2004, '\0'));
}

TEST(AlarmFile, RoundTripsEveryFieldLittleEndian) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable t = patterned(3);
    // A negative number and a weekday far outside 0 to 7 show that saving and loading pass numbers
    // through without clamping them.
    t.entries[41].enabled = -2;
    t.entries[41].weekday = 0xABCD;
    ASSERT_TRUE(saveAlarmTable(path.c_str(), t));
    std::string file = readAll(path);
    const unsigned char last[] = {0xFE, 0xFF, 0xFF, 0xFF, 0xCD, 0xAB};
    // Entry 41 is the last record, at 41 * 334 = 13694. -2 is stored as FE FF FF FF and 0xABCD as
    // CD AB, low byte first.
    EXPECT_EQ(file.substr(41 * 334, 6), std::string(reinterpret_cast<const char*>(last), 6));
    // The target starts with another seed's values, so a field the load skipped would keep a wrong
    // value and be noticed.
    AlarmTable back = patterned(9);
    ASSERT_EQ(loadAlarmTable(path.c_str(), back), LoadStatus::Loaded);
    for (int i = 0; i < AlarmCount; ++i) expectSameEntry(back.entries[i], t.entries[i], i);
}

TEST(AlarmFile, MissingFileGivesAClearedTableWrittenOut) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable t = patterned(1);
    EXPECT_EQ(loadAlarmTable(path.c_str(), t), LoadStatus::Created);
    AlarmTable cleared;
    std::memset(&cleared, 0, sizeof cleared);
    for (int i = 0; i < AlarmCount; ++i) expectSameEntry(t.entries[i], cleared.entries[i], i);
    EXPECT_EQ(readAll(path), std::string(14028, '\0'));
}

// A read again while the clock runs makes no file: the save that asked for
// it writes the clock's own table there.
TEST(AlarmFile, AReadAgainTellsAMissingFileAndMakesNone) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable t = patterned(1);
    // Unlike loadAlarmTable, which clears the table and writes a file here, readAlarmFile leaves
    // both the caller's table and the folder as they were.
    EXPECT_EQ(readAlarmFile(path.c_str(), t), LoadStatus::Missing);
    EXPECT_FALSE(storetest::exists(path));
    const AlarmTable want = patterned(1);
    for (int i = 0; i < AlarmCount; ++i) expectSameEntry(t.entries[i], want.entries[i], i);
}

TEST(AlarmFile, ShortFileFillsWhatItCovers) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable fresh = patterned(2);
    // Only 63 bytes are set, so the zero that patterned left in the last byte still ends the text.
    std::memset(fresh.entries[2].message, 'M', 63);
    // 1000 = 2 * 334 + 332: two whole records, then a third that stops two bytes before its end.
    writeAll(path, fileBytes(fresh).substr(0, 1000));
    AlarmTable t = patterned(5);
    ASSERT_EQ(loadAlarmTable(path.c_str(), t), LoadStatus::Loaded);
    expectSameEntry(t.entries[0], fresh.entries[0], 0);
    expectSameEntry(t.entries[1], fresh.entries[1], 1);
    // Entry 2: 332 of its 334 bytes, so 62 bytes of its message; the two
    // message bytes not covered are those of before (zeros after "msg 5/2").
    EXPECT_EQ(t.entries[2].enabled, fresh.entries[2].enabled);
    EXPECT_EQ(t.entries[2].minute, fresh.entries[2].minute);
    EXPECT_STREQ(t.entries[2].soundFile, fresh.entries[2].soundFile);
    EXPECT_EQ(std::string(t.entries[2].message), std::string(62, 'M'));
    AlarmTable old = patterned(5);
    for (int i = 3; i < AlarmCount; ++i) expectSameEntry(t.entries[i], old.entries[i], i);
}

// Four of the five bytes fill enabled; the fifth, EE, replaces only the low byte of weekday, so
// 0x5566 becomes 0x55EE.
TEST(AlarmFile, PartialNumberKeepsItsHighBytes) {
    AlarmTable t;
    clearAlarmTable(t);
    t.entries[0].enabled = 0x11223344;
    t.entries[0].weekday = 0x5566;
    const unsigned char bytes[] = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE};
    readAlarmBytes(bytes, sizeof bytes, t);
    EXPECT_EQ(static_cast<uint32_t>(t.entries[0].enabled), 0xDDCCBBAAu);
    EXPECT_EQ(t.entries[0].weekday, 0x55EE);
}

TEST(AlarmFile, LongFileIsCutToTheTable) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    AlarmTable fresh = patterned(4);
    // The surplus is FF rather than zero, so any of it that leaked into the table or the saved
    // file would show.
    writeAll(path, fileBytes(fresh) + std::string(20000 - 14028, '\xFF'));
    AlarmTable t = patterned(6);
    ASSERT_EQ(loadAlarmTable(path.c_str(), t), LoadStatus::Loaded);
    for (int i = 0; i < AlarmCount; ++i) expectSameEntry(t.entries[i], fresh.entries[i], i);
    ASSERT_TRUE(saveAlarmTable(path.c_str(), t));
    // Saving writes just the 14028 bytes of the table, so the surplus tail is gone from the file.
    EXPECT_EQ(readAll(path), fileBytes(fresh));
}

TEST(AlarmFile, TextsWithoutTerminatorsAreCutInsideTheirFields) {
    std::string file = fileBytes(patterned(7));
    // Entry 0: 260 bytes of path and 64 of message, none of them zero.
    file.replace(10, 260, std::string(260, 'A'));
    file.replace(270, 64, std::string(64, 'B'));
    // Entry 1: "あ" (82 A0) 32 times fills the message; the last whole
    // character that leaves room for a terminator is the 31st.
    std::string hiragana;
    for (int i = 0; i < 32; ++i) hiragana += "\x82\xA0";
    // The message field starts 270 bytes into its record (10 of numbers, 260 of path), here in the
    // record at 334.
    file.replace(334 + 270, 64, hiragana);
    // Entry 2: 63 letters and a lead byte in the last place.
    file.replace(668 + 270, 64, std::string(63, 'c') + "\x82");
    AlarmTable t = patterned(8);
    readAlarmBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size(), t);
    EXPECT_EQ(std::string(t.entries[0].soundFile), std::string(259, 'A'));
    EXPECT_EQ(std::string(t.entries[0].message), std::string(63, 'B'));
    // A plain cut at 63 bytes would leave a lone lead byte 82 at the end; the cut falls back to 62
    // bytes, 31 whole characters.
    EXPECT_EQ(std::string(t.entries[1].message), hiragana.substr(0, 62));
    EXPECT_EQ(std::string(t.entries[2].message), std::string(63, 'c'));
    // Saved again, each text has its terminator inside its field.
    std::string again = fileBytes(t);
    EXPECT_EQ(again[10 + 259], '\0');
    EXPECT_EQ(again[270 + 63], '\0');
}

TEST(AlarmFile, UnterminatedTextInMemoryIsWrittenCut) {
    AlarmTable t;
    clearAlarmTable(t);
    // All 64 bytes are filled, leaving no terminator in the field; the writer has to stop at 63
    // and put the zero in itself.
    std::memset(t.entries[0].message, 'Z', sizeof t.entries[0].message);
    std::string file = fileBytes(t);
    EXPECT_EQ(file.substr(270, 64), std::string(63, 'Z') + '\0');
    EXPECT_EQ(file[334], '\0');  // the next record is untouched
}

TEST(AlarmFile, UnreadableFileLeavesTheTable) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    // A folder under the file's name exists but cannot be read as a file, which sets this case
    // apart from a missing one.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    AlarmTable t = patterned(3);
    EXPECT_EQ(loadAlarmTable(path.c_str(), t), LoadStatus::Unreadable);
    AlarmTable same = patterned(3);
    // Comparing raw memory covers the bytes behind the terminators too, so even a partial
    // overwrite would be caught.
    EXPECT_EQ(std::memcmp(&t, &same, sizeof t), 0);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(AlarmFile, FailedSaveLeavesTheOldFile) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    std::string old = fileBytes(patterned(1));
    writeAll(path, old);
    // A folder occupying the temporary file's name makes the save fail before it gets to replace
    // the old file.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0700), 0);
    EXPECT_FALSE(saveAlarmTable(path.c_str(), patterned(2)));
    EXPECT_EQ(readAll(path), old);
    // The folder "gone" was never created, so there is nowhere to write, and the save must report
    // that by returning false.
    EXPECT_FALSE(saveAlarmTable(dir.file("gone/alarm.dat").c_str(), patterned(2)));
}

}  // namespace
