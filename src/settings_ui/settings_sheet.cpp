// The settings sheet's value mappings: the pages' views of a record and the
// records their OK writes.
#include "settings_ui/settings_sheet.h"

#include "common/cp932.h"
#include "common/face_mode.h"
#include "dialogs/dialog_helpers.h"
#include "settings_ui/sheet_texts.h"

const uint16_t SignalRadioMinutes[SignalRadioCount] = {0, 60, 30, 15, 10, 5};

namespace {

int firstChecked(const bool* checked, int count) {
    for (int i = 0; i < count; ++i)
        if (checked[i]) return i;
    return NoRadio;
}

int faceRadioFor(uint16_t transparent) {
    switch (transparent) {
    case Opaque: return 0;
    case Hatched:
    case Alpha: return 1;
    case Transparent: return 2;
    }
    return NoRadio;
}

int clampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

DisplayPageView displayPageView(const ClockSettings& settings, bool layeredAvailable) {
    DisplayPageView v;
    v.sizeRadio = settings.size >= 1 && settings.size <= 3 ? settings.size - 1 : NoRadio;
    v.faceRadio = faceRadioFor(settings.transparent);
    v.gdipChecked = settings.gdip != 0;
    v.layeredControlsEnabled = layeredAvailable;
    // The trackbar keeps its thumb inside its range, so a small alpha shows at the left end.
    v.alphaPosition = clampInt(settings.alpha / 4, AlphaTrackMin, AlphaTrackMax);
    v.modeRadio = settings.mode <= 1 ? static_cast<int>(settings.mode) : static_cast<int>(NoRadio);
    return v;
}

WorkColors workColorsOf(const ClockSettings& settings) {
    return WorkColors{settings.strColor, settings.backColor, settings.msgColor};
}

void applyDisplayPage(const DisplayPageControls& c, const WorkColors& colors, bool layeredAvailable,
                      ClockSettings& settings) {
    const int size = firstChecked(c.sizeChecked, SizeRadioCount);
    settings.size = size == NoRadio ? 3 : size + 1;
    settings.gdip = layeredAvailable && c.gdipChecked ? 1 : 0;
    settings.alpha = static_cast<uint8_t>(clampInt(c.alphaPosition, AlphaTrackMin, AlphaTrackMax) * 4);
    // 半透明 is the layered alpha when GDI+ is on, else the hatch.
    switch (firstChecked(c.faceChecked, FaceRadioCount)) {
    case 0: settings.transparent = Opaque; break;
    case 1: settings.transparent = settings.gdip == 1 ? Alpha : Hatched; break;
    default: settings.transparent = Transparent; break;
    }
    settings.backColor = colors.backColor;
    settings.msgColor = colors.msgColor;
    settings.mode = c.twelveHourChecked ? 0 : 1;
    settings.strColor = colors.strColor;
}

GeneralPageView generalPageView(const ClockSettings& settings) {
    GeneralPageView v;
    v.signalRadio = NoRadio;
    for (int i = 0; i < SignalRadioCount; ++i)
        if (settings.signal == SignalRadioMinutes[i]) v.signalRadio = i;
    copyWholeChars(v.signalFile, sizeof v.signalFile, settings.signalFile, sizeof settings.signalFile);
    v.topChecked = settings.top != 0;
    v.trayChecked = settings.taskTray != 0;
    v.showChecked = settings.hide == 0;
    return v;
}

void applyGeneralPage(const GeneralPageControls& c, ClockSettings& settings) {
    // The intervals are tested from 60 minutes down and the first checked
    // one counts; 鳴らさない is what is left when none of them is.
    settings.signal = 0;
    for (int i = 1; i < SignalRadioCount; ++i) {
        if (!c.signalChecked[i]) continue;
        settings.signal = SignalRadioMinutes[i];
        break;
    }
    copyWholeChars(settings.signalFile, sizeof settings.signalFile, c.signalFileText ? c.signalFileText : "",
                   c.signalFileText ? c.signalFileRoom : 1);
    settings.top = c.topChecked ? 1 : 0;
    settings.taskTray = c.trayChecked ? 1 : 0;
    settings.hide = c.showChecked ? 0 : 1;
}

int32_t boxNumber(const char* text, size_t room) {
    enum { MostDigits = 4 };
    if (!text) return NoNumber;
    int32_t number = 0;
    size_t digits = 0;
    for (; digits < room && text[digits] != '\0'; ++digits) {
        if (text[digits] < '0' || text[digits] > '9' || digits == MostDigits) return NoNumber;
        number = number * 10 + (text[digits] - '0');
    }
    return digits == 0 ? static_cast<int32_t>(NoNumber) : number;
}

namespace {

bool within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }
bool isHour(int32_t value) { return within(value, HourFirst, HourLast); }

}  // namespace

