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
#include "res/resource.h"
#include "support/capture_win32.h"
#include "support/window_win32.h"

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

TEST_F(WavePlayback, ARepeatingSoundGoesOnPastItsLengthUntilStopped) {
    std::string p = makeWave("loop.wav", 300);
    testsupport::resetCapture();
    play(nullptr, p.c_str(), waveDevices, 0);
    Sleep(1500);
    const long long once = testsupport::captureSize();
    ASSERT_GT(once, 0);

    testsupport::resetCapture();
    const uint32_t alert = play(nullptr, p.c_str(), waveDevices, 0, 60000, 1000);
    EXPECT_NE(alert, 0u);
    Sleep(1500);
    const long long looped = testsupport::captureSize();
    EXPECT_GT(looped, once * 3) << "a 300 ms sound repeated for 1.5 s (" << looped << " bytes; " << once << " once)";
    stop(waveDevices, 0);
    Sleep(300);
    const long long stopped = testsupport::captureSize();
    Sleep(1000);
    EXPECT_EQ(testsupport::captureSize(), stopped) << "the loop went on after stop";
    EXPECT_FALSE(soundRepeat.active);
}

// ---- the MCI sequence and the loop flags, through recorders --------------

struct MciCall {
    MCIDEVICEID device;
    UINT message;
    DWORD_PTR flags;
    DWORD_PTR callback;
    DWORD from;
    std::wstring deviceType;
    std::wstring element;
    bool hasAlias;
    DWORD thread;
};
struct SndCall {
    bool nullPath;
    std::wstring path;
    UINT flags;
};

// What the recorders saw, in one list so that the order across the two kinds
// is visible. The sequencer opens on a thread of its own: the list is read
// only once its result has come back to the test's thread.
struct Recorded {
    std::vector<std::string> order;
    std::vector<MciCall> mci;
    std::vector<SndCall> snd;
    MCIERROR openResult = 0;
    MCIDEVICEID nextDevice = 0;
    HANDLE openGate = nullptr;  // set: the open waits for it, as a slow sequencer does
};
Recorded rec;
int openedMessages = 0;

BOOL WINAPI recordSndPlaySound(LPCWSTR path, UINT flags) {
    rec.snd.push_back({path == nullptr, path ? path : L"", flags});
    rec.order.push_back(path ? "snd play" : "snd stop");
    return TRUE;
}

MCIERROR WINAPI recordMciSendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    MciCall call{device, message, flags, 0, 0, L"", L"", false, GetCurrentThreadId()};
    switch (message) {
    case MCI_OPEN: {
        if (rec.openGate) WaitForSingleObject(rec.openGate, 10000);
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

// The clock's part in a MIDI sound: it hands the open's result to the player.
LRESULT CALLBACK ownerProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SEQUENCER_OPENED) {
        onSequencerOpened(w, wParam, lParam);
        ++openedMessages;
        return 0;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

class MidiSequence : public ::testing::Test {
protected:
    void SetUp() override {
        rec = Recorded();
        openedMessages = 0;
        winmmCalls.sndPlaySound = recordSndPlaySound;
        winmmCalls.mciSendCommand = recordMciSendCommand;
        midiDeviceId = 0;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ownerProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MirvaneSoundOwner";
        RegisterClassW(&wc);  // fails harmlessly once it is there
        owner = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                nullptr);
        ASSERT_NE(owner, nullptr);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        midiFile = std::wstring(temp) + L"sound_win32_tune.mid";
        textFile = std::wstring(temp) + L"sound_win32_text.mid";
        writeBytes(midiFile, std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14));
        writeBytes(textFile, "not a tune");
    }
    void TearDown() override {
        stop(1, 1);
        if (rec.openGate) {  // an open still held comes back before the recorders go
            SetEvent(rec.openGate);
            settle(2000);
            CloseHandle(rec.openGate);
        }
        DestroyWindow(owner);
        DeleteFileW(midiFile.c_str());
        DeleteFileW(textFile.c_str());
        winmmCalls = winmmCallsDefaults;
        midiDeviceId = 0;
    }
    static void writeBytes(const std::wstring& path, const std::string& bytes) {
        HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (f != INVALID_HANDLE_VALUE) WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    // Handles messages until `opens` more opens have come back (or `ms` have passed).
    bool settle(DWORD ms = 5000, int opens = 1) {
        const int until = openedMessages + opens;
        const DWORD start = GetTickCount();
        while (openedMessages < until && GetTickCount() - start < ms) testsupport::pumpMessages(5);
        return openedMessages >= until;
    }
    // A MIDI sound played and its open come back.
    uint32_t playOpened(const char* path, uint32_t wave = 0, uint32_t midi = 1, uint32_t repeatMs = 0) {
        const uint32_t alert = play(owner, path, wave, midi, repeatMs, 1000);
        EXPECT_TRUE(settle()) << "no open came back for " << path;
        return alert;
    }
    std::string stored(const std::wstring& path) const {
        char cp932[MAX_PATH];
        wideToCp932(path.c_str(), cp932, sizeof cp932, Cp932Cut::Never);
        return cp932;
    }
    HWND owner = nullptr;
    std::wstring midiFile, textFile;
    const std::vector<std::string>& order() const { return rec.order; }
    using Steps = std::vector<std::string>;
};

TEST_F(MidiSequence, OpenOffTheClocksThreadThenPlayFromTheStartWithNotification) {
    rec.nextDevice = 7;
    playOpened("C:\\\x83\x54\x83\x45\x83\x93\x83\x68\\tune.mid");  // サウンド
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
    EXPECT_NE(open.thread, GetCurrentThreadId()) << "the open must not hold up the clock's thread";
    const MciCall& playCall = rec.mci[3];
    EXPECT_EQ(playCall.flags, static_cast<DWORD_PTR>(MCI_NOTIFY | MCI_FROM));
    EXPECT_EQ(playCall.callback, reinterpret_cast<DWORD_PTR>(owner));
    EXPECT_EQ(playCall.from, 0u);
    EXPECT_EQ(playCall.thread, GetCurrentThreadId());
    EXPECT_EQ(midiDeviceId, 7);
    EXPECT_TRUE(rec.snd.empty());
}

TEST_F(MidiSequence, TheClockAnswersWhileTheSequencerOpens) {
    rec.openGate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    rec.nextDevice = 7;
    const DWORD before = GetTickCount();
    play(owner, "tune.mid", 0, 1);
    EXPECT_LT(GetTickCount() - before, 1000u) << "play waited for the open";
    EXPECT_EQ(SendMessageW(owner, WM_GETTEXTLENGTH, 0, 0), 0) << "the window answers meanwhile";
    EXPECT_FALSE(settle(300)) << "the open is still held";
    SetEvent(rec.openGate);
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), (Steps{"stop 0", "close 0", "open", "play 7"}));
}

