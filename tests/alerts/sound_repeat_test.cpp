// How long an alert's sound repeats, and which files may loop.
#include <gtest/gtest.h>

#include <cstring>

#include "alerts/sound_repeat.h"

namespace {

// Minutes are held to 0 through 60 before they count as milliseconds: 61 gives the same 3600000 as
// 60, and INT32_MAX must not overflow in the multiplication.
TEST(RepeatLength, MinutesHeldToTheirRange) {
    const struct {
        int32_t minutes;
        uint32_t ms;
    } cases[] = {{0, 0},          {-1, 0},           {INT32_MIN, 0},   {1, 60000},
                 {5, 300000},     {60, 3600000},     {61, 3600000},    {INT32_MAX, 3600000}};
    for (const auto& c : cases) EXPECT_EQ(repeatLengthMs(c.minutes), c.ms) << c.minutes;
}

// Elapsed time is an unsigned difference, so from 0xFFFFF000 to 0x10 is 0x1010 ms and 55888 of
// 60000 remain. Past the end the result stays 0, and an inactive repeat has nothing left whatever
// its times say.
TEST(RepeatLeft, CountsDownToItsEndAcrossTheCounterWrap) {
    const struct {
        SoundRepeat repeat;
        uint32_t now;
        uint32_t left;
    } cases[] = {
        {{true, 1, 1000, 60000}, 1000, 60000},
        {{true, 1, 1000, 60000}, 60999, 1},
        {{true, 1, 1000, 60000}, 61000, 0},
        {{true, 1, 1000, 60000}, 900000, 0},
        // Begun just before the counter came round.
        {{true, 1, 0xFFFFF000u, 60000}, 0x10u, 60000 - 0x1010},
        {{false, 1, 1000, 60000}, 2000, 0},
        {{true, 1, 1000, 0}, 1000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(repeatLeftMs(c.repeat, c.now), c.left) << c.repeat.startedAt << " at " << c.now;
}

// A wave needs all 12 bytes, as WAVE stands at offset 8 after RIFF. For MIDI the four bytes MThd
// are enough, or RIFF with RMID at offset 8.
TEST(SoundFile, OnlyAFileOfItsKindMayLoop) {
    const struct {
        SoundKind kind;
        const char* head;
        size_t size;
        bool plays;
    } cases[] = {
        {SoundKind::Wave, "RIFF\x24\0\0\0WAVEfmt ", 12, true},
        {SoundKind::Wave, "RIFF\x24\0\0\0WAVE", 11, false},  // cut short
        {SoundKind::Wave, "RIFF\x24\0\0\0RMID", 12, false},
        {SoundKind::Wave, "MThd\0\0\0\x06\0\0\0\x01", 12, false},
        {SoundKind::Wave, "", 0, false},
        {SoundKind::Midi, "MThd\0\0\0\x06\0\0\0\x01", 12, true},
        {SoundKind::Midi, "MThd", 4, true},
        {SoundKind::Midi, "MTh", 3, false},
        {SoundKind::Midi, "RIFF\x24\0\0\0RMID", 12, true},
        {SoundKind::Midi, "RIFF\x24\0\0\0WAVE", 12, false},
        {SoundKind::Midi, "ID3\x03\0\0\0\0\0\0\0\0", 12, false},
        {SoundKind::None, "RIFF\x24\0\0\0WAVE", 12, false},
    };
    for (const auto& c : cases) {
        // Sizes are given explicitly because the headers contain zero bytes, and none may exceed
        // SoundHeaderSize.
        unsigned char head[SoundHeaderSize] = {};
        std::memcpy(head, c.head, c.size);
        EXPECT_EQ(soundFileIs(c.kind, head, c.size), c.plays) << static_cast<int>(c.kind) << " " << c.head;
    }
    // A null header is refused even when the size claims 12 bytes.
    EXPECT_FALSE(soundFileIs(SoundKind::Wave, nullptr, 12));
}

}  // namespace
