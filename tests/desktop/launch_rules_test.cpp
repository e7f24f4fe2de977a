// The launchers' command lines from the system folder and the Startup
// shortcut's paths, with the cases where nothing may be started or written.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "desktop/launch_rules.h"

namespace {

uint32_t lengthOf(const wchar_t* text) { return static_cast<uint32_t>(std::wcslen(text)); }

TEST(LaunchRules, CommandLinesNameTheProgramsInTheSystemFolder) {
    wchar_t out[LaunchCommandSize];
    const wchar_t system[] = L"C:\\WINDOWS\\system32";
    ASSERT_TRUE(systemProgramCommand(SystemProgram::Notepad, system, lengthOf(system), 260, out));
    EXPECT_EQ(std::wstring(out), L"\"C:\\WINDOWS\\system32\\notepad.exe\"");
    ASSERT_TRUE(systemProgramCommand(SystemProgram::DateTimeSettings, system, lengthOf(system), 260, out));
    EXPECT_EQ(std::wstring(out), L"\"C:\\WINDOWS\\system32\\rundll32.exe\" shell32.dll,Control_RunDLL timedate.cpl");

    // Quoted, so a folder with spaces is one path; a name code page 932
    // cannot hold is kept as it is.
    const wchar_t spaced[] = L"D:\\Program Files\\José 简体\\sys";
    ASSERT_TRUE(systemProgramCommand(SystemProgram::Notepad, spaced, lengthOf(spaced), 260, out));
    EXPECT_EQ(std::wstring(out), L"\"D:\\Program Files\\José 简体\\sys\\notepad.exe\"");
}

TEST(LaunchRules, UnknownSystemFolderStartsNothing) {
    const std::wstring full(260, L's');
    struct Case {
        const wchar_t* folder;
        uint32_t result, capacity;
    } cases[] = {
        {L"", 0, 260},                // the call failed
        {L"C:\\WINDOWS", 300, 260},   // the buffer was too small
        {L"C:\\WINDOWS", 260, 260},
        {full.c_str(), 260, 400},     // fits the call's buffer, not a path field
        {nullptr, 10, 260},
    };
    for (const Case& c : cases) {
        wchar_t out[LaunchCommandSize];
        for (wchar_t& u : out) u = L'x';
        EXPECT_FALSE(systemProgramCommand(SystemProgram::Notepad, c.folder, c.result, c.capacity, out)) << c.result;
        EXPECT_EQ(std::wstring(out), L"");
    }
}

TEST(LaunchRules, ShortcutStartsTheExeInItsOwnFolder) {
    struct Case {
        const wchar_t* exe;
        const wchar_t* workingDir;
    } cases[] = {
        {L"C:\\Program Files\\Mirvane\\Mirvane.exe", L"C:\\Program Files\\Mirvane\\"},
        {L"C:\\Mirvane.exe", L"C:\\"},
        {L"D:\\表\\Mirvane.exe", L"D:\\表\\"},
        {L"C:\\Users\\José\\Mirvane José 简体\\Mirvane.exe", L"C:\\Users\\José\\Mirvane José 简体\\"},
        {L"\\\\server\\share\\Mirvane.exe", L"\\\\server\\share\\"},
    };
    for (const Case& c : cases) {
        StartupShortcutPaths p;
        ASSERT_TRUE(startupShortcutPaths(c.exe, lengthOf(c.exe), L"C:\\Users\\José\\Startup", p)) << c.exe;
        EXPECT_EQ(std::wstring(p.exePath), c.exe);
        EXPECT_EQ(std::wstring(p.workingDir), c.workingDir);
        EXPECT_EQ(std::wstring(p.linkPath), L"C:\\Users\\José\\Startup\\Mirvane.lnk");
    }
}

TEST(LaunchRules, NoShortcutWithoutAFolderOrAWholeExePath) {
    const std::wstring deep = L"C:\\" + std::wstring(246, L'd');  // 249 units: the link name no longer fits
    const wchar_t exe[] = L"C:\\apps\\Mirvane.exe";
    const uint32_t exeLength = lengthOf(exe);
    struct Case {
        const char* name;
        const wchar_t* exe;
        uint32_t exeResult;
        const wchar_t* folder;
    } cases[] = {
        {"no Startup folder", exe, exeLength, L""},
        {"no folder at all", exe, exeLength, nullptr},
        {"link path too long", exe, exeLength, deep.c_str()},
        {"no exe path", L"", 0, L"C:\\Startup"},
        {"exe path cut", exe, 260, L"C:\\Startup"},
    };
    for (const Case& c : cases) {
        StartupShortcutPaths p;
        std::memset(&p, 'x', sizeof p);
        EXPECT_FALSE(startupShortcutPaths(c.exe, c.exeResult, c.folder, p)) << c.name;
        EXPECT_EQ(std::wstring(p.linkPath), L"") << c.name;
        EXPECT_EQ(std::wstring(p.exePath), L"") << c.name;
    }
    // The longest Startup folder that still takes the link's name.
    StartupShortcutPaths p;
    const std::wstring fits(259 - std::wcslen(L"\\Mirvane.lnk"), L'f');
    EXPECT_TRUE(startupShortcutPaths(exe, exeLength, fits.c_str(), p));
    EXPECT_EQ(std::wcslen(p.linkPath), 259u);
}

}  // namespace
