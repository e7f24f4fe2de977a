// The hold on saving a file that was unreadable at load, the name of the
// temporary file beside the one being replaced, and loads and saves without a
// path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "store/alarms.h"
#include "store/file_io.h"
#include "store/host_files.h"
#include "store/save_guard.h"
#include "store/settings.h"

namespace {

TEST(SaveGuard, OnlyADeliberateSaveReplacesAFileThatCouldNotBeRead) {
    SaveGuard g{};
    noteLoad(g, LoadStatus::Unreadable);
    EXPECT_FALSE(saveAllowed(g, SaveReason::Routine));
    EXPECT_FALSE(saveAllowed(g, SaveReason::Routine));  // asking does not release it
    EXPECT_TRUE(saveAllowed(g, SaveReason::Deliberate));
    EXPECT_FALSE(saveAllowed(g, SaveReason::Routine));  // nor does being allowed: only a write does
    noteSave(g, SaveReason::Deliberate, true);
    EXPECT_TRUE(saveAllowed(g, SaveReason::Routine));   // the user's values are in the file now

    for (LoadStatus fine : {LoadStatus::Loaded, LoadStatus::Created}) {
        noteLoad(g, LoadStatus::Unreadable);
        noteLoad(g, fine);  // a later load (a reset) that worked ends the hold
        EXPECT_TRUE(saveAllowed(g, SaveReason::Routine));
    }
}

// Each row: the state before, one event, the state after, and what the
// guard then allows.
struct GuardCase {
    const char* what;
    HoldState before;
    enum Event { Reread, Save } event;
    LoadStatus reread;
    SaveReason reason;
    bool wrote;
    HoldState after;
    bool rereadDue;
    bool retryDue;
    bool routineAllowed;
};

const GuardCase GuardCases[] = {
    {"a re-read that reads ends the hold", HoldState::Held, GuardCase::Reread, LoadStatus::Loaded,
     SaveReason::Routine, false, HoldState::Free, false, false, true},
    {"a re-read that finds the file gone ends it", HoldState::Held, GuardCase::Reread, LoadStatus::Created,
     SaveReason::Routine, false, HoldState::Free, false, false, true},
    {"a re-read that fails keeps it", HoldState::Held, GuardCase::Reread, LoadStatus::Unreadable,
     SaveReason::Routine, false, HoldState::Held, true, false, false},
    {"a confirmed save that could not write keeps the values pending", HoldState::Held, GuardCase::Save,
     LoadStatus::Loaded, SaveReason::Deliberate, false, HoldState::Pending, false, true, true},
    {"pending values are never replaced by a re-read", HoldState::Pending, GuardCase::Reread, LoadStatus::Loaded,
     SaveReason::Routine, false, HoldState::Pending, false, true, true},
    {"a later write of them ends the hold", HoldState::Pending, GuardCase::Save, LoadStatus::Loaded,
     SaveReason::Routine, true, HoldState::Free, false, false, true},
    {"a routine save that fails changes nothing", HoldState::Pending, GuardCase::Save, LoadStatus::Loaded,
     SaveReason::Routine, false, HoldState::Pending, false, true, true},
    {"a confirmed save that fails later is kept too", HoldState::Free, GuardCase::Save, LoadStatus::Loaded,
     SaveReason::Deliberate, false, HoldState::Pending, false, true, true},
    {"a routine save that fails on a free file leaves it free", HoldState::Free, GuardCase::Save,
     LoadStatus::Loaded, SaveReason::Routine, false, HoldState::Free, false, false, true},
};

TEST(SaveGuard, ReadAgainWhileHeldAndConfirmedValuesKeptUntilWritten) {
    for (const GuardCase& c : GuardCases) {
        SCOPED_TRACE(c.what);
        SaveGuard g{c.before};
        if (c.event == GuardCase::Reread) noteReread(g, c.reread);
        else noteSave(g, c.reason, c.wrote);
        EXPECT_EQ(g.state, c.after);
        EXPECT_EQ(rereadDue(g), c.rereadDue);
        EXPECT_EQ(retryDue(g), c.retryDue);
        EXPECT_EQ(saveAllowed(g, SaveReason::Routine), c.routineAllowed);
        EXPECT_TRUE(saveAllowed(g, SaveReason::Deliberate));
    }
}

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
    EXPECT_TRUE(saveAllowed(g, SaveReason::Routine));
}

}  // namespace
