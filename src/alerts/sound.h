// Which player a sound file goes to, decided from its name alone.
#pragma once
#include <cstddef>

enum class SoundKind { None, Wave, Midi };

// Paths live in 260-byte fields; a name is never read past this.
constexpr size_t SoundPathCapacity = 260;

// ".wav" gives Wave and ".mid" Midi, without regard to the case of their
// letters (".WAV" and ".Mid" play too); any other extension (".midi",
// ".rmi"), none at all, an empty or a null path give None. The extension is taken from the file name's last dot, with
// code page 932 double-byte characters stepped over whole, so a trail byte
// equal to '\' never ends a folder name.
SoundKind soundKindOf(const char* path);
