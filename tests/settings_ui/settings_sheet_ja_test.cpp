// The settings sheet's value mappings: what each page shows for a record and
// what its OK writes from the controls, with the fallbacks of the groups, the
// alpha's quarter steps and the chime file cut at a whole character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/face_mode.h"
#include "settings_ui/settings_sheet.h"

namespace {

ClockSettings sample() {
    ClockSettings s;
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
    s.alpha = 160;
    return s;
}

TEST(DisplayPage, ShowsTheRadioOfEachStoredValue) {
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
    ClockSettings s = sample();
    for (bool layered : {true, false})
        for (int32_t gdip : {0, 1, 5}) {
            s.gdip = gdip;
            const DisplayPageView v = displayPageView(s, layered);
            EXPECT_EQ(v.layeredControlsEnabled, layered);
            EXPECT_EQ(v.gdipChecked, gdip != 0) << "greyed or not, the box shows the stored flag";
        }
}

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
    c.sizeChecked[1] = false;
    c.sizeChecked[0] = true;
    c.faceChecked[1] = false;
    c.faceChecked[0] = true;
    c.alphaPosition = 10;
    c.twelveHourChecked = true;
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
    EXPECT_EQ(strlen(v.signalFile), 258u);
}

GeneralPageControls generalControls(const char* text) {
    GeneralPageControls c;
    memset(&c, 0, sizeof c);
    c.signalFileText = text;
    c.signalFileRoom = strlen(text) + 1;
    return c;
}

TEST(GeneralPage, FirstCheckedIntervalFromSixtyDownGivesTheChime) {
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
    c.showChecked = false;
    ClockSettings s = live;
    applyGeneralPage(c, s);

    ClockSettings want = live;
    want.signal = 10;
    strcpy(want.signalFile, "D:\\鳴る\\typed.wav");
    want.top = 0;
    want.taskTray = 1;
    want.hide = 1;
    EXPECT_EQ(memcmp(&s, &want, sizeof want), 0);
}

TEST(GeneralPage, TypedChimeFileIsCutToTheFieldAtAWholeCharacter) {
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

// A field the pages write but the sheet's set leaves out would be dropped
// while the file is held: over a record whose every byte differs from what
// the pages write, the fields OK changes are exactly the set.
TEST(SettingsSheet, ItsFieldSetIsWhatItsPagesWrite) {
    ClockSettings s;
    memset(&s, 0xA5, sizeof s);
    const ClockSettings before = s;
    const ClockSettings shown = sample();
    applyDisplayPage(controlsShowing(displayPageView(shown, true)), workColorsOf(shown), true, s);
    GeneralPageControls general = generalControls("C:\\chime.wav");
    general.signalChecked[2] = general.topChecked = general.trayChecked = general.showChecked = true;
    applyGeneralPage(general, s);

    SettingsChanges written{};
    keepSettingsChanges(written, before, s, AllSettingsFields);
    for (int key = 0; key < SettingsKeyCount; ++key)
        EXPECT_EQ((written.fields & fieldOf(SettingsKey(key))) != 0,
                  (SettingsSheetFields & fieldOf(SettingsKey(key))) != 0)
            << "key " << key << " in the file's order";
}

}  // namespace
