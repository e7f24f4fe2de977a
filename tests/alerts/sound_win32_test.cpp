// The sound player against the real waveform output (seen through the ALSA
// capture file) and, for MIDI, against recorders of the MCI calls. The stored
// paths are code page 932 and reach the platform in UTF-16 at every system
// code page.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alerts/sound_win32.h"
#include "common/text_win32.h"
#include "support/capture_win32.h"

namespace {

// ---- the waveform player, for real ----------------------------------------

// The file a stored code page 932 path names.
std::wstring fileOf(const std::string& path) { return WideText<MAX_PATH>(path.c_str(), MAX_PATH).text; }

// A folder of its own under the temp folder, with files made by the test
// under code page 932 names (as the settings and alarm files store them).
class WavePlayback : public ::testing::Test {
protected:
    std::string folder;  // code page 932, with its trailing backslash

    void SetUp() override {
        ASSERT_TRUE(testsupport::resetCapture()) << "no capture file from the Wine runner";
        waveDevices = waveOutGetNumDevs();
        ASSERT_GT(waveDevices, 0u);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        char stored[MAX_PATH];
        ASSERT_EQ(wideToCp932(temp, stored, sizeof stored, Cp932Cut::Never), Cp932Fit::Held);
        folder = std::string(stored) + "sound_win32_test\\";
        CreateDirectoryW(fileOf(folder).c_str(), nullptr);
    }
    void TearDown() override {
        stop(waveDevices, 0);
        for (const std::string& f : made) DeleteFileW(fileOf(f).c_str());
        for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) RemoveDirectoryW(fileOf(*it).c_str());
        DeleteFileW(fileOf(folder + "made.wav").c_str());
        RemoveDirectoryW(fileOf(folder).c_str());
    }

    std::string path(const char* name) const { return folder + name; }
    // Written under an ASCII name, then given its own.
    std::string makeWave(const char* name, DWORD ms) {
        std::string p = path(name);
        const std::string made = path("made.wav");
        EXPECT_TRUE(testsupport::writeTestWave(made.c_str(), ms));
        EXPECT_TRUE(MoveFileExW(fileOf(made).c_str(), fileOf(p).c_str(), MOVEFILE_REPLACE_EXISTING)) << p;
        this->made.push_back(p);
        return p;
    }
    void makeDir(const char* name) {
        std::string p = path(name);
        CreateDirectoryW(fileOf(p).c_str(), nullptr);
        dirs.push_back(p);
    }

    // Bytes the capture has gathered `settleMs` after `path` was played for
    // `ms` and then stopped.
    long long captureWhilePlaying(const char* file, DWORD ms, DWORD settleMs) {
        testsupport::resetCapture();
        play(nullptr, file, waveDevices, 0);
        Sleep(ms);
        stop(waveDevices, 0);
        Sleep(settleMs);
        return testsupport::captureSize();
    }

    uint32_t waveDevices = 0;
    std::vector<std::string> made, dirs;
};

TEST_F(WavePlayback, WavFilePlaysAndStopCutsItShort) {
    std::string shortWave = makeWave("short.wav", 500);
    std::string longWave = makeWave("long.wav", 4000);

    // How much a whole half-second sound leaves in the capture.
    long long whole = captureWhilePlaying(shortWave.c_str(), 1500, 200);
    ASSERT_GT(whole, 0) << "a .wav file must play";

    // Four seconds stopped after a quarter of one, and looked at well after:
    // far less than the whole length (eight times the half second), whatever
    // the output buffers ahead.
    long long cut = captureWhilePlaying(longWave.c_str(), 250, 2500);
    EXPECT_GT(cut, 0);
    EXPECT_LT(cut, whole * 8 / 2) << "the long sound went on after stop (" << cut << " bytes; "
                                  << whole << " for half a second)";
}

TEST_F(WavePlayback, NoWaveDeviceMeansSilence) {
    std::string p = makeWave("bell.wav", 300);
    testsupport::resetCapture();
    play(nullptr, p.c_str(), 0, 0);
    Sleep(700);
    EXPECT_EQ(testsupport::captureSize(), 0);
}

TEST_F(WavePlayback, OtherNamesPlayNothingEvenWhenTheFileIsAWave) {
    // Each file really holds a playable wave, so only the name keeps it silent.
    makeDir("sounds.old");
    const char* names[] = {"tune.midi", "bell.rmi", "sounds.old\\bell"};
    std::vector<std::string> paths;
    for (const char* n : names) paths.push_back(makeWave(n, 300));
    paths.push_back("");
    for (const std::string& p : paths) {
        testsupport::resetCapture();
        play(nullptr, p.c_str(), waveDevices, 0);
        Sleep(700);
        EXPECT_EQ(testsupport::captureSize(), 0) << "played: '" << p << "'";
    }
}

TEST_F(WavePlayback, UpperCaseNamesPlay) {
    // The file chooser offers these under "*.wav"; an alarm must not be silent for them.
    for (const char* n : {"BELL.WAV", "Chime.Wav"}) {
        std::string p = makeWave(n, 300);
        testsupport::resetCapture();
        play(nullptr, p.c_str(), waveDevices, 0);
        Sleep(700);
        EXPECT_GT(testsupport::captureSize(), 0) << "silent: '" << p << "'";
    }
}

