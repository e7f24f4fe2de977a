// The extension rule of the sound player: which paths play as wave, as MIDI, or not at all.
#include <gtest/gtest.h>

#include <cstring>

#include "alerts/sound.h"

namespace {

struct KindCase {
    const char* path;
    SoundKind kind;
};

const KindCase kindCases[] = {
    {"C:\\snd\\bell.wav", SoundKind::Wave},
    {"bell.wav", SoundKind::Wave},
    {"C:bell.wav", SoundKind::Wave},
    {"C:/snd/tune.mid", SoundKind::Midi},
    {"\\\\server\\share\\tune.mid", SoundKind::Midi},
    {"C:\\snd\\tune.mid.wav", SoundKind::Wave},
    // The letters' case does not matter, as in Windows file names.
    {"C:\\snd\\BELL.WAV", SoundKind::Wave},
    {"C:\\snd\\bell.Wav", SoundKind::Wave},
    {"C:\\snd\\tune.MID", SoundKind::Midi},
    {"C:\\snd\\Alarm.Mid", SoundKind::Midi},
    {"C:\\snd\\TUNE.MIDI", SoundKind::None},
    {"C:\\snd\\tune.RMI", SoundKind::None},
    // Other extensions, or the right letters not at the end.
    {"C:\\snd\\tune.midi", SoundKind::None},
    {"C:\\snd\\tune.rmi", SoundKind::None},
    {"C:\\snd\\bell.wav.bak", SoundKind::None},
    {"C:\\snd\\bell.", SoundKind::None},
    {"C:\\snd\\wav", SoundKind::None},
    // A dot in a folder name is no extension of the file.
    {"C:\\sounds.old\\bell", SoundKind::None},
    {"C:/sounds.wav/bell", SoundKind::None},
    {"", SoundKind::None},
    // Code page 932: 0x95 0x5C is one character (a kanji whose trail byte is '\').
    {"C:\\\x95\x5C\\bell.wav", SoundKind::Wave},
    {"C:\\snd\\\x95\x5C.mid", SoundKind::Midi},
    {"C:\\snd\\\x95\x5C.wav\x95\x5C", SoundKind::None},
    {"C:\\snd.old\\\x83\x5C", SoundKind::None},
    // A lead byte takes the byte after it whole, so this dot is no dot.
    {"C:\\snd\\bell\x81.wav", SoundKind::None},
};

TEST(SoundKindOf, ClassifiesByTheExtensionWithoutRegardToCase) {
    for (const KindCase& c : kindCases)
        EXPECT_EQ(soundKindOf(c.path), c.kind) << "path: " << c.path;
}

TEST(SoundKindOf, NullPathPlaysNothing) { EXPECT_EQ(soundKindOf(nullptr), SoundKind::None); }

TEST(SoundKindOf, FieldWithoutTerminatorIsReadOnlyToItsWidth) {
    // A full 260-byte field ending in ".wav" and no terminator: still a wave file.
    char* field = new char[SoundPathCapacity];
    std::memset(field, 'a', SoundPathCapacity);
    std::memcpy(field + SoundPathCapacity - 4, ".wav", 4);
    EXPECT_EQ(soundKindOf(field), SoundKind::Wave);
    delete[] field;

    // Past the field's width the name is not looked at, so this ".wav" is cut to ".w".
    char longer[SoundPathCapacity + 8];
    std::memset(longer, 'a', sizeof longer);
    std::memcpy(longer + SoundPathCapacity - 2, ".wav", 4);
    longer[sizeof longer - 1] = '\0';
    EXPECT_EQ(soundKindOf(longer), SoundKind::None);
}

}  // namespace
