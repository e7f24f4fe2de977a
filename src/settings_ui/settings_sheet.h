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

// The fields the two pages write, and so the ones whose changes a confirmed
// sheet keeps while the file cannot take them.
constexpr SettingsFields SettingsSheetFields =
    fieldOf(KeySize) | fieldOf(KeyGdip) | fieldOf(KeyAlpha) | fieldOf(KeyTransparent) | fieldOf(KeyBackColor) |
    fieldOf(KeyMsgColor) | fieldOf(KeyMode) | fieldOf(KeyStrColor) | fieldOf(KeySignal) | fieldOf(KeySignalFile) |
    fieldOf(KeyTop) | fieldOf(KeyTaskTray) | fieldOf(KeyHide);