TEST_F(WavePlayback, EmptyPathStopsWhatPlays) {
    std::string p = makeWave("long.wav", 4000);
    long long cut = 0;
    testsupport::resetCapture();
    play(nullptr, p.c_str(), waveDevices, 0);
    Sleep(250);
    play(nullptr, "", waveDevices, 0);
    Sleep(200);
    cut = testsupport::captureSize();
    Sleep(1000);
    EXPECT_GT(cut, 0);
    EXPECT_EQ(testsupport::captureSize(), cut) << "the sound went on after an empty path";
}

TEST_F(WavePlayback, Cp932PathWithBackslashTrailBytePlays) {
    // 0x95 0x5C is 表; its second byte must not split the name. お茶 is in
    // no single-byte code page: the path is code page 932's, not the system's.
    makeDir("\x95\x5C");
    const char* names[] = {"\x95\x5C\\bell.wav", "\x95\x5C.wav", "\x82\xA8\x92\x83.wav"};
    for (const char* n : names) {
        std::string p = makeWave(n, 300);
        testsupport::resetCapture();
        play(nullptr, p.c_str(), waveDevices, 0);
        Sleep(800);
        EXPECT_GT(testsupport::captureSize(), 0) << "silent: " << p;
    }
}

// ---- the MCI sequence, through recorders ----------------------------------

struct MciCall {
    MCIDEVICEID device;
    UINT message;
    DWORD_PTR flags;
    DWORD_PTR callback;
    DWORD from;
    std::wstring deviceType;
    std::wstring element;
    bool hasAlias;
};
struct SndCall {
    bool nullPath;
    std::wstring path;
    UINT flags;
};

// What the recorders saw, in one list so that the order across the two kinds is visible.
struct Recorded {
    std::vector<std::string> order;
    std::vector<MciCall> mci;
    std::vector<SndCall> snd;
    MCIERROR openResult = 0;
    MCIDEVICEID nextDevice = 0;
};
Recorded rec;

BOOL WINAPI recordSndPlaySound(LPCWSTR path, UINT flags) {
    rec.snd.push_back({path == nullptr, path ? path : L"", flags});
    rec.order.push_back(path ? "snd play" : "snd stop");
    return TRUE;
}

MCIERROR WINAPI recordMciSendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    MciCall call{device, message, flags, 0, 0, L"", L"", false};
    switch (message) {
    case MCI_OPEN: {
        // mciSendCommandW reads the open record as wide.
        auto* open = reinterpret_cast<MCI_OPEN_PARMSW*>(parameters);
        call.callback = open->dwCallback;
        call.deviceType = open->lpstrDeviceType ? open->lpstrDeviceType : L"";
        call.element = open->lpstrElementName ? open->lpstrElementName : L"";
        call.hasAlias = open->lpstrAlias != nullptr;
        rec.order.push_back("open");
        rec.mci.push_back(call);
        if (rec.openResult != 0) return rec.openResult;
        open->wDeviceID = rec.nextDevice;
        return 0;
    }
    case MCI_PLAY: {
        auto* p = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
        call.callback = p->dwCallback;
        call.from = p->dwFrom;
        rec.order.push_back("play " + std::to_string(device));
        break;
    }
    case MCI_STOP:
        call.callback = reinterpret_cast<MCI_GENERIC_PARMS*>(parameters)->dwCallback;
        rec.order.push_back("stop " + std::to_string(device));
        break;
    case MCI_CLOSE:
        call.callback = reinterpret_cast<MCI_GENERIC_PARMS*>(parameters)->dwCallback;
        rec.order.push_back("close " + std::to_string(device));
        break;
    default:
        rec.order.push_back("other");
    }
    rec.mci.push_back(call);
    return 0;
}

class MidiSequence : public ::testing::Test {
protected:
    void SetUp() override {
        rec = Recorded();
        winmmCalls.sndPlaySound = recordSndPlaySound;
        winmmCalls.mciSendCommand = recordMciSendCommand;
        midiDeviceId = 0;
    }
    void TearDown() override {
        winmmCalls = winmmCallsDefaults;
        midiDeviceId = 0;
    }
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    const std::vector<std::string>& order() const { return rec.order; }
    using Steps = std::vector<std::string>;
};

