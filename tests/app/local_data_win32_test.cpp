// The clock's folder under the user's local application data: named from
// the platform's answer, and made with its parents when it is missing.
#include "app/local_data_win32.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

TEST(LocalDataFolder, IsMirvaneUnderTheUsersLocalApplicationData) {
    wchar_t base[MAX_PATH];
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base)));
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(localDataFolder(folder, MAX_PATH));
    EXPECT_EQ(std::wstring(folder), std::wstring(base) + L"\\Mirvane\\");

    wchar_t tooSmall[8] = L"x";
    EXPECT_FALSE(localDataFolder(tooSmall, 8));
    EXPECT_EQ(tooSmall[0], L'\0');
}

TEST(LocalDataFolder, IsMadeWhenMissing) {
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(localDataFolder(folder, MAX_PATH));
    RemoveDirectoryW(folder);  // only when empty: another test's files stay
    wchar_t made[MAX_PATH];
    ASSERT_TRUE(makeLocalDataFolder(made, MAX_PATH));
    EXPECT_STREQ(made, folder);
    const DWORD attributes = GetFileAttributesW(made);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    ASSERT_TRUE(makeLocalDataFolder(made, MAX_PATH)) << "a folder that is there already";
}

}  // namespace
