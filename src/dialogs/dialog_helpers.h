// What the shared dialog helpers compute: where a centred window goes, how
// wide a number box must be, and where the sound-file chooser opens.
#pragma once
#include <cstddef>
#include <cstdint>

struct Point32 {
    int32_t x, y;
};

// The top-left corner that centres a window of the given outer rectangle on
// the desktop's; a window larger than the desktop gets a negative offset, and
// odd differences round toward zero.
Point32 centredPosition(int32_t deskLeft, int32_t deskTop, int32_t deskRight, int32_t deskBottom,
                        int32_t winLeft, int32_t winTop, int32_t winRight, int32_t winBottom);

// An up-down's value from its UDM_GETPOS answer: the position in the low
// half, an error flag in the high half when the text in its box is no number
// within the range. An error, or a position past `last`, gives `last`.
uint32_t upDownValue(uint32_t answer, uint32_t last);

// How many decimal digits `value` is written with (1 for 0).
int32_t decimalDigits(uint32_t value);

// How many pixels a number box must grow to the right, its up-down moving
// along, so that `textWidth` pixels of digits fit in its text area
// (`textLeft` to `textRight`) left of the up-down's left edge `spinLeft`;
// all in one window's coordinates. 0 where they fit already.
int32_t numberBoxGrowth(int32_t textLeft, int32_t textRight, int32_t spinLeft, int32_t textWidth);

enum { SoundPathSize = 260 };

// The file chooser's starting point from the current path (read up to its
// terminator, at most SoundPathSize bytes): `name` = file name and extension,
// `folder` = drive and folders, as code page 932 text.
void soundFileStart(const char* path, char name[SoundPathSize], char folder[SoundPathSize]);

// The chooser's filter pairs, each text and pattern ending in a NUL, the list
// in a double NUL.
extern const char SoundFileFilter[];
extern const size_t SoundFileFilterSize;

// The notice for a field whose typed text cannot be kept, naming the field
// (`format` holds one "%s"), in `out` of `outSize` bytes, cut at a whole
// character if need be.
void fieldRefusalText(char* out, size_t outSize, const char* format, const char* fieldName);
