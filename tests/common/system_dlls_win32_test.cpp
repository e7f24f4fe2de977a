// The winmm table: filled from the system's winmm (its wide text calls),
// silent without it, and a test's recorder left in place.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/system_dlls_win32.h"

namespace {

// The test's recorder. The table must still point to this very function after loading.
UINT WINAPI sevenDevices() { return 7; }

// winmmCalls is one table shared by the whole program, and these tests overwrite its entries.
// Setting the defaults before and after each test keeps a recorder or a silent entry from reaching
// the next one.
class WinmmTable : public ::testing::Test {
protected:
    void SetUp() override { winmmCalls = winmmCallsDefaults; }
    void TearDown() override { winmmCalls = winmmCallsDefaults; }
    // GetModuleHandleW finds a module already in the process and adds no reference, so there is
    // nothing to free. The void pointer lets entries of different signatures be compared with one
    // helper.
    static void* address(const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"winmm.dll"), name));
    }
};

TEST_F(WinmmTable, FilledFromTheSystemFoldersWinmm) {
    ASSERT_TRUE(loadWinmm());
    HMODULE winmm = GetModuleHandleW(L"winmm.dll");
    ASSERT_NE(winmm, nullptr);
    wchar_t loaded[MAX_PATH], system[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(winmm, loaded, MAX_PATH), 0u);
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    // Compares the full path without regard to case, since Windows may spell the same folder in
    // different case.
    EXPECT_EQ(lstrcmpiW(loaded, (std::wstring(system) + L"\\winmm.dll").c_str()), 0);

    // The wide text calls: a path is never read in the system's code page.
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.sndPlaySound), address("sndPlaySoundW"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.mciSendCommand), address("mciSendCommandW"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.waveOutGetNumDevs), address("waveOutGetNumDevs"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.midiOutGetNumDevs), address("midiOutGetNumDevs"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
}

TEST_F(WinmmTable, FirstCallLoadsAndAnswersAndARecorderStays) {
    // Put in before anything is loaded, so the load set off below meets an entry that is no longer
    // the default and must leave it alone.
    winmmCalls.midiOutGetNumDevs = sevenDevices;
    const DWORD before = timeGetTime();
    const DWORD got = winmmCalls.timeGetTime();  // a stand-in: loads, then answers
    // Unsigned subtraction stays right when the millisecond counter wraps to 0 between the two
    // readings.
    EXPECT_LE(got - before, 1000u);
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
    // Compared with winmm's own answer, so the test holds on a machine with any number of devices.
    EXPECT_EQ(winmmCalls.waveOutGetNumDevs(), waveOutGetNumDevs());
    EXPECT_EQ(winmmCalls.midiOutGetNumDevs, sevenDevices);
}

TEST_F(WinmmTable, WithoutWinmmTheClockIsSilentAndCountsWithTheTickCount) {
    // A null module takes the place of a failed load, though winmm itself is in this process.
    fillWinmmCalls(nullptr);
    EXPECT_EQ(winmmCalls.waveOutGetNumDevs(), 0u);
    EXPECT_EQ(winmmCalls.midiOutGetNumDevs(), 0u);
    EXPECT_FALSE(winmmCalls.sndPlaySound(L"C:\\any.wav", SND_ASYNC));
    MCI_OPEN_PARMSW open = {};
    open.lpstrDeviceType = L"sequencer";
    // MCI reports success as 0, so the silent entry has to return something else, or a caller
    // would go on with a device that was never opened.
    EXPECT_NE(winmmCalls.mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)), 0u);
    const DWORD before = GetTickCount();
    EXPECT_LE(winmmCalls.timeGetTime() - before, 1000u);
    EXPECT_NE(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
}

TEST(SystemLibrary, LoadsByTheSystemPathAndRefusesAnOverlongName) {
    HMODULE comdlg = loadSystemLibrary(L"comdlg32.dll");
    ASSERT_NE(comdlg, nullptr);
    FreeLibrary(comdlg);
    EXPECT_EQ(loadSystemLibrary(L"no_such_library_here.dll"), nullptr);
    // With its extension the name has 304 characters, more than MAX_PATH (260) even before the
    // system folder is put in front.
    std::wstring longName(300, L'a');
    EXPECT_EQ(loadSystemLibrary((longName + L".dll").c_str()), nullptr);
}

}  // namespace