SoundPageView soundPageView(const ClockSettings& settings) {
    SoundPageView v;
    v.repeatChecked = settings.repeat > 0;
    v.repeatMinutes = v.repeatChecked ? clampInt(settings.repeat, RepeatMinutesFirst, RepeatMaxMinutes)
                                      : static_cast<int32_t>(RepeatFirstMinutes);
    v.quietChecked = settings.quiet != 0;
    v.quietFrom = isHour(settings.quietFrom) ? settings.quietFrom : static_cast<int32_t>(QuietFromDefault);
    v.quietTo = isHour(settings.quietTo) ? settings.quietTo : static_cast<int32_t>(QuietToDefault);
    v.quietFullChecked = settings.quietFull != 0;
    return v;
}

SoundPageRefusal soundPageRefusal(const SoundPageControls& c) {
    if (c.repeatChecked && !within(c.repeatMinutes, RepeatMinutesFirst, RepeatMaxMinutes))
        return {SoundPageBox::RepeatMinutes, SoundPageFault::OutOfRange};
    if (!c.quietChecked) return {SoundPageBox::None, SoundPageFault::None};
    if (!isHour(c.quietFrom)) return {SoundPageBox::QuietFrom, SoundPageFault::OutOfRange};
    if (!isHour(c.quietTo)) return {SoundPageBox::QuietTo, SoundPageFault::OutOfRange};
    // An end at the start would be a span of no hours or of all of them: neither is meant.
    if (c.quietFrom == c.quietTo) return {SoundPageBox::QuietTo, SoundPageFault::SameHours};
    return {SoundPageBox::None, SoundPageFault::None};
}

namespace {

// Each box's name and the notice for a number out of its range.
struct SoundBoxTexts {
    SoundPageBox box;
    const char* name;
    const char* outOfRange;
};
const SoundBoxTexts SoundBoxNotices[] = {
    {SoundPageBox::RepeatMinutes, RepeatMinutesBoxName, RepeatMinutesRefusalFormat},
    {SoundPageBox::QuietFrom, QuietFromBoxName, HourRefusalFormat},
    {SoundPageBox::QuietTo, QuietToBoxName, HourRefusalFormat},
};

}  // namespace

void soundPageRefusalText(char* out, size_t outSize, const SoundPageRefusal& refusal) {
    if (outSize > 0) out[0] = '\0';
    for (const SoundBoxTexts& t : SoundBoxNotices)
        if (t.box == refusal.box)
            fieldRefusalText(out, outSize, refusal.fault == SoundPageFault::SameHours ? SameHoursRefusalFormat
                                                                                        : t.outOfRange,
                             t.name);
}

void applySoundPage(const SoundPageControls& c, ClockSettings& settings) {
    const SoundPageView shown = soundPageView(settings);
    const bool minutesFit = within(c.repeatMinutes, RepeatMinutesFirst, RepeatMaxMinutes);
    settings.repeat = !c.repeatChecked ? 0 : minutesFit ? c.repeatMinutes : shown.repeatMinutes;
    settings.quiet = c.quietChecked ? 1 : 0;
    if (c.quietChecked) {
        settings.quietFrom = isHour(c.quietFrom) ? c.quietFrom : shown.quietFrom;
        settings.quietTo = isHour(c.quietTo) ? c.quietTo : shown.quietTo;
    }
    settings.quietFull = c.quietFullChecked ? 1 : 0;
}
