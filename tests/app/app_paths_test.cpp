// The two file paths beside the executable, from folders whose names code
// page 932 cannot hold and paths too long to hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_paths.h"

namespace {

std::wstring beside(const wchar_t* module, const wchar_t* name, size_t outCount = AppPathSize) {
    wchar_t out[AppPathSize + 40];
    EXPECT_LE(outCount, sizeof out / sizeof out[0]);
    if (!dataPathBeside(module, AppPathSize, name, out, outCount)) return L"<none:" + std::wstring(out) + L">";
    return out;
}

TEST(DataPathBeside, FilesLieInTheExecutablesFolder) {
    struct {
        const wchar_t* module;
        const wchar_t* name;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\Program Files\\Mirvane\\Mirvane.exe", L"mirvane.ini", L"C:\\Program Files\\Mirvane\\mirvane.ini"},
        {L"C:\\Program Files\\Mirvane\\Mirvane.exe", L"alarm.dat", L"C:\\Program Files\\Mirvane\\alarm.dat"},
        {L"D:\\Mirvane.exe", L"alarm.dat", L"D:\\alarm.dat"},
        {L"D:Mirvane.exe", L"alarm.dat", L"D:alarm.dat"},
        {L"Z:/home/user/clock/Mirvane.exe", L"mirvane.ini", L"Z:/home/user/clock/mirvane.ini"},
        {L"\\\\server\\share\\Mirvane.exe", L"mirvane.ini", L"\\\\server\\share\\mirvane.ini"},
        // Names code page 932 has no code for, and one whose code page 932
        // form ends in the byte of a backslash (表 is 95 5C there).
        {L"C:\\Users\\José\\Mirvane José 简体\\Mirvane.exe", L"mirvane.ini",
         L"C:\\Users\\José\\Mirvane José 简体\\mirvane.ini"},
        {L"C:\\表\\Mirvane.exe", L"mirvane.ini", L"C:\\表\\mirvane.ini"},
        {L"C:\\tools\\表Mirvane.exe", L"alarm.dat", L"C:\\tools\\alarm.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(beside(c.module, c.name), c.expected) << c.module;
}

TEST(DataPathBeside, PathThatWouldNotFitIsRefusedNotCut) {
    // A folder of 250 units holds "a.exe" within 260, but not "mirvane.ini".
    std::wstring module = L"C:\\" + std::wstring(246, L'f') + L"\\a.exe";
    ASSERT_LT(module.size(), AppPathSize);
    EXPECT_EQ(beside(module.c_str(), L"mirvane.ini"), L"<none:>");
    // The shorter name, 259 units in all, just fits.
    EXPECT_EQ(beside(module.c_str(), L"alarm.dat"), L"C:\\" + std::wstring(246, L'f') + L"\\alarm.dat");
    std::wstring fits = L"C:\\" + std::wstring(240, L'f') + L"\\a.exe";
    EXPECT_EQ(beside(fits.c_str(), L"mirvane.ini"), L"C:\\" + std::wstring(240, L'f') + L"\\mirvane.ini");
    // Exactly filling the buffer, terminator included, still fits.
    EXPECT_EQ(beside(L"C:\\x\\M.exe", L"mirvane.ini", 17), L"C:\\x\\mirvane.ini");
    EXPECT_EQ(beside(L"C:\\x\\M.exe", L"mirvane.ini", 16), L"<none:>");
}

TEST(DataPathBeside, ModulePathWithoutTerminatorIsReadOnlyToItsWidth) {
    wchar_t* field = new wchar_t[AppPathSize];
    for (size_t i = 0; i < AppPathSize; ++i) field[i] = L'a';
    std::memcpy(field, L"C:\\d\\", 5 * sizeof(wchar_t));
    wchar_t out[AppPathSize];
    EXPECT_TRUE(dataPathBeside(field, AppPathSize, L"alarm.dat", out, AppPathSize));
    EXPECT_EQ(std::wstring(out), L"C:\\d\\alarm.dat");
    delete[] field;
}

}  // namespace
