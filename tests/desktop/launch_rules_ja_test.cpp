// The launchers' command lines from the system folder and the Startup
// shortcut's paths, with the cases where nothing may be started or written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop/launch_rules.h"

namespace {

TEST(LaunchRules, CommandLinesNameTheProgramsInTheSystemFolder) {
    char out[LaunchCommandSize];
    const char system[] = "C:\\WINDOWS\\system32";
    ASSERT_TRUE(systemProgramCommand(SystemProgram::Notepad, system, strlen(system), 260, out));
    EXPECT_STREQ(out, "\"C:\\WINDOWS\\system32\\notepad.exe\"");
    ASSERT_TRUE(systemProgramCommand(SystemProgram::DateTimeSettings, system, strlen(system), 260, out));
    EXPECT_STREQ(out, "\"C:\\WINDOWS\\system32\\rundll32.exe\" shell32.dll,Control_RunDLL timedate.cpl");

    // Quoted, so a folder with spaces or a trail byte 0x5C is one path.
    const char spaced[] = "D:\\Program Files\\表\\sys";
    ASSERT_TRUE(systemProgramCommand(SystemProgram::Notepad, spaced, strlen(spaced), 260, out));
    EXPECT_STREQ(out, "\"D:\\Program Files\\表\\sys\\notepad.exe\"");
}

TEST(LaunchRules, UnknownSystemFolderStartsNothing) {
    const std::string full(260, 's');
    struct Case {
        const char* folder;
        uint32_t result, capacity;
    } cases[] = {
        {"", 0, 260},                // the call failed
        {"C:\\WINDOWS", 300, 260},   // the buffer was too small
        {"C:\\WINDOWS", 260, 260},
        {full.c_str(), 260, 400},    // fits the call's buffer, not a path field
        {nullptr, 10, 260},
    };
    for (const Case& c : cases) {
        char out[LaunchCommandSize];
        memset(out, 'x', sizeof out);
        EXPECT_FALSE(systemProgramCommand(SystemProgram::Notepad, c.folder, c.result, c.capacity, out)) << c.result;
        EXPECT_STREQ(out, "");
    }
}

TEST(LaunchRules, ShortcutStartsTheExeInItsOwnFolder) {
    struct Case {
        const char* exe;
        const char* workingDir;
    } cases[] = {
        {"C:\\Program Files\\Mirvane\\Mirvane.exe", "C:\\Program Files\\Mirvane\\"},
        {"C:\\Mirvane.exe", "C:\\"},
        {"D:\\表\\Mirvane.exe", "D:\\表\\"},  // 表 ends in byte 0x5C, which is no separator
        {"\\\\server\\share\\Mirvane.exe", "\\\\server\\share\\"},
    };
    for (const Case& c : cases) {
        StartupShortcutPaths p;
        ASSERT_TRUE(startupShortcutPaths(c.exe, strlen(c.exe), "C:\\Users\\me\\Startup", p)) << c.exe;
        EXPECT_STREQ(p.exePath, c.exe);
        EXPECT_STREQ(p.workingDir, c.workingDir);
        EXPECT_STREQ(p.linkPath, "C:\\Users\\me\\Startup\\Mirvane.lnk");
    }
}

TEST(LaunchRules, NoShortcutWithoutAFolderOrAWholeExePath) {
    const std::string deep = "C:\\" + std::string(246, 'd');  // 249 bytes: the link name no longer fits
    const char exe[] = "C:\\apps\\Mirvane.exe";
    struct Case {
        const char* name;
        const char* exe;
        uint32_t exeResult;
        const char* folder;
    } cases[] = {
        {"no Startup folder", exe, sizeof exe - 1, ""},
        {"no folder at all", exe, sizeof exe - 1, nullptr},
        {"link path too long", exe, sizeof exe - 1, deep.c_str()},
        {"no exe path", "", 0, "C:\\Startup"},
        {"exe path cut", exe, 260, "C:\\Startup"},
    };
    for (const Case& c : cases) {
        StartupShortcutPaths p;
        memset(&p, 'x', sizeof p);
        EXPECT_FALSE(startupShortcutPaths(c.exe, c.exeResult, c.folder, p)) << c.name;
        EXPECT_STREQ(p.linkPath, "") << c.name;
    }
    // The longest Startup folder that still takes the link's name.
    StartupShortcutPaths p;
    const std::string fits(259 - strlen("\\Mirvane.lnk"), 'f');
    EXPECT_TRUE(startupShortcutPaths(exe, sizeof exe - 1, fits.c_str(), p));
    EXPECT_EQ(strlen(p.linkPath), 259u);
}

}  // namespace
