// Checks of the Windows test rig itself: the code page, the display and the
// sound capture that the other target tests rely on.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/capture_win32.h"

// The system code page the Wine runner was asked for (MIRVANE_WINE_CODEPAGE,
// 932 unless told): Wine takes it from the locale at every start.
TEST(Rig, AnsiCodePageIsTheOneAskedFor) {
    wchar_t asked[16] = L"932";
    GetEnvironmentVariableW(L"MIRVANE_WINE_CODEPAGE", asked, 16);
    EXPECT_EQ(GetACP(), static_cast<UINT>(_wtoi(asked)));
}

TEST(Rig, ScreenIsThere) {
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    ReleaseDC(nullptr, screen);
}

TEST(Rig, WaveOutputReachesTheCaptureFile) {
    ASSERT_TRUE(testsupport::resetCapture()) << "no capture file from the Wine runner";
    ASSERT_GT(waveOutGetNumDevs(), 0u);
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, path);
    lstrcatA(path, "rig_square.wav");
    ASSERT_TRUE(testsupport::writeTestWave(path, 200));
    ASSERT_TRUE(sndPlaySoundA(path, SND_SYNC | SND_NODEFAULT));
    Sleep(300);
    EXPECT_GT(testsupport::captureSize(), 0);
    DeleteFileA(path);
}
