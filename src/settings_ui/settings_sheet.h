// What the settings sheet's pages show for a settings record, and what their
// OK writes back from the states of their controls.
#pragma once
#include <cstddef>
#include <cstdint>

#include "store/kept_changes.h"
#include "store/settings.h"

// A radio group's checked button, counted from the group's first; NoRadio
// when the stored value has no button.
enum { NoRadio = -1 };

// The face page. Its groups, in the order of their buttons:
//   size  小 中 大            face  不透明 半透明 透明            mode  12 時間 24 時間
enum { SizeRadioCount = 3, FaceRadioCount = 3, ModeRadioCount = 2 };

// The trackbar holds a quarter of the alpha value.
enum { AlphaTrackMin = 4, AlphaTrackMax = 63 };

struct DisplayPageView {
    int sizeRadio;
    int faceRadio;
    bool gdipChecked;
    bool layeredControlsEnabled;  // "GDI+使用", "透過度" and the trackbar
    int alphaPosition;
    int modeRadio;
};
DisplayPageView displayPageView(const ClockSettings& settings, bool layeredAvailable);

// The page's three colours while it is open; the colour buttons change them.
struct WorkColors {
    uint32_t strColor;
    uint32_t backColor;
    uint32_t msgColor;
};
WorkColors workColorsOf(const ClockSettings& settings);

struct DisplayPageControls {
    bool sizeChecked[SizeRadioCount];
    bool faceChecked[FaceRadioCount];
    bool gdipChecked;
    int alphaPosition;
    bool twelveHourChecked;
};
// Writes size, gdip, alpha, transparent, backColor, msgColor, mode and
// strColor, in this order. A group left without a check stores its fallback.
void applyDisplayPage(const DisplayPageControls& controls, const WorkColors& colors, bool layeredAvailable,
                      ClockSettings& settings);

// The chime and window page. The interval radios in the order of their
// buttons, with the minutes each stands for: 鳴らさない 60 30 15 10 5.
enum { SignalRadioCount = 6 };
extern const uint16_t SignalRadioMinutes[SignalRadioCount];

struct GeneralPageView {
    int signalRadio;
    char signalFile[260];
    bool topChecked;
    bool trayChecked;
    bool showChecked;  // "時計を表示する": the clock is not set hidden
};
GeneralPageView generalPageView(const ClockSettings& settings);

struct GeneralPageControls {
    bool signalChecked[SignalRadioCount];
    const char* signalFileText;  // the edit's text, read with room to spare
    size_t signalFileRoom;       // at most this many bytes of it are read
    bool topChecked;
    bool trayChecked;
    bool showChecked;
};
// Writes signal, signalFile, top, taskTray and hide, in this order.
void applyGeneralPage(const GeneralPageControls& controls, ClockSettings& settings);

// The page of how alerts sound ("鳴らし方"): the alarm's sound going on until
// it is answered, for at most the minutes of its box, and the chime kept
// quiet in an hour span and while a window fills the screen. The minutes box
// and the two hour boxes are greyed while their check box is off.
enum { RepeatMinutesFirst = 1, HourFirst = 0, HourLast = 23 };

// A number box's text as a number: its decimal digits, at most four of them;
// NoNumber for an empty box, any other character or a longer number.
enum { NoNumber = -1 };
int32_t boxNumber(const char* text, size_t room);

struct SoundPageView {
    bool repeatChecked;
    int32_t repeatMinutes;  // the stored minutes, else the ones offered at the first check
    bool quietChecked;
    int32_t quietFrom;      // 0..23: a stored hour beyond shows its default
    int32_t quietTo;
    bool quietFullChecked;
};
SoundPageView soundPageView(const ClockSettings& settings);

// The page's controls as OK reads them; the boxes' numbers as boxNumber gives them.
struct SoundPageControls {
    bool repeatChecked;
    int32_t repeatMinutes;
    bool quietChecked;
    int32_t quietFrom;
    int32_t quietTo;
    bool quietFullChecked;
};

// The box whose value keeps the page from being left or OK from going on,
// and why: a box greyed by its check box is never refused.
enum class SoundPageBox { None, RepeatMinutes, QuietFrom, QuietTo };
enum class SoundPageFault { None, OutOfRange, SameHours };
struct SoundPageRefusal {
    SoundPageBox box;
    SoundPageFault fault;
};
SoundPageRefusal soundPageRefusal(const SoundPageControls& controls);
// The notice of a refusal, naming the box by its label, in `out` of `outSize`
// bytes (code page 932, cut at a whole character if need be); empty for None.
void soundPageRefusalText(char* out, size_t outSize, const SoundPageRefusal& refusal);

// Writes repeat, quiet, quietFrom, quietTo and quietFull, in this order. An
// unchecked box writes 0 for its key; the hours are kept as they were while
// the quiet box is off. A number out of its box's range, which the refusal
// above keeps from OK, writes what the page showed, so that REPEAT stays
// within 1..60 while checked and the hours within 0..23.
void applySoundPage(const SoundPageControls& controls, ClockSettings& settings);

// The fields the three pages write, and so the ones whose changes a
// confirmed sheet keeps while the file cannot take them.
constexpr SettingsFields SettingsSheetFields =
    fieldOf(KeySize) | fieldOf(KeyGdip) | fieldOf(KeyAlpha) | fieldOf(KeyTransparent) | fieldOf(KeyBackColor) |
    fieldOf(KeyMsgColor) | fieldOf(KeyMode) | fieldOf(KeyStrColor) | fieldOf(KeySignal) | fieldOf(KeySignalFile) |
    fieldOf(KeyTop) | fieldOf(KeyTaskTray) | fieldOf(KeyHide) | fieldOf(KeyRepeat) | fieldOf(KeyQuiet) |
    fieldOf(KeyQuietFrom) | fieldOf(KeyQuietTo) | fieldOf(KeyQuietFull);
