// The folder the clock's files move to from a folder that refuses them, the
// virtual store's folder, and which copy of each file is taken.
#include <gtest/gtest.h>

#include <string>

#include "app/data_folder.h"

namespace {

// Checks where the clock's files go when the exe's own folder refuses them, and which copy of each
// file is taken. Two helpers turn the path functions' results into one string, so tables of exe
// folders can be compared with the expected moved folder and virtual store folder. Further tables
// cover refused paths, and the last test covers the choice of place at start and of the source for
// one file.
const wchar_t Local[] = L"C:\\Users\\u\\AppData\\Local\\Mirvane\\";

std::wstring moved(const std::wstring& exeFolder, size_t outCount = 260) {
    wchar_t out[300];
    if (!movedDataFolder(Local, exeFolder.c_str(), exeFolder.size(), out, outCount))
        return L"<none:" + std::wstring(out) + L">";
    return out;
}

std::wstring store(const std::wstring& exeFolder) {
    wchar_t out[300];
    if (!virtualStoreFolder(Local, exeFolder.c_str(), exeFolder.size(), out, 260))
        return L"<none:" + std::wstring(out) + L">";
    return out;
}

TEST(DataFolder, EachExeFolderHasAFolderOfItsOwnAndTheStoresFolderAsWindowsKeptIt) {
    const std::wstring M = Local, S = L"C:\\Users\\u\\AppData\\Local\\VirtualStore\\";
    const struct {
        const wchar_t* exeFolder;
        std::wstring moved, store;
    } cases[] = {
        {L"C:\\Program Files (x86)\\Mirvane\\", M + L"C\\Program Files (x86)\\Mirvane\\",
         S + L"Program Files (x86)\\Mirvane\\"},
        {L"d:\\Mirvane José 简体\\", M + L"d\\Mirvane José 简体\\", S + L"Mirvane José 简体\\"},
        {L"D:\\", M + L"D\\", S},
        {L"Z:/tmp/clock/", M + L"Z\\tmp\\clock\\", S + L"tmp\\clock\\"},
        {L"\\\\?\\C:\\Tools\\", M + L"C\\Tools\\", S + L"Tools\\"},
        // The virtual store mirrors no network path.
        {L"\\\\server\\share\\x\\", M + L"UNC\\server\\share\\x\\", L"<none:>"},
        {L"\\\\?\\UNC\\server\\share\\", M + L"UNC\\server\\share\\", L"<none:>"},
        {L"\\\\server\\share\\..x\\a.b\\", M + L"UNC\\server\\share\\..x\\a.b\\", L"<none:>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moved(c.exeFolder), c.moved) << c.exeFolder;
        EXPECT_EQ(store(c.exeFolder), c.store) << c.exeFolder;
    }
}

TEST(DataFolder, NoFolderThatCouldLieOutsideTheClocksOwn) {
    // Dot components, unfinished network paths, device paths, names ending in a dot or space,
    // empty components, reserved characters, then paths with no closing backslash or no proper
    // drive. A name that merely starts with dots, such as ..x, is accepted in the table above.
    const wchar_t* const refused[] = {
        L"C:\\Program Files\\..\\..\\..\\Windows\\", L"C:\\a\\..\\", L"C:\\a\\.\\", L"C:..\\", L"..\\a\\",
        L"\\\\..\\share\\", L"\\\\server\\..\\x\\", L"\\\\server\\", L"\\\\.\\C:\\x\\", L"\\\\?\\Volume{1}\\",
        L"C:\\a.\\",    L"C:\\a \\",     L"C:\\a\\\\b\\",  L"C:\\a:b\\",  L"C:\\a\x01\\", L"C:\\a*\\",
        L"C:\\a",       L"C:x\\",        L"",              L"1:\\x\\",    L"\\x\\",
    };
    for (const wchar_t* folder : refused) {
        EXPECT_EQ(moved(folder), L"<none:>") << folder;
        EXPECT_EQ(store(folder), L"<none:>") << folder;
    }
    // Starts non-empty, so the last check shows that a refusal cleared it.
    wchar_t out[8] = L"x";
    EXPECT_FALSE(movedDataFolder(nullptr, L"C:\\a\\", 5, out, 8));
    EXPECT_FALSE(movedDataFolder(L"C:\\Local", L"C:\\a\\", 5, out, 8)) << "the clock's folder ends in a backslash";
    EXPECT_EQ(out[0], L'\0');
}

TEST(DataFolder, AFolderThatWouldNotFitIsRefusedNotCut) {
    const std::wstring want = std::wstring(Local) + L"C\\abc\\";
    // The folder is 33 + 6 = 39 characters, so 40 with the terminator just fits and 39 is refused.
    EXPECT_EQ(moved(L"C:\\abc\\", want.size() + 1), want);
    EXPECT_EQ(moved(L"C:\\abc\\", want.size()), L"<none:>");
    // Only the given width of the exe's folder is read.
    const wchar_t unterminated[] = {L'C', L':', L'\\', L'a', L'\\', L'b', L'b'};
    wchar_t out[300];
    ASSERT_TRUE(movedDataFolder(Local, unterminated, 5, out, 300));
    EXPECT_EQ(std::wstring(out), std::wstring(Local) + L"C\\a\\");
}

TEST(DataFolder, TheMovedFolderWinsWhileItHoldsAFileAndTheStoreBeforeTheExesFolder) {
    const struct {
        DataFilesFound found;
        DataPlace place;
    } cases[] = {
        {{true, false, true, true}, DataPlace::Moved},
        {{false, true, false, false}, DataPlace::Moved},
        {{false, false, true, false}, DataPlace::TakeFromStore},
        {{false, false, false, true}, DataPlace::TakeFromStore},
        {{false, false, false, false}, DataPlace::BesideExe},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dataPlaceAtStart(c.found), c.place)
            << c.found.movedSettings << c.found.movedAlarms << c.found.storeSettings << c.found.storeAlarms;

    // Asked per file: with fromStore set, a file missing from the store is still taken from beside
    // the exe. Without it, a store copy is ignored even when it is the only one.
    const struct {
        bool fromStore, inStore, beside;
        MoveSource source;
    } sources[] = {
        {true, true, true, MoveSource::Store},     {true, false, true, MoveSource::Beside},
        {false, true, true, MoveSource::Beside},   {true, false, false, MoveSource::None},
        {false, true, false, MoveSource::None},
    };
    for (const auto& s : sources)
        EXPECT_EQ(moveSource(s.fromStore, s.inStore, s.beside), s.source) << s.fromStore << s.inStore << s.beside;
}

}  // namespace