TEST_F(MidiSequence, AStopOrAnotherSoundWhileOpeningClosesTheLateDevice) {
    rec.openGate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    rec.nextDevice = 9;
    play(owner, "late.mid", 1, 1);
    stop(1, 1);
    SetEvent(rec.openGate);
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), (Steps{"stop 0", "close 0", "snd stop", "stop 0", "close 0", "snd stop", "open", "close 9"}))
        << "a stopped alarm must not start late";
    EXPECT_EQ(midiDeviceId, 0);

    // A wave sound started while a piece opens is not cut off by it.
    ResetEvent(rec.openGate);
    rec.order.clear();
    play(owner, "late.mid", 1, 1);
    play(owner, "C:\\snd\\bell.wav", 1, 1);
    SetEvent(rec.openGate);
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), (Steps{"stop 0", "close 0", "snd stop", "stop 0", "close 0", "snd stop", "snd play", "open",
                              "close 9"}));
}

TEST_F(MidiSequence, EveryOpenFollowsStopAndCloseOfTheLastDevice) {
    rec.nextDevice = 7;
    playOpened("a.mid");
    rec.order.clear();
    rec.nextDevice = 9;
    playOpened("b.mid");
    EXPECT_EQ(order(), (Steps{"stop 7", "close 7", "open", "play 9"}));
    EXPECT_EQ(midiDeviceId, 9);
}

TEST_F(MidiSequence, FailedOpenKeepsTheOldIdAndPlaysNothing) {
    rec.nextDevice = 7;
    playOpened("a.mid");
    rec.order.clear();
    rec.openResult = MCIERR_FILE_NOT_FOUND;
    rec.nextDevice = 9;
    playOpened("C:\\missing.mid");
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
        {"tune.MID", 1, 1, {"stop 0", "close 0", "snd stop", "open", "play 5"}},
        {"tune.midi", 1, 1, {"stop 0", "close 0", "snd stop"}},
        {"", 1, 1, {"stop 0", "close 0", "snd stop"}},
    };
    rec.nextDevice = 5;
    for (const Case& c : cases) {
        rec.order.clear();
        midiDeviceId = 0;
        play(owner, c.path, c.wave, c.midi);
        if (c.steps.size() > 3) settle();
        EXPECT_EQ(order(), c.steps) << c.path << " wave " << c.wave << " midi " << c.midi;
    }
}

TEST_F(MidiSequence, WithoutAWindowNoSequencerOpens) {
    play(nullptr, "tune.mid", 0, 1);
    EXPECT_FALSE(settle(300));
    EXPECT_EQ(order(), (Steps{"stop 0", "close 0"}));
}

