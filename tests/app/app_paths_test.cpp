// The two file paths beside the executable, including code page 932 folders and paths too long to hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_paths.h"

namespace {

std::string beside(const char* module, const char* name, size_t outSize = AppPathSize) {
    char out[AppPathSize + 40];
    EXPECT_LE(outSize, sizeof out);
    if (!dataPathBeside(module, AppPathSize, name, out, outSize)) return "<none:" + std::string(out) + ">";
    return out;
}

TEST(DataPathBeside, FilesLieInTheExecutablesFolder) {
    struct {
        const char* module;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\Program Files\\Mirvane\\Mirvane.exe", "mirvane.ini", "C:\\Program Files\\Mirvane\\mirvane.ini"},
        {"C:\\Program Files\\Mirvane\\Mirvane.exe", "alarm.dat", "C:\\Program Files\\Mirvane\\alarm.dat"},
        {"D:\\Mirvane.exe", "alarm.dat", "D:\\alarm.dat"},
        {"Z:/home/user/clock/Mirvane.exe", "mirvane.ini", "Z:/home/user/clock/mirvane.ini"},
        {"\\\\server\\share\\Mirvane.exe", "mirvane.ini", "\\\\server\\share\\mirvane.ini"},
        // 0x95 0x5C is one kanji: its trail byte is no folder separator.
        {"C:\\\x95\x5C\\Mirvane.exe", "mirvane.ini", "C:\\\x95\x5C\\mirvane.ini"},
        {"C:\\tools\\\x95\x5C" "Mirvane.exe", "alarm.dat", "C:\\tools\\alarm.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(beside(c.module, c.name), c.expected) << c.module;
}

TEST(DataPathBeside, PathThatWouldNotFitIsRefusedNotCut) {
    // A folder of 250 bytes holds "a.exe" within 260, but not "mirvane.ini".
    std::string module = "C:\\" + std::string(246, 'f') + "\\a.exe";
    ASSERT_LT(module.size(), AppPathSize);
    EXPECT_EQ(beside(module.c_str(), "mirvane.ini"), "<none:>");
    // The shorter name, 259 bytes in all, just fits.
    EXPECT_EQ(beside(module.c_str(), "alarm.dat"), "C:\\" + std::string(246, 'f') + "\\alarm.dat");
    std::string fits = "C:\\" + std::string(240, 'f') + "\\a.exe";
    EXPECT_EQ(beside(fits.c_str(), "mirvane.ini"), "C:\\" + std::string(240, 'f') + "\\mirvane.ini");
    // Exactly filling the buffer, terminator included, still fits.
    EXPECT_EQ(beside("C:\\x\\M.exe", "mirvane.ini", 17), "C:\\x\\mirvane.ini");
    EXPECT_EQ(beside("C:\\x\\M.exe", "mirvane.ini", 16), "<none:>");
}

TEST(DataPathBeside, ModulePathWithoutTerminatorIsReadOnlyToItsWidth) {
    char* field = new char[AppPathSize];
    std::memset(field, 'a', AppPathSize);
    std::memcpy(field, "C:\\d\\", 5);
    char out[AppPathSize];
    EXPECT_TRUE(dataPathBeside(field, AppPathSize, "alarm.dat", out, sizeof out));
    EXPECT_STREQ(out, "C:\\d\\alarm.dat");
    delete[] field;
}

}  // namespace
