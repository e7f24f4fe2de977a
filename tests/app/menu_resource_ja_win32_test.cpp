// Menu 102 as the program loads it: every item, separator and sub-menu in
// order, with its text and command number; and the icon and version resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// One row per menu position: depth, text ("-" for a separator), command (0 for a sub-menu).
struct Row {
    int depth;
    std::string text;
    UINT command;
};

void walk(HMENU menu, int depth, std::vector<Row>& rows) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info = {};
        char text[128] = "";
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = sizeof text;
        ASSERT_TRUE(GetMenuItemInfoA(menu, i, TRUE, &info));
        if (info.fType & MFT_SEPARATOR) {
            rows.push_back({depth, "-", 0});
            continue;
        }
        EXPECT_EQ(info.fState & (MFS_GRAYED | MFS_CHECKED), 0u) << "every item starts enabled, unchecked: " << text;
        if (info.hSubMenu) {
            rows.push_back({depth, text, 0});
            walk(info.hSubMenu, depth + 1, rows);
        } else {
            rows.push_back({depth, text, info.wID});
        }
    }
}

TEST(MenuResource, ContextMenuHasEveryItemInOrder) {
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_MIRVANE));
    ASSERT_TRUE(menu);
    std::vector<Row> rows;
    walk(menu, 0, rows);
    DestroyMenu(menu);
    const std::vector<Row> expected = {
        {0, "Menu", 0},
        {1, "簡易アラーム", 40037},
        {1, "メモ帳起動", 40036},
        {1, "SSV起動", 40028},
        {1, "-", 0},
        {1, "一時的に隠す", 40034},
        {1, "SSV抑制", 40033},
        {1, "-", 0},
        {1, "設定", 0},
        {2, "アラーム設定", 40030},
        {2, "各種設定", 40029},
        {2, "時刻の設定", 40035},
        {2, "-", 0},
        {2, "初期化", 0},
        {3, "アラーム初期化", 40032},
        {3, "設定初期化", 40005},
        {1, "終了", 40001},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].depth, expected[i].depth) << "row " << i;
        EXPECT_EQ(rows[i].text, expected[i].text) << "row " << i;
        EXPECT_EQ(rows[i].command, expected[i].command) << "row " << i << " " << expected[i].text;
    }
}

TEST(MenuResource, IconIs32By32In16Colours) {
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(self, MAKEINTRESOURCEA(IDI_MIRVANE), RT_GROUP_ICON);
    ASSERT_TRUE(group);
    // GRPICONDIR: reserved, type, count, then 14-byte entries.
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(self, group)));
    ASSERT_TRUE(dir);
    EXPECT_EQ(*reinterpret_cast<const WORD*>(dir + 4), 1) << "one image";
    const BYTE* entry = dir + 6;
    EXPECT_EQ(entry[0], 32);
    EXPECT_EQ(entry[1], 32);
    EXPECT_EQ(entry[2], 16) << "colours";
    EXPECT_EQ(*reinterpret_cast<const WORD*>(entry + 6), 4) << "bits per pixel";
    EXPECT_TRUE(LoadIconA(self, MAKEINTRESOURCEA(IDI_MIRVANE)));
}

TEST(MenuResource, VersionNamesTheProgram) {
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    ASSERT_TRUE(found);
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(self, found)));
    DWORD size = SizeofResource(self, found);
    ASSERT_GT(size, 40u + sizeof(VS_FIXEDFILEINFO));
    // VS_VERSIONINFO: three words, the key "VS_VERSION_INFO" in UTF-16, padding to 32 bits, the fixed part.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(data + 6)), L"VS_VERSION_INFO");
    const VS_FIXEDFILEINFO* fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(data + 40);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    // The strings are UTF-16 in the block; the file name must be among them.
    std::wstring all(reinterpret_cast<const wchar_t*>(data), size / 2);
    EXPECT_NE(all.find(L"OriginalFilename"), std::wstring::npos);
    EXPECT_NE(all.find(L"Mirvane.exe"), std::wstring::npos);
}

}  // namespace
