// Centring arithmetic, an up-down's value, a number box's width and the sound-file chooser's starting point.
#include "dialogs/dialog_helpers.h"

#include <cstdio>

#include "common/cp932.h"

namespace {

// Half a difference in the signed 32-bit range; the wide intermediate keeps
// extreme rectangles from overflowing, and the division truncates toward zero.
int32_t offsetInto(int32_t outerStart, int32_t outerEnd, int32_t innerStart, int32_t innerEnd) {
    int64_t diff = (int64_t(outerEnd) - outerStart) - (int64_t(innerEnd) - innerStart);
    return static_cast<int32_t>(int64_t(outerStart) + diff / 2);
}

}  // namespace

Point32 centredPosition(int32_t deskLeft, int32_t deskTop, int32_t deskRight, int32_t deskBottom,
                        int32_t winLeft, int32_t winTop, int32_t winRight, int32_t winBottom) {
    return Point32{offsetInto(deskLeft, deskRight, winLeft, winRight),
                   offsetInto(deskTop, deskBottom, winTop, winBottom)};
}

uint32_t upDownValue(uint32_t answer, uint32_t last) {
    const uint32_t position = answer & 0xFFFFu;
    if ((answer >> 16) != 0 || position > last) return last;
    return position;
}

int32_t decimalDigits(uint32_t value) {
    int32_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

int32_t numberBoxGrowth(int32_t textLeft, int32_t textRight, int32_t spinLeft, int32_t textWidth) {
    // Growing the box widens its text area as much, and the up-down follows.
    const int64_t visibleRight = textRight < spinLeft ? textRight : spinLeft;
    const int64_t missing = int64_t(textWidth) - (visibleRight - textLeft);
    return missing > 0 ? static_cast<int32_t>(missing) : 0;
}

void soundFileStart(const char* path, char name[SoundPathSize], char folder[SoundPathSize]) {
    // The pieces lie side by side in the path, so drive + folders and
    // name + extension are each one run of it.
    PathSplit s = splitPath(path, SoundPathSize);
    copyRange(name, SoundPathSize, path, s.dirEnd, s.end);
    copyRange(folder, SoundPathSize, path, 0, s.dirEnd);
}

const char SoundFileFilter[] =
    "WAVE Files(*.wav)\0*.wav\0"
    "MIDI Files(*.mid)\0*.mid\0"
    "All Files(*.*)\0*.*\0";
const size_t SoundFileFilterSize = sizeof SoundFileFilter;

void fieldRefusalText(char* out, size_t outSize, const char* format, const char* fieldName) {
    if (outSize == 0) return;
    endFormattedText(out, outSize, snprintf(out, outSize, format, fieldName ? fieldName : ""));
}
