// The settings sheet's value mappings: what each page shows for a record and
// what its OK writes from the controls, with the fallbacks of the groups, the
// alpha's quarter steps, the chime file cut at a whole character and the
// number boxes of the sound page with their refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/face_mode.h"
#include "settings_ui/settings_sheet.h"

namespace {

ClockSettings sample() {
    ClockSettings s;
    // Zeroes the padding and the fields not set below, such as hide and the sound fields. The
    // tests that compare whole records with memcmp rely on every byte being defined.
    memset(&s, 0, sizeof s);
    s.x = 11;
    s.y = 22;
    s.backColor = 0x000000AA;
    s.strColor = 0x0000BB00;
    s.msgColor = 0x00CC0000;
    s.top = 1;
    s.size = 2;
    s.mode = 1;
    s.signal = 30;
    s.transparent = Alpha;
    strcpy(s.signalFile, "C:\\chime.wav");
    s.taskTray = 1;
    strcpy(s.ezaFile, "C:\\quick.wav");
    strcpy(s.ezaMsg, "quick");
    s.gdip = 1;
    // A multiple of four, so it survives the trackbar unchanged: 160 / 4 = 40 and 40 * 4 = 160.
    s.alpha = 160;
    return s;
}

TEST(DisplayPage, ShowsTheRadioOfEachStoredValue) {
    // Each group is mapped on its own. Sizes 1 to 3 give radios 0 to 2, Hatched and Alpha share
    // face radio 1, and a value outside the known ones checks nothing in its group, as in the last
    // row, where only the size is bad.
    struct Case {
        int32_t size;
        uint16_t transparent, mode;
        int sizeRadio, faceRadio, modeRadio;
    } cases[] = {
        {1, Opaque, 0, 0, 0, 0},
        {2, Hatched, 1, 1, 1, 1},
        {3, Transparent, 1, 2, 2, 1},
        {3, Alpha, 0, 2, 1, 0},  // Alpha shows as 半透明
        {0, 4, 2, NoRadio, NoRadio, NoRadio},
        {4, 0xFFFF, 0xFFFF, NoRadio, NoRadio, NoRadio},
        {-1, Opaque, 0, NoRadio, 0, 0},
    };
    for (const Case& c : cases) {
        ClockSettings s = sample();
        s.size = c.size;
        s.transparent = c.transparent;
        s.mode = c.mode;
        const DisplayPageView v = displayPageView(s, true);
        EXPECT_EQ(v.sizeRadio, c.sizeRadio) << "size " << c.size;
        EXPECT_EQ(v.faceRadio, c.faceRadio) << "transparent " << c.transparent;
        EXPECT_EQ(v.modeRadio, c.modeRadio) << "mode " << c.mode;
    }
}

TEST(DisplayPage, LayeredControlsFollowThePlatformAndShowTheStoredFlag) {
    // The platform decides only whether the controls are enabled. The check mark comes from the
    // record alone, and any nonzero flag counts as set, hence the 5.
    ClockSettings s = sample();
    for (bool layered : {true, false})
        for (int32_t gdip : {0, 1, 5}) {
            s.gdip = gdip;
            const DisplayPageView v = displayPageView(s, layered);
            EXPECT_EQ(v.layeredControlsEnabled, layered);
            EXPECT_EQ(v.gdipChecked, gdip != 0) << "greyed or not, the box shows the stored flag";
        }
}

// Gives the controls as they stand when the user opens the page and touches nothing, so passing
// them on acts like a plain OK. NoRadio equals no index and leaves its group unchecked; for the
// mode that means the twelve-hour radio is off.
DisplayPageControls controlsShowing(const DisplayPageView& v) {
    DisplayPageControls c;
    for (int i = 0; i < SizeRadioCount; ++i) c.sizeChecked[i] = v.sizeRadio == i;
    for (int i = 0; i < FaceRadioCount; ++i) c.faceChecked[i] = v.faceRadio == i;
    c.gdipChecked = v.gdipChecked;
    c.alphaPosition = v.alphaPosition;
    c.twelveHourChecked = v.modeRadio == 0;
    return c;
}

TEST(DisplayPage, AlphaGoesThroughTheTrackbarInQuarters) {
    // The position is the alpha divided by four, rounded down and held to at least 4, and OK
    // stores it times four. So an untouched page turns 255 into 63 and then 252, 101 into 25 and
    // then 100, and 0 into 4 and then 16.
    struct Case {
        uint8_t alpha;
        int position;
        uint8_t stored;
    } cases[] = {
        {160, 40, 160}, {255, 63, 252}, {18, 4, 16}, {0, 4, 16}, {16, 4, 16}, {252, 63, 252}, {101, 25, 100},
    };
    for (bool layered : {true, false})
        for (const Case& c : cases) {
            ClockSettings s = sample();
            s.alpha = c.alpha;
            const DisplayPageView v = displayPageView(s, layered);
            EXPECT_EQ(v.alphaPosition, c.position) << int(c.alpha);
            applyDisplayPage(controlsShowing(v), workColorsOf(s), layered, s);
            EXPECT_EQ(s.alpha, c.stored) << int(c.alpha) << ", also with the trackbar greyed";
        }
}

TEST(DisplayPage, OkWritesTheFaceFieldsAndNothingElse) {
    const ClockSettings live = sample();
    DisplayPageControls c = controlsShowing(displayPageView(live, true));
    // These are plain flags with no radio group behind them, so the old choice has to be cleared
    // by hand. The sample shows size radio 1 and, for Alpha, face radio 1.
    c.sizeChecked[1] = false;
    c.sizeChecked[0] = true;
    c.faceChecked[1] = false;
    c.faceChecked[0] = true;
    c.alphaPosition = 10;
    c.twelveHourChecked = true;
    // The order is text, background, message, which differs from the order of the colours in
    // sample(). Three distinct values make a mix-up visible.
    const WorkColors picked{0x00010203, 0x00040506, 0x00070809};
    ClockSettings s = live;
    applyDisplayPage(c, picked, true, s);

    ClockSettings want = live;
    want.size = 1;
    want.transparent = Opaque;
    want.alpha = 40;
    want.mode = 0;
    want.strColor = 0x00010203;
    want.backColor = 0x00040506;
    want.msgColor = 0x00070809;
    // Compares the whole record, so a write to any other field fails too. Both sides are copies of
    // live, which keeps the untouched bytes equal.
    EXPECT_EQ(memcmp(&s, &want, sizeof want), 0);
}

TEST(DisplayPage, HalfIsAlphaOnlyWithGdipOnAPlatformThatHasIt) {
    struct Case {
        bool layered, gdipChecked;
        int32_t gdip;
        uint16_t transparent;
    } cases[] = {
        {true, true, 1, Alpha},
        {true, false, 0, Hatched},
        {false, true, 0, Hatched},
        {false, false, 0, Hatched},
    };
    for (const Case& c : cases) {
        // The sample starts with gdip 1, Alpha and so the middle face radio checked. The three
        // rows without both conditions must therefore overwrite both fields: on a platform without
        // layering, OK clears the flag even though its box is still checked.
        ClockSettings s = sample();
        DisplayPageControls controls = controlsShowing(displayPageView(s, c.layered));
        controls.gdipChecked = c.gdipChecked;
        applyDisplayPage(controls, workColorsOf(s), c.layered, s);
        EXPECT_EQ(s.gdip, c.gdip) << c.layered << c.gdipChecked;
        EXPECT_EQ(s.transparent, c.transparent) << c.layered << c.gdipChecked;
    }
}

TEST(DisplayPage, GroupsLeftUncheckedStoreTheirFallbacks) {
    ClockSettings s = sample();
    // None of these three values has a radio, so the view checks nothing and OK on the untouched
    // page replaces them with the fallbacks: size 3, Transparent and mode 1.
    s.size = 9;
    s.transparent = 7;
    s.mode = 4;
    DisplayPageControls c = controlsShowing(displayPageView(s, true));
    applyDisplayPage(c, workColorsOf(s), true, s);
    EXPECT_EQ(s.size, 3);
    EXPECT_EQ(s.transparent, Transparent);
    EXPECT_EQ(s.mode, 1);
}

TEST(GeneralPage, ShowsTheIntervalAndTheWindowFlags) {
    // The radios run in the order 0, 60, 30, 15, 10, 5 minutes. The index is the place in that
    // list, and an interval not in it checks none.
    struct Case {
        uint16_t signal;
        int radio;
    } cases[] = {{0, 0}, {60, 1}, {30, 2}, {15, 3}, {10, 4}, {5, 5}, {7, NoRadio}, {120, NoRadio}};
    for (const Case& c : cases) {
        ClockSettings s = sample();
        s.signal = c.signal;
        EXPECT_EQ(generalPageView(s).signalRadio, c.radio) << c.signal;
    }
    ClockSettings s = sample();
    s.top = 0;
    // Any nonzero value counts as checked, not only 1.
    s.taskTray = 2;
    s.hide = 1;
    GeneralPageView v = generalPageView(s);
    EXPECT_FALSE(v.topChecked);
    EXPECT_TRUE(v.trayChecked);
    EXPECT_FALSE(v.showChecked) << "時計を表示する is the clock not set hidden";
    EXPECT_STREQ(v.signalFile, "C:\\chime.wav");
    s.hide = 0;
    EXPECT_TRUE(generalPageView(s).showChecked);
}

TEST(GeneralPage, ChimeFileWithoutTerminatorIsShownCutAtAWholeCharacter) {
    ClockSettings s = sample();
    memset(s.signalFile, 'a', sizeof s.signalFile);
    memcpy(s.signalFile + 258, "音", 2);  // a double-byte character in the last two bytes
    const GeneralPageView v = generalPageView(s);
    // The terminator needs one byte of the 260, and the 259 left would hold only the first half of
    // the last character. It is dropped whole, which leaves 258.
    EXPECT_EQ(strlen(v.signalFile), 258u);
}

GeneralPageControls generalControls(const char* text) {
    GeneralPageControls c;
    // Every check box starts unchecked, so a test sets only what it needs. An untouched
    // showChecked means that OK stores the clock as hidden.
    memset(&c, 0, sizeof c);
    c.signalFileText = text;
    // The room counts the terminator: "x.wav" gives 6.
    c.signalFileRoom = strlen(text) + 1;
    return c;
}

TEST(GeneralPage, FirstCheckedIntervalFromSixtyDownGivesTheChime) {
    // The indexes follow the radio order of the page, with 0 for no chime. Index 0 never wins over
    // another checked one: with 0 and 3 both set the result is 15, and with nothing set it is 0,
    // the same as for index 0 alone.
    struct Case {
        bool checked[SignalRadioCount];
        uint16_t signal;
    } cases[] = {
        {{false, false, false, false, false, false}, 0},
        {{true, false, false, false, false, false}, 0},
        {{false, true, false, false, false, false}, 60},
        {{false, false, false, false, false, true}, 5},
        {{false, false, true, false, true, false}, 30},  // the first of the order counts
        {{true, false, false, true, false, false}, 15},
    };
    for (const Case& c : cases) {
        ClockSettings s = sample();
        GeneralPageControls controls = generalControls("x.wav");
        memcpy(controls.signalChecked, c.checked, sizeof c.checked);
        applyGeneralPage(controls, s);
        EXPECT_EQ(s.signal, c.signal);
    }
}

TEST(GeneralPage, OkWritesTheChimeAndWindowFieldsAndNothingElse) {
    const ClockSettings live = sample();
    GeneralPageControls c = generalControls("D:\\鳴る\\typed.wav");
    c.signalChecked[4] = true;
    c.topChecked = false;
    c.trayChecked = true;
    // The box says shown and the field says hidden, so unchecked is stored as hide = 1.
    c.showChecked = false;
    ClockSettings s = live;
    applyGeneralPage(c, s);

    ClockSettings want = live;
    want.signal = 10;
    strcpy(want.signalFile, "D:\\鳴る\\typed.wav");
    want.top = 0;
    want.taskTray = 1;
    want.hide = 1;
    // The new path is longer than the old one and the sample's field is zero behind its text, so
    // the bytes after the new terminator must be zero as well.
    EXPECT_EQ(memcmp(&s, &want, sizeof want), 0);
}

TEST(GeneralPage, TypedChimeFileIsCutToTheFieldAtAWholeCharacter) {
    // The field takes 259 bytes and a terminator. After 257 letters 音 fills bytes 258 and 259 and
    // only the x is lost; after 258 letters its second byte would be the 260th, so the whole
    // character goes.
    struct Case {
        std::string typed;
        size_t stored;
    } cases[] = {
        {std::string(259, 'a'), 259},
        {std::string(300, 'a'), 259},
        {std::string(258, 'a') + "音", 258},      // the character would end past byte 259
        {std::string(257, 'a') + "音x", 259},
    };
    for (const Case& c : cases) {
        ClockSettings s = sample();
        applyGeneralPage(generalControls(c.typed.c_str()), s);
        EXPECT_EQ(strlen(s.signalFile), c.stored);
        EXPECT_EQ(std::string(s.signalFile), c.typed.substr(0, c.stored));
    }
}

TEST(SoundPage, ShowsTheStoredSoundAndQuietTimes) {
    // A repeat of 0 or less shows the box unchecked with the first-time minutes, and one above 60
    // shows 60. Each hour outside 0 to 23 falls back to its own default, and the hours are shown
    // even while quiet is off.
    struct Case {
        int32_t repeat, quiet, from, to, full;
        bool repeatChecked;
        int32_t minutes;
        bool quietChecked;
        int32_t shownFrom, shownTo;
        bool fullChecked;
    } cases[] = {
        {0, 0, 22, 7, 0, false, RepeatFirstMinutes, false, 22, 7, false},  // as a new file has them
        {1, 1, 0, 23, 1, true, 1, true, 0, 23, true},
        {60, 1, 23, 0, 0, true, 60, true, 23, 0, false},
        {61, 0, 5, 6, 1, true, 60, false, 5, 6, true},  // a record no reader made: held to the box's range
        {-4, 1, 24, -1, 0, false, RepeatFirstMinutes, true, QuietFromDefault, QuietToDefault, false},
    };
    for (const Case& c : cases) {
        ClockSettings s = sample();
        s.repeat = c.repeat;
        s.quiet = c.quiet;
        s.quietFrom = c.from;
        s.quietTo = c.to;
        s.quietFull = c.full;
        const SoundPageView v = soundPageView(s);
        EXPECT_EQ(v.repeatChecked, c.repeatChecked) << "repeat " << c.repeat;
        EXPECT_EQ(v.repeatMinutes, c.minutes) << "repeat " << c.repeat;
        EXPECT_EQ(v.quietChecked, c.quietChecked) << "quiet " << c.quiet;
        EXPECT_EQ(v.quietFrom, c.shownFrom) << "from " << c.from;
        EXPECT_EQ(v.quietTo, c.shownTo) << "to " << c.to;
        EXPECT_EQ(v.quietFullChecked, c.fullChecked) << "full " << c.full;
    }
}

TEST(SoundPage, BoxTextIsANumberOnlyWhenItIsPlainDigits) {
    // The room is in bytes and includes the terminator. At most four digits are accepted, and the
    // page's ranges are not applied here: 9999 is a number, and turning it down is left to
    // soundPageRefusal.
    struct Case {
        const char* text;
        size_t room;
        int32_t number;
    } cases[] = {
        {"5", 2, 5},        {"05", 3, 5},      {"60", 3, 60},        {"9999", 5, 9999},
        {"", 1, NoNumber},  {"a", 2, NoNumber}, {"1a", 3, NoNumber}, {" 5", 3, NoNumber},
        {"-1", 3, NoNumber}, {"10000", 6, NoNumber}, {"６", 3, NoNumber},  // a full-width digit
        {"123", 2, 12},     // a text without its terminator is read up to its room
        {"7", 0, NoNumber},
    };
    for (const Case& c : cases) EXPECT_EQ(boxNumber(c.text, c.room), c.number) << '"' << c.text << '"';
    // A null text gives no number even when the room claims there are bytes to read.
    EXPECT_EQ(boxNumber(nullptr, 4), NoNumber);
}

// The values fill SoundPageControls in order of its members, so a change of that order must be
// followed here.
SoundPageControls soundControls(bool repeat, int32_t minutes, bool quiet, int32_t from, int32_t to, bool full) {
    return SoundPageControls{repeat, minutes, quiet, from, to, full};
}

TEST(SoundPage, RefusesABoxOutsideItsRangeOnlyWhileItsCheckBoxIsOn) {
    using B = SoundPageBox;
    using F = SoundPageFault;
    // The boxes are checked in the order minutes, from, to, and the first fault is the one
    // reported. Equal hours count only once both are in range: 30 to 30 blames the first hour as
    // out of range, while 8 to 8 blames the second as the same. A span over midnight such as 23 to
    // 0 is accepted.
    struct Case {
        SoundPageControls controls;
        SoundPageBox box;
        SoundPageFault fault;
    } cases[] = {
        {soundControls(true, 1, true, 0, 23, true), B::None, F::None},
        {soundControls(true, 60, true, 23, 0, false), B::None, F::None},
        {soundControls(true, 0, false, 22, 7, false), B::RepeatMinutes, F::OutOfRange},
        {soundControls(true, 61, false, 22, 7, false), B::RepeatMinutes, F::OutOfRange},
        {soundControls(true, NoNumber, false, 22, 7, false), B::RepeatMinutes, F::OutOfRange},
        {soundControls(false, NoNumber, false, NoNumber, 99, false), B::None, F::None},  // both greyed
        {soundControls(false, 5, true, 24, 7, false), B::QuietFrom, F::OutOfRange},
        {soundControls(false, 5, true, NoNumber, 7, false), B::QuietFrom, F::OutOfRange},
        {soundControls(false, 5, true, 22, 24, false), B::QuietTo, F::OutOfRange},
        {soundControls(false, 5, true, 22, NoNumber, false), B::QuietTo, F::OutOfRange},
        {soundControls(false, 5, true, 8, 8, false), B::QuietTo, F::SameHours},
        {soundControls(false, 5, false, 8, 8, false), B::None, F::None},
        {soundControls(true, 0, true, 30, 30, false), B::RepeatMinutes, F::OutOfRange},  // the first box first
        {soundControls(false, 0, true, 30, 30, false), B::QuietFrom, F::OutOfRange},
    };
    for (const Case& c : cases) {
        const SoundPageControls& k = c.controls;
        const SoundPageRefusal r = soundPageRefusal(k);
        EXPECT_EQ(r.box, c.box) << k.repeatChecked << " " << k.repeatMinutes << ", " << k.quietChecked << " "
                                << k.quietFrom << "-" << k.quietTo;
        EXPECT_EQ(r.fault, c.fault) << k.repeatMinutes << ", " << k.quietFrom << "-" << k.quietTo;
    }
}

TEST(SoundPage, RefusalNoticeNamesTheBox) {
    struct Case {
        SoundPageRefusal refusal;
        const char* names;
    } cases[] = {
        {{SoundPageBox::RepeatMinutes, SoundPageFault::OutOfRange}, "「最長」"},
        {{SoundPageBox::QuietFrom, SoundPageFault::OutOfRange}, "「時から」"},
        {{SoundPageBox::QuietTo, SoundPageFault::OutOfRange}, "「時まで」"},
        {{SoundPageBox::QuietTo, SoundPageFault::SameHours}, "「時まで」"},
    };
    // Kept past the loop so that the notices can be compared with each other; the indexes follow
    // the rows above.
    std::string notices[4];
    for (int i = 0; i < 4; ++i) {
        char notice[512];
        soundPageRefusalText(notice, sizeof notice, cases[i].refusal);
        notices[i] = notice;
        EXPECT_NE(notices[i].find(cases[i].names), std::string::npos) << notices[i];
    }
    EXPECT_NE(notices[0].find("1 から 60"), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find("0 から 23"), std::string::npos) << notices[1];
    EXPECT_NE(notices[3], notices[2]) << "equal hours are told apart from an hour out of range";
    char small[8];
    soundPageRefusalText(small, sizeof small, cases[0].refusal);
    EXPECT_LT(strlen(small), sizeof small) << "cut to its room";
    // The buffer still holds the cut notice from the call before, so an empty text here shows that
    // it was cleared.
    soundPageRefusalText(small, sizeof small, SoundPageRefusal{SoundPageBox::None, SoundPageFault::None});
    EXPECT_STREQ(small, "") << "no box, no notice";
}

TEST(SoundPage, OkWritesTheFiveFieldsAndNothingElse) {
    const ClockSettings live = sample();
    ClockSettings s = live;
    applySoundPage(soundControls(true, 12, true, 23, 6, true), s);
    // The sample has zero in all five sound fields and each wanted value is nonzero, so a field
    // left unwritten would fail the comparison.
    ClockSettings want = live;
    want.repeat = 12;
    want.quiet = 1;
    want.quietFrom = 23;
    want.quietTo = 6;
    want.quietFull = 1;
    EXPECT_EQ(memcmp(&s, &want, sizeof want), 0);
}

TEST(SoundPage, UncheckedBoxesWriteZeroAndKeepTheHours) {
    ClockSettings s = sample();
    s.repeat = 30;
    s.quiet = 1;
    s.quietFrom = 21;
    s.quietTo = 6;
    s.quietFull = 1;
    // The minutes and hours passed here differ from the stored ones and must be ignored, because
    // their check boxes are off.
    applySoundPage(soundControls(false, 45, false, 2, 3, false), s);
    EXPECT_EQ(s.repeat, 0);
    EXPECT_EQ(s.quiet, 0);
    EXPECT_EQ(s.quietFrom, 21) << "the hours stay for the next time the box is checked";
    EXPECT_EQ(s.quietTo, 6);
    EXPECT_EQ(s.quietFull, 0);
}

// OK goes on only once the page is left, which the refusal guards; should a
// number out of range reach it even so, the field keeps what the page showed.
TEST(SoundPage, ANumberOutOfRangeKeepsWhatThePageShowed) {
    // The fallback is the value the page would show, not the raw stored one: 75 comes back as 60,
    // and a stored 0 as the first-time minutes. An in-range 20 stays 20 whether the box gives 0 or
    // 61.
    struct Case {
        int32_t storedRepeat, minutes, written;
    } cases[] = {{0, NoNumber, RepeatFirstMinutes}, {20, 0, 20}, {20, 61, 20}, {75, NoNumber, 60}};
    for (const Case& c : cases) {
        ClockSettings s = sample();
        s.repeat = c.storedRepeat;
        s.quietFrom = 40;  // a record no reader made
        s.quietTo = 5;
        // Both hours are unusable here. The stored 40 was shown as the default, so that is
        // written, while the stored 5 was valid and stays.
        applySoundPage(soundControls(true, c.minutes, true, 24, NoNumber, false), s);
        EXPECT_EQ(s.repeat, c.written) << c.storedRepeat << " " << c.minutes;
        EXPECT_EQ(s.quietFrom, QuietFromDefault);
        EXPECT_EQ(s.quietTo, 5);
    }
}

// A field the pages write but the sheet's set leaves out would be dropped
// while the file is held: over a record whose every byte differs from what
// the pages write, the fields OK changes are exactly the set.
TEST(SettingsSheet, ItsFieldSetIsWhatItsPagesWrite) {
    ClockSettings s;
    memset(&s, 0xA5, sizeof s);
    const ClockSettings before = s;
    // The controls are built from a normal record because the 0xA5 bytes are only a background to
    // detect writes on, not settings to show.
    const ClockSettings shown = sample();
    applyDisplayPage(controlsShowing(displayPageView(shown, true)), workColorsOf(shown), true, s);
    GeneralPageControls general = generalControls("C:\\chime.wav");
    // Every value these flags lead to, such as 30 for the interval and 0 for hide, differs from
    // the 0xA5 filling and so shows as a change.
    general.signalChecked[2] = general.topChecked = general.trayChecked = general.showChecked = true;
    applyGeneralPage(general, s);
    applySoundPage(soundControls(true, 10, true, 3, 4, true), s);

    SettingsChanges written{};
    // All fields are allowed through here, not just the sheet's own set. Otherwise a field the
    // pages write but the set lacks would be filtered out and go unnoticed.
    keepSettingsChanges(written, before, s, AllSettingsFields);
    // Comparing for equality catches both directions: a field written but absent from the set, and
    // one in the set that no page writes.
    for (int key = 0; key < SettingsKeyCount; ++key)
        EXPECT_EQ((written.fields & fieldOf(SettingsKey(key))) != 0,
                  (SettingsSheetFields & fieldOf(SettingsKey(key))) != 0)
            << "key " << key << " in the file's order";
}

}  // namespace
