// The name of the temporary file beside the one being replaced, and loads
// and saves without a path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "store/alarms.h"
#include "store/file_io.h"
#include "store/guarded_save.h"
#include "store/host_files.h"
#include "store/settings.h"

namespace {

TEST(TemporaryPath, BesideTheFileAndNeverTooLong) {
    char out[32];
    ASSERT_TRUE(temporaryPathFor("C:\\a\\mirvane.ini", out, sizeof out));
    EXPECT_STREQ(out, "C:\\a\\mirvane.ini.tmp");
    // Too long with ".tmp": a short name in the same folder. The folder
    // "表" ends in the byte 0x5C, which is no separator.
    ASSERT_TRUE(temporaryPathFor("C:\\dir\\\x95\x5C\\mirvane.ini", out, 22));
    EXPECT_STREQ(out, "C:\\dir\\\x95\x5C\\~mv.tmp");
    ASSERT_TRUE(temporaryPathFor("C:\\\x95\x5C" "alarm.dat", out, 14));
    EXPECT_STREQ(out, "C:\\~mv.tmp");
    EXPECT_FALSE(temporaryPathFor("C:\\a\\b.d", out, 9));
    EXPECT_FALSE(temporaryPathFor("", out, sizeof out)) << "no \".tmp\" in the current folder";
}

TEST(TemporaryPath, WidePathsTooAndTheirUnitsCount) {
    // The clock's own paths are UTF-16 on Windows; a folder code page 932
    // cannot name, and one whose code page 932 form ends in 0x5C, are plain
    // units there.
    struct Case {
        const wchar_t* path;
        size_t room;
        const wchar_t* temporary;  // null: refused
    } cases[] = {
        {L"C:\\José 简体\\mirvane.ini", 32, L"C:\\José 简体\\mirvane.ini.tmp"},
        {L"C:\\José 简体\\mirvane.ini", 27, L"C:\\José 简体\\mirvane.ini.tmp"},  // exactly, terminator included
        {L"C:\\José 简体\\mirvane.ini", 26, L"C:\\José 简体\\~mv.tmp"},
        {L"C:\\表\\alarm.dat", 13, L"C:\\表\\~mv.tmp"},
        {L"C:/a/alarm.dat", 13, L"C:/a/~mv.tmp"},
        {L"C:/a/alarm.dat", 12, nullptr},
        {L"C:alarm.dat", 10, L"C:~mv.tmp"},
        {L"C:\\a\\b.d", 9, nullptr},
        {L"", 32, nullptr},
    };
    for (const Case& c : cases) {
        wchar_t out[40];
        for (wchar_t& u : out) u = L'x';
        ASSERT_LE(c.room, sizeof out / sizeof out[0]);
        const bool made = temporaryPathFor(c.path, out, c.room);
        EXPECT_EQ(made, c.temporary != nullptr) << c.path;
        if (made && c.temporary) EXPECT_EQ(std::wstring(out), c.temporary) << c.path;
    }
}

// A save cut off between writing its temporary file and putting it in place
// leaves that file behind; the next read of the file removes it, whether the
// file itself is there (old bytes, read as usual) or not (made anew).
TEST(TemporaryPath, LeftByACutOffSaveIsGoneAfterTheNextLoad) {
    struct {
        const char* name;
        bool fileThere;
    } cases[] = {{"mirvane.ini", true}, {"mirvane.ini", false}, {"alarm.dat", true}, {"alarm.dat", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fileThere ? " there" : " missing"));
        storetest::TempFolder dir;
        const std::string path = dir.file(c.name);
        const bool settings = std::strcmp(c.name, "mirvane.ini") == 0;
        const std::string old = settings ? std::string("[GENERAL]\r\nX=77\r\n") : std::string(AlarmFileSize, '\x01');
        if (c.fileThere) storetest::writeAll(path, old);
        storetest::writeAll(path + ".tmp", "the new bytes, cut off");
        storetest::writeAll(dir.file("notes.tmp"), "the user's own");

        ClockSettings s;
        static AlarmTable t;
        const LoadStatus status = settings ? loadSettings(path.c_str(), s, true) : loadAlarmTable(path.c_str(), t);
        EXPECT_EQ(status, c.fileThere ? LoadStatus::Loaded : LoadStatus::Created);
        EXPECT_FALSE(storetest::exists(path + ".tmp"));
        EXPECT_TRUE(storetest::exists(path));
        if (c.fileThere) {
            EXPECT_EQ(storetest::readAll(path), old);
            if (settings) EXPECT_EQ(s.x, 77);
            else EXPECT_EQ(t.entries[41].enabled, 0x01010101);
        }
        EXPECT_EQ(storetest::readAll(dir.file("notes.tmp")), "the user's own");
    }
}

TEST(NoPath, LoadsGiveDefaultsAndNothingIsWritten) {
    // The current folder holds a user's own ".tmp", which a save named after
    // an empty path would truncate and then delete.
    storetest::TempFolder dir;
    storetest::writeAll(dir.file(".tmp"), "the user's own file");
    const std::filesystem::path before = std::filesystem::current_path();
    ASSERT_EQ(chdir(dir.path.c_str()), 0);

    ClockSettings s;
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(loadSettings("", s, true), LoadStatus::NoPath);
    EXPECT_EQ(s.alpha, 160);
    EXPECT_EQ(s.transparent, 3);
    EXPECT_EQ(s.signalFile[0], '\0');
    EXPECT_FALSE(saveSettings("", s));
    EXPECT_FALSE(saveSettings(nullptr, s));

    AlarmTable t;
    std::memset(&t, 0x5A, sizeof t);
    EXPECT_EQ(loadAlarmTable("", t), LoadStatus::NoPath);
    EXPECT_EQ(t.entries[41].enabled, 0) << "the table is cleared";
    EXPECT_EQ(t.entries[41].message[0], '\0');
    EXPECT_FALSE(saveAlarmTable("", t));

    std::filesystem::current_path(before);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(storetest::readAll(dir.file(".tmp")), "the user's own file");

    // Nothing holds a save back once a real path is known again.
    SaveGuard g{};
    noteLoad(g, LoadStatus::NoPath);
    EXPECT_EQ(planSave(g, SaveReason::Routine, true, false, false).route, SaveRoute::WriteWhole);
}

}  // namespace
