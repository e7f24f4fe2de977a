// The release package, unpacked into a fresh folder as a Windows user would:
// the copy starts, shows its clock and writes its two files beside itself,
// and the guide beside it reads as Japanese text in Windows' own code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "e2e/e2e_support.h"

namespace {

class Package : public e2e::ClockTest {
protected:
    std::string dir() { return e2e::cp932Path(testsupport::environmentValue(L"MIRVANE_UNPACKED")); }
};

// The exe's file version as major.minor.patch, as the package names itself;
// empty when the exe has no version resource.
std::string exeVersion(const std::string& path) {
    std::string version;
    HMODULE exe = LoadLibraryExW(e2e::toWide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!exe) return version;
    HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    HGLOBAL loaded = found ? LoadResource(exe, found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    // VS_VERSIONINFO: three words, the key "VS_VERSION_INFO" in UTF-16, padding to 32 bits, the fixed part.
    if (data && SizeofResource(exe, found) >= 40 + sizeof(VS_FIXEDFILEINFO)) {
        const VS_FIXEDFILEINFO* fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(data + 40);
        if (fixed->dwSignature == 0xFEEF04BDu) {
            char text[32];
            snprintf(text, sizeof text, "%lu.%lu.%lu", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
                     fixed->dwFileVersionLS >> 16);
            version = text;
        }
    }
    FreeLibrary(exe);
    return version;
}

TEST_F(Package, HoldsTheExeAndTheGuideOnly) {
    ASSERT_FALSE(dir().empty()) << "MIRVANE_UNPACKED names the unpacked folder (tests/e2e/run_package)";
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(e2e::toWide(dir() + "*").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::string names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names += e2e::toCp932(found.cFileName) + " ";
    } while (FindNextFileW(h, &found));
    FindClose(h);
    EXPECT_EQ(names, "Mirvane.exe Readme.txt ");
}

TEST_F(Package, GuideIsJapaneseInCodePage932WithCrLf) {
    bool found = false;
    std::string guide = e2e::readFile(dir() + "Readme.txt", &found);
    ASSERT_TRUE(found);
    ASSERT_GT(guide.size(), 1000u);
    // Every byte sequence is a character of code page 932, as Notepad reads an ANSI file here.
    int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, guide.data(), static_cast<int>(guide.size()), nullptr, 0);
    EXPECT_GT(wide, 0) << "not code page 932 text";
    EXPECT_NE(guide.find("Mirvane デスクトップ時計"), std::string::npos);
    EXPECT_NE(guide.find("Mirvane.lnk"), std::string::npos);
    for (size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != '\n') continue;
        ASSERT_TRUE(i > 0 && guide[i - 1] == '\r') << "a line end without CR at " << i;
    }
}

TEST_F(Package, GuideNamesTheVersionOfTheExeBesideIt) {
    const std::string version = exeVersion(dir() + "Mirvane.exe");
    ASSERT_FALSE(version.empty()) << "no version resource in the unpacked exe";
    bool found = false;
    const std::string guide = e2e::readFile(dir() + "Readme.txt", &found);
    ASSERT_TRUE(found);
    EXPECT_NE(guide.find("Mirvane-" + version + ".zip"), std::string::npos) << "the zip's name, " << version;
    // Every version the guide names is this one. Digits and dots are never
    // the second byte of a code page 932 character, so the bytes can be
    // searched as they are.
    const std::regex dotted("[0-9]+\\.[0-9]+\\.[0-9]+");
    for (std::sregex_iterator at(guide.begin(), guide.end(), dotted), end; at != end; ++at)
        EXPECT_EQ(at->str(), version);
}

TEST_F(Package, UnpackedCopyShowsTheClockAndWritesItsFilesBesideItself) {
    ASSERT_FALSE(e2e::fileExists(dir() + "mirvane.ini"));
    ASSERT_TRUE(start(dir()));
    EXPECT_TRUE(IsWindowVisible(clock.window));
    RECT r;
    GetWindowRect(clock.window, &r);
    EXPECT_EQ(r.right - r.left, 106);
    EXPECT_TRUE(e2e::fileExists(dir() + "mirvane.ini"));
    EXPECT_EQ(e2e::readFile(dir() + "alarm.dat").size(), 14028u);
    EXPECT_EQ(closeAndWait(), 0);
    EXPECT_EQ(e2e::iniValue(dir(), "ALPHA"), "160");
}

}  // namespace
