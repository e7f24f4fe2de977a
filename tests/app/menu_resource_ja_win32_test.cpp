// Menu 102 as the program loads it: every item, separator and sub-menu in
// order, with its text and command number; and the icon and version resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// One row per menu position: depth, text ("-" for a separator), command (0 for a sub-menu).
struct Row {
    int depth;
    std::wstring text;  // as the user reads it, whatever the system's code page
    UINT command;
};

void walk(HMENU menu, int depth, std::vector<Row>& rows) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info = {};
        wchar_t text[128] = L"";
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 128;
        ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
        if (info.fType & MFT_SEPARATOR) {
            rows.push_back({depth, L"-", 0});
            continue;
        }
        EXPECT_EQ(info.fState & (MFS_GRAYED | MFS_CHECKED), 0u) << "every item starts enabled, unchecked: " << i;
        if (info.hSubMenu) {
            rows.push_back({depth, text, 0});
            walk(info.hSubMenu, depth + 1, rows);
        } else {
            rows.push_back({depth, text, info.wID});
        }
    }
}

TEST(MenuResource, ContextMenuHasEveryItemInOrder) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_MIRVANE));
    ASSERT_TRUE(menu);
    std::vector<Row> rows;
    walk(menu, 0, rows);
    DestroyMenu(menu);
    const std::vector<Row> expected = {
        {0, L"Menu", 0},
        {1, L"簡易アラーム", 40037},
        {1, L"メモ帳起動", 40036},
        {1, L"SSV起動", 40028},
        {1, L"-", 0},
        {1, L"一時的に隠す", 40034},
        {1, L"SSV抑制", 40033},
        {1, L"-", 0},
        {1, L"設定", 0},
        {2, L"アラーム設定", 40030},
        {2, L"各種設定", 40029},
        {2, L"時刻の設定", 40035},
        {2, L"-", 0},
        {2, L"初期化", 0},
        {3, L"アラーム初期化", 40032},
        {3, L"設定初期化", 40005},
        {1, L"終了", 40001},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].depth, expected[i].depth) << "row " << i;
        EXPECT_EQ(rows[i].text, expected[i].text) << "row " << i;
        EXPECT_EQ(rows[i].command, expected[i].command) << "row " << i;
    }
}

// The side of an icon's colour image (its mask's when it has none).
int iconWidth(HICON icon) {
    ICONINFO info;
    if (!GetIconInfo(icon, &info)) return -1;
    BITMAP bm = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

uint32_t bigEndian32(const BYTE* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The icon drawn at its own size over a coloured backdrop, as the shell and
// the tray draw it: the pixels, top row first, 0x00RRGGBB. The backdrop shows
// through wherever the alpha channel says so.
std::vector<uint32_t> drawnIcon(HICON icon, int size) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, dib);
    std::vector<uint32_t> pixels(size_t(size) * size, 0x2878C8);
    std::memcpy(bits, pixels.data(), pixels.size() * 4);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::memcpy(pixels.data(), bits, pixels.size() * 4);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    return pixels;
}

// The image of `size` pixels from the bytes of an icon file, made into an
// icon as the system makes one from a resource; null when there is none.
HICON plainIcon(const std::vector<BYTE>& file, int size) {
    // ICONDIR: reserved, type, count, then 16-byte entries (width, height,
    // colours, reserved, planes, bits per pixel, bytes, offset in the file).
    if (file.size() < 6) return nullptr;
    const WORD count = *reinterpret_cast<const WORD*>(&file[4]);
    for (size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const BYTE* entry = &file[6 + 16 * i];
        const DWORD bytes = *reinterpret_cast<const DWORD*>(entry + 8);
        const DWORD offset = *reinterpret_cast<const DWORD*>(entry + 12);
        if (entry[0] != size || offset > file.size() || bytes > file.size() - offset) continue;
        return CreateIconFromResourceEx(const_cast<BYTE*>(&file[offset]), bytes, TRUE, 0x00030000, size, size,
                                        LR_DEFAULTCOLOR);
    }
    return nullptr;
}

std::vector<BYTE> fileBytes(const char* path) {
    std::vector<BYTE> bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        BYTE buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return bytes;
}