TEST_F(MidiSequence, OpenAndPlayFromTheStartWithNotification) {
    rec.nextDevice = 7;
    play(owner, "C:\\\x83\x54\x83\x45\x83\x93\x83\x68\\tune.mid", 0, 1);  // サウンド
    EXPECT_EQ(order(), (Steps{"stop 0", "close 0", "open", "play 7"}));
    ASSERT_EQ(rec.mci.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(rec.mci[i].flags, static_cast<DWORD_PTR>(MCI_WAIT));
        EXPECT_EQ(rec.mci[i].callback, 0u);
    }
    const MciCall& open = rec.mci[2];
    EXPECT_EQ(open.device, 0u);
    EXPECT_EQ(open.flags, 0x2202u);
    EXPECT_EQ(open.callback, 0u);
    EXPECT_EQ(open.deviceType, L"sequencer");
    EXPECT_EQ(open.element, L"C:\\サウンド\\tune.mid");
    EXPECT_FALSE(open.hasAlias);
    const MciCall& playCall = rec.mci[3];
    EXPECT_EQ(playCall.flags, static_cast<DWORD_PTR>(MCI_NOTIFY | MCI_FROM));
    EXPECT_EQ(playCall.callback, reinterpret_cast<DWORD_PTR>(owner));
    EXPECT_EQ(playCall.from, 0u);
    EXPECT_EQ(midiDeviceId, 7);
    EXPECT_TRUE(rec.snd.empty());
}

TEST_F(MidiSequence, EveryOpenFollowsStopAndCloseOfTheLastDevice) {
    rec.nextDevice = 7;
    play(owner, "a.mid", 0, 1);
    rec.order.clear();
    rec.nextDevice = 9;
    play(owner, "b.mid", 0, 1);
    EXPECT_EQ(order(), (Steps{"stop 7", "close 7", "open", "play 9"}));
    EXPECT_EQ(midiDeviceId, 9);
}

TEST_F(MidiSequence, FailedOpenKeepsTheOldIdAndPlaysNothing) {
    rec.nextDevice = 7;
    play(owner, "a.mid", 0, 1);
    rec.order.clear();
    rec.openResult = MCIERR_FILE_NOT_FOUND;
    rec.nextDevice = 9;
    play(owner, "C:\\missing.mid", 0, 1);
    EXPECT_EQ(order(), (Steps{"stop 7", "close 7", "open"}));
    EXPECT_EQ(midiDeviceId, 7);
    // The next stop still goes to the old, closed device.
    rec.order.clear();
    stop(0, 1);
    EXPECT_EQ(order(), (Steps{"stop 7", "close 7"}));
}

TEST_F(MidiSequence, DeviceCountsGateEachKind) {
    struct Case {
        const char* path;
        uint32_t wave, midi;
        Steps steps;
    } cases[] = {
        {"tune.mid", 1, 0, {"snd stop"}},
        {"bell.wav", 0, 1, {"stop 0", "close 0"}},
        {"bell.wav", 0, 0, {}},
        {"tune.mid", 0, 0, {}},
        {"tune.MID", 1, 1, {"stop 0", "close 0", "snd stop", "open", "play 0"}},
        {"tune.midi", 1, 1, {"stop 0", "close 0", "snd stop"}},
        {"", 1, 1, {"stop 0", "close 0", "snd stop"}},
    };
    for (const Case& c : cases) {
        rec.order.clear();
        play(owner, c.path, c.wave, c.midi);
        EXPECT_EQ(order(), c.steps) << c.path << " wave " << c.wave << " midi " << c.midi;
    }
}

TEST_F(MidiSequence, WaveAfterMidiClosesTheSequencerFirst) {
    rec.nextDevice = 7;
    play(owner, "tune.mid", 1, 1);
    rec.order.clear();
    rec.snd.clear();
    play(owner, "C:\\snd\\bell.wav", 1, 1);
    EXPECT_EQ(order(), (Steps{"stop 7", "close 7", "snd stop", "snd play"}));
    ASSERT_EQ(rec.snd.size(), 2u);
    EXPECT_TRUE(rec.snd[0].nullPath);
    EXPECT_EQ(rec.snd[0].flags, 0u);
    EXPECT_EQ(rec.snd[1].path, L"C:\\snd\\bell.wav");
    EXPECT_EQ(rec.snd[1].flags, static_cast<UINT>(SND_ASYNC)) << "SND_ASYNC alone: the default sound stays allowed";
}

TEST_F(MidiSequence, PathFieldWithoutTerminatorReachesThePlatformTerminated) {
    // A whole 260-byte field of name and no terminator: what the platform sees
    // is cut inside the field, so it ends in ".wa" and nothing plays.
    char field[260];
    memset(field, 'a', sizeof field);
    memcpy(field + 256, ".wav", 4);
    play(owner, field, 1, 0);
    EXPECT_EQ(order(), (Steps{"snd stop"}));
}

TEST_F(MidiSequence, OnlyTheEndOfThePiecePlayingNowCounts) {
    rec.nextDevice = 7;
    play(owner, "C:\\snd\\tune.mid", 1, 1);
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 7));
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_FAILURE, 7));
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_ABORTED, 7)) << "a stop's own notice";
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUPERSEDED, 7));
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 6)) << "another device";
    // A second piece: the first one's notices are stale.
    rec.nextDevice = 8;
    play(owner, "C:\\snd\\next.mid", 1, 1);
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 7));
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 8));
    // A wave sound closes the sequencer: no MIDI notice stops it.
    play(owner, "C:\\snd\\chime.wav", 1, 1);
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 8));
}

}  // namespace
