// The extension rule that tells wave files from MIDI files.
#include "alerts/sound.h"

#include <cstring>

#include "common/cp932.h"

namespace {

bool extensionIs(const char* path, const PathSplit& split, const char* extension) {
    size_t n = std::strlen(extension);
    return split.end - split.extStart == n && std::memcmp(path + split.extStart, extension, n) == 0;
}

}  // namespace

SoundKind soundKindOf(const char* path) {
    if (!path) return SoundKind::None;
    PathSplit split = splitPath(path, SoundPathCapacity);
    if (extensionIs(path, split, ".wav")) return SoundKind::Wave;
    if (extensionIs(path, split, ".mid")) return SoundKind::Midi;
    return SoundKind::None;
}