TEST(MenuResource, IconHoldsEverySizeIn32BitsWithAlpha) {
    HMODULE self = GetModuleHandleA(nullptr);
    const std::vector<BYTE> plainFile = fileBytes(MIRVANE_PLAIN_ICON);
    ASSERT_FALSE(plainFile.empty()) << MIRVANE_PLAIN_ICON;
    HRSRC group = FindResourceA(self, MAKEINTRESOURCEA(IDI_MIRVANE), RT_GROUP_ICON);
    ASSERT_TRUE(group);
    // GRPICONDIR: reserved, type, count, then 14-byte entries (width, height,
    // colours, reserved, planes, bits per pixel, bytes, image number).
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(self, group)));
    ASSERT_TRUE(dir);
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    ASSERT_EQ(*reinterpret_cast<const WORD*>(dir + 4), 8) << "images";
    for (int i = 0; i < 8; ++i) {
        const BYTE* entry = dir + 6 + 14 * i;
        const int size = sizes[i];
        SCOPED_TRACE(size);
        EXPECT_EQ(entry[0], size & 0xFF) << "256 is written as 0";
        EXPECT_EQ(entry[1], size & 0xFF);
        EXPECT_EQ(entry[2], 0) << "colours: not a palette";
        EXPECT_EQ(*reinterpret_cast<const WORD*>(entry + 6), 32) << "bits per pixel";

        const WORD number = *reinterpret_cast<const WORD*>(entry + 12);
        HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(number), RT_ICON);
        ASSERT_TRUE(found);
        const BYTE* image = static_cast<const BYTE*>(LockResource(LoadResource(self, found)));
        const DWORD bytes = SizeofResource(self, found);
        if (size >= 48) {
            // The large images are PNG-compressed; the tray and the shell's
            // small views take the plain ones below.
            ASSERT_GE(bytes, 8u + 25u);
            EXPECT_EQ(memcmp(image, "\x89PNG\r\n\x1a\n", 8), 0) << "PNG-compressed";
            // IHDR: width, height, 8 bits a channel, colour type 6 (RGBA).
            EXPECT_EQ(memcmp(image + 12, "IHDR", 4), 0);
            EXPECT_EQ(bigEndian32(image + 16), uint32_t(size));
            EXPECT_EQ(bigEndian32(image + 20), uint32_t(size));
            EXPECT_EQ(image[24], 8);
            EXPECT_EQ(image[25], 6);
        } else {
            const BITMAPINFOHEADER* h = reinterpret_cast<const BITMAPINFOHEADER*>(image);
            const DWORD pixels = DWORD(size) * size;
            ASSERT_GE(bytes, sizeof *h + 4 * pixels);
            EXPECT_EQ(h->biWidth, size);
            EXPECT_EQ(h->biHeight, 2 * size) << "colour and mask";
            EXPECT_EQ(h->biBitCount, 32);
            // The alpha channel carries the shape: clear outside the box,
            // opaque inside it, partly covered at the rounded corners.
            int clear = 0, opaque = 0, partial = 0;
            const BYTE* bgra = image + h->biSize;
            for (DWORD p = 0; p < pixels; ++p) {
                const BYTE a = bgra[4 * p + 3];
                (a == 0 ? clear : a == 255 ? opaque : partial) += 1;
            }
            EXPECT_GT(clear, 0);
            EXPECT_GT(opaque, int(pixels / 2));
            EXPECT_GT(partial, 0);
        }

        HICON icon = static_cast<HICON>(
            LoadImageA(self, MAKEINTRESOURCEA(IDI_MIRVANE), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_TRUE(icon);
        EXPECT_EQ(iconWidth(icon), size) << "each size has its own image";
        if (size >= 48 && size < 256) {
            // The same picture stored plain, made by the icon's own script:
            // the compressed image must draw exactly as it does.
            HICON plain = plainIcon(plainFile, size);
            ASSERT_TRUE(plain);
            EXPECT_EQ(iconWidth(plain), size);
            const std::vector<uint32_t> drawn = drawnIcon(icon, size), expected = drawnIcon(plain, size);
            int differing = 0;
            for (size_t p = 0; p < drawn.size(); ++p) differing += drawn[p] != expected[p];
            EXPECT_EQ(differing, 0) << "pixels that differ from the plain image, of " << drawn.size();
            EXPECT_NE(expected[0], expected[drawn.size() / 2]) << "the backdrop shows at the corner only";
            DestroyIcon(plain);
        }
        DestroyIcon(icon);
    }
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