TEST_F(MidiSequence, WaveAfterMidiClosesTheSequencerFirst) {
    rec.nextDevice = 7;
    playOpened("tune.mid", 1, 1);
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
    playOpened("C:\\snd\\tune.mid", 1, 1);
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 7));
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_FAILURE, 7));
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_ABORTED, 7)) << "a stop's own notice";
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUPERSEDED, 7));
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 6)) << "another device";
    // A second piece: the first one's notices are stale.
    rec.nextDevice = 8;
    playOpened("C:\\snd\\next.mid", 1, 1);
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 7));
    EXPECT_TRUE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 8));
    // A wave sound closes the sequencer: no MIDI notice stops it.
    play(owner, "C:\\snd\\chime.wav", 1, 1);
    EXPECT_FALSE(endsCurrentPiece(MCI_NOTIFY_SUCCESSFUL, 8));
}

TEST_F(MidiSequence, ARepeatingPieceStartsAgainFromItsBeginningUntilStopped) {
    rec.nextDevice = 7;
    const uint32_t alert = playOpened(stored(midiFile).c_str(), 1, 1, 60000);
    EXPECT_NE(alert, 0u);
    rec.order.clear();
    rec.mci.clear();
    EXPECT_FALSE(playPieceAgain(owner, MCI_NOTIFY_FAILURE)) << "a failed piece is not tried again";
    EXPECT_TRUE(playPieceAgain(owner, MCI_NOTIFY_SUCCESSFUL));
    EXPECT_EQ(order(), (Steps{"play 7"}));
    ASSERT_EQ(rec.mci.size(), 1u);
    EXPECT_EQ(rec.mci[0].flags, static_cast<DWORD_PTR>(MCI_NOTIFY | MCI_FROM));
    EXPECT_EQ(rec.mci[0].from, 0u);
    EXPECT_EQ(rec.mci[0].callback, reinterpret_cast<DWORD_PTR>(owner));
    stop(1, 1);
    EXPECT_FALSE(playPieceAgain(owner, MCI_NOTIFY_SUCCESSFUL)) << "stopped: it ends";

    // Played once, the piece ends as ever.
    EXPECT_EQ(playOpened(stored(midiFile).c_str(), 1, 1, 0), 0u);
    EXPECT_FALSE(playPieceAgain(owner, MCI_NOTIFY_SUCCESSFUL));
}

TEST_F(MidiSequence, OnlyAFileThatCanPlayLoops) {
    const std::string tune = stored(midiFile), text = stored(textFile);
    // A wave file of text, a missing one, a MIDI file of text: each plays as once.
    const std::string missing = stored(midiFile + L".gone.wav");
    play(owner, missing.c_str(), 1, 1, 60000, 1000);
    ASSERT_FALSE(rec.snd.empty());
    EXPECT_EQ(rec.snd.back().flags, static_cast<UINT>(SND_ASYNC)) << "the default sound plays once, not in a loop";
    EXPECT_FALSE(soundRepeat.active);

    rec.nextDevice = 7;
    EXPECT_EQ(playOpened(text.c_str(), 1, 1, 60000), 0u);
    EXPECT_FALSE(soundRepeat.active);
    EXPECT_FALSE(playPieceAgain(owner, MCI_NOTIFY_SUCCESSFUL));

    // A sequencer that will not open it after all: nothing repeats.
    rec.openResult = MCIERR_INVALID_FILE;
    EXPECT_NE(playOpened(tune.c_str(), 1, 1, 60000), 0u);
    EXPECT_FALSE(soundRepeat.active);
}

TEST_F(MidiSequence, OnlyTheSoundingAlertsOwnOkAnswersIt) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring waveFile = std::wstring(temp) + L"sound_win32_loop.wav";
    ASSERT_TRUE(testsupport::writeTestWave(waveFile.c_str(), 100));
    const std::string wave = stored(waveFile);

    const uint32_t first = play(owner, wave.c_str(), 1, 0, 60000, 1000);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(rec.snd.back().flags, static_cast<UINT>(SND_ASYNC | SND_LOOP));
    EXPECT_EQ(soundRepeat.startedAt, 1000u);
    EXPECT_EQ(soundRepeat.lengthMs, 60000u);
    // A new alert replaces it and counts its minutes anew.
    const uint32_t second = play(owner, wave.c_str(), 1, 0, 120000, 50000);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(soundRepeat.startedAt, 50000u);
    EXPECT_EQ(soundRepeat.lengthMs, 120000u);

    rec.order.clear();
    answerRepeat(first, 1, 0);
    answerRepeat(0, 1, 0);
    EXPECT_TRUE(order().empty()) << "the first alert's OK, or one played once, leaves the new sound";
    EXPECT_TRUE(soundRepeat.active);
    answerRepeat(second, 1, 0);
    EXPECT_EQ(order(), (Steps{"snd stop"}));
    EXPECT_FALSE(soundRepeat.active);
    DeleteFileW(waveFile.c_str());
}

}  // namespace
