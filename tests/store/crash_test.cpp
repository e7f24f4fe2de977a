// Saves killed at random moments: a child process saves the settings (or the
// alarms) over and over, alternating two contents, and is killed; the file
// must then hold exactly one of the two, whole, every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "store/alarms.h"
#include "store/host_files.h"
#include "store/settings.h"

namespace {

using storetest::readAll;
using storetest::TempFolder;

enum { Kills = 150 };

// Runs `save(flip)` with flip alternating in a child until it is killed at a
// random moment, `Kills` times; `check` looks at the file after each kill.
template <typename Save, typename Check>
void killWhileSaving(Save save, Check check, int& seenFirst, int& seenSecond) {
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    seenFirst = seenSecond = 0;
    for (int i = 0; i < Kills; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool flip = true;; flip = !flip) save(flip);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int which = check();
        ASSERT_NE(which, 0) << "torn file after kill " << i;
        (which == 1 ? seenFirst : seenSecond)++;
    }
}

TEST(CrashSafety, KilledSettingsSaveLeavesOldOrNewFile) {
    TempFolder dir;
    std::string path = dir.file("mirvane.ini");
    storetest::writeAll(path, "; my notes\r\n[OTHER]\r\nK=1\r\n");
    ClockSettings first, second;
    setDefaultSettings(first, true);
    setDefaultSettings(second, false);
    second.x = -300;
    second.signal = 65531;
    std::strcpy(second.signalFile, "C:\\\x95\x5C\\\x83\x5C\\chime-with-a-longer-name.wav");
    std::strcpy(second.ezaMsg, "\x8B\x4E\x82\xAB\x82\xE9\x8E\x9E\x8A\xD4");
    ASSERT_TRUE(saveSettings(path.c_str(), second));
    const std::string secondBytes = readAll(path);
    ASSERT_TRUE(saveSettings(path.c_str(), first));
    const std::string firstBytes = readAll(path);
    ASSERT_NE(firstBytes.size(), secondBytes.size());

    auto save = [&](bool flip) { saveSettings(path.c_str(), flip ? second : first); };
    auto check = [&]() {
        std::string now = readAll(path);
        int which = now == firstBytes ? 1 : now == secondBytes ? 2 : 0;
        if (which == 0) return 0;
        ClockSettings loaded;
        EXPECT_EQ(loadSettings(path.c_str(), loaded, true), LoadStatus::Loaded);
        const ClockSettings& expected = which == 1 ? first : second;
        EXPECT_EQ(loaded.x, expected.x);
        EXPECT_EQ(loaded.signal, expected.signal);
        EXPECT_STREQ(loaded.ezaMsg, expected.ezaMsg);
        return which;
    };
    int seenFirst, seenSecond;
    killWhileSaving(save, check, seenFirst, seenSecond);
    // The kills fell before, during and after saves, not only before them.
    EXPECT_GT(seenSecond, 0);
    EXPECT_GT(seenFirst, 0);
    // A temporary file left by a kill does not hinder the next save.
    ASSERT_TRUE(saveSettings(path.c_str(), second));
    EXPECT_EQ(readAll(path), secondBytes);
}

TEST(CrashSafety, KilledAlarmSaveLeavesOldOrNewFile) {
    TempFolder dir;
    std::string path = dir.file("alarm.dat");
    static AlarmTable first, second;
    clearAlarmTable(first);
    clearAlarmTable(second);
    for (int i = 0; i < AlarmCount; ++i) {
        second.entries[i].enabled = 1;
        second.entries[i].weekday = 7;
        second.entries[i].hour = static_cast<uint16_t>(i % 24);
        std::snprintf(second.entries[i].message, sizeof second.entries[i].message, "alarm %d", i);
    }
    ASSERT_TRUE(saveAlarmTable(path.c_str(), second));
    const std::string secondBytes = readAll(path);
    ASSERT_TRUE(saveAlarmTable(path.c_str(), first));
    const std::string firstBytes = readAll(path);

    auto save = [&](bool flip) { saveAlarmTable(path.c_str(), flip ? second : first); };
    auto check = [&]() {
        std::string now = readAll(path);
        int which = now == firstBytes ? 1 : now == secondBytes ? 2 : 0;
        if (which == 0) return 0;
        static AlarmTable loaded;
        EXPECT_EQ(loadAlarmTable(path.c_str(), loaded), LoadStatus::Loaded);
        const AlarmTable& expected = which == 1 ? first : second;
        for (int i = 0; i < AlarmCount; ++i) {
            EXPECT_EQ(loaded.entries[i].enabled, expected.entries[i].enabled);
            EXPECT_STREQ(loaded.entries[i].message, expected.entries[i].message);
        }
        return which;
    };
    int seenFirst, seenSecond;
    killWhileSaving(save, check, seenFirst, seenSecond);
    EXPECT_GT(seenSecond, 0);
    EXPECT_GT(seenFirst, 0);
    ASSERT_TRUE(saveAlarmTable(path.c_str(), second));
    EXPECT_EQ(readAll(path), secondBytes);
}

}  // namespace
