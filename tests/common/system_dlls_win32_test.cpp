// The winmm table: filled from the system's winmm, silent without it, and a
// test's recorder left in place.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/system_dlls_win32.h"

namespace {

UINT WINAPI sevenDevices() { return 7; }

class WinmmTable : public ::testing::Test {
protected:
    void SetUp() override { winmmCalls = winmmCallsDefaults; }
    void TearDown() override { winmmCalls = winmmCallsDefaults; }
    static void* address(const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("winmm.dll"), name));
    }
};

TEST_F(WinmmTable, FilledFromTheSystemFoldersWinmm) {
    ASSERT_TRUE(loadWinmm());
    HMODULE winmm = GetModuleHandleA("winmm.dll");
    ASSERT_NE(winmm, nullptr);
    char loaded[MAX_PATH], system[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(winmm, loaded, MAX_PATH), 0u);
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    EXPECT_EQ(lstrcmpiA(loaded, (std::string(system) + "\\winmm.dll").c_str()), 0) << loaded;

    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.sndPlaySound), address("sndPlaySoundA"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.mciSendCommand), address("mciSendCommandA"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.waveOutGetNumDevs), address("waveOutGetNumDevs"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.midiOutGetNumDevs), address("midiOutGetNumDevs"));
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
}

TEST_F(WinmmTable, FirstCallLoadsAndAnswersAndARecorderStays) {
    winmmCalls.midiOutGetNumDevs = sevenDevices;
    const DWORD before = timeGetTime();
    const DWORD got = winmmCalls.timeGetTime();  // a stand-in: loads, then answers
    EXPECT_LE(got - before, 1000u);
    EXPECT_EQ(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
    EXPECT_EQ(winmmCalls.waveOutGetNumDevs(), waveOutGetNumDevs());
    EXPECT_EQ(winmmCalls.midiOutGetNumDevs, sevenDevices);
}

TEST_F(WinmmTable, WithoutWinmmTheClockIsSilentAndCountsWithTheTickCount) {
    fillWinmmCalls(nullptr);
    EXPECT_EQ(winmmCalls.waveOutGetNumDevs(), 0u);
    EXPECT_EQ(winmmCalls.midiOutGetNumDevs(), 0u);
    EXPECT_FALSE(winmmCalls.sndPlaySound("C:\\any.wav", SND_ASYNC));
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = "sequencer";
    EXPECT_NE(winmmCalls.mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&open)), 0u);
    const DWORD before = GetTickCount();
    EXPECT_LE(winmmCalls.timeGetTime() - before, 1000u);
    EXPECT_NE(reinterpret_cast<void*>(winmmCalls.timeGetTime), address("timeGetTime"));
}

TEST(SystemLibrary, LoadsByTheSystemPathAndRefusesAnOverlongName) {
    HMODULE comdlg = loadSystemLibrary("comdlg32.dll");
    ASSERT_NE(comdlg, nullptr);
    FreeLibrary(comdlg);
    EXPECT_EQ(loadSystemLibrary("no_such_library_here.dll"), nullptr);
    std::string longName(300, 'a');
    EXPECT_EQ(loadSystemLibrary((longName + ".dll").c_str()), nullptr);
}

}  // namespace
