// The extension rule that tells wave files from MIDI files.
#include "alerts/sound.h"

#include <cstring>

#include "common/cp932.h"

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows file names ignore the case of their letters, and the file chooser
// offers "BELL.WAV" under "*.wav": such a file must not be silent. Only ASCII
// letters fold; the extensions compared against hold nothing else.
bool extensionIs(const char* path, const PathSplit& split, const char* extension) {
    size_t n = std::strlen(extension);
    if (split.end - split.extStart != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (asciiLower(path[split.extStart + i]) != extension[i]) return false;
    return true;
}

}  // namespace

SoundKind soundKindOf(const char* path) {
    if (!path) return SoundKind::None;
    PathSplit split = splitPath(path, SoundPathCapacity);
    if (extensionIs(path, split, ".wav")) return SoundKind::Wave;
    if (extensionIs(path, split, ".mid")) return SoundKind::Midi;
    return SoundKind::None;
}
