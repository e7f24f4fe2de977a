// The hold on saving a file that was unreadable at load, and the name of the
// temporary file beside the one being replaced.
#include <gtest/gtest.h>

#include <string>

#include "store/file_io.h"
#include "store/save_guard.h"

namespace {

TEST(SaveGuard, OnlyADeliberateSaveReplacesAFileThatCouldNotBeRead) {
    SaveGuard g{false};
    noteLoad(g, LoadStatus::Unreadable);
    EXPECT_FALSE(saveAllowed(g, SaveReason::Routine));
    EXPECT_FALSE(saveAllowed(g, SaveReason::Routine));  // asking does not release it
    EXPECT_TRUE(saveAllowed(g, SaveReason::Deliberate));
    EXPECT_TRUE(saveAllowed(g, SaveReason::Routine));    // the user's values are in the file now

    for (LoadStatus fine : {LoadStatus::Loaded, LoadStatus::Created}) {
        noteLoad(g, LoadStatus::Unreadable);
        noteLoad(g, fine);  // a later load (a reset) that worked ends the hold
        EXPECT_TRUE(saveAllowed(g, SaveReason::Routine));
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
}

}  // namespace
