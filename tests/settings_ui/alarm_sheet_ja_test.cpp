// The alarm sheet's value rules: what a slot shows for a row, and what OK
// writes from the controls' states.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/dialog_helpers.h"
#include "settings_ui/alarm_sheet.h"
#include "settings_ui/sheet_texts.h"

namespace {

// Every byte starts as 'G', so nothing in the row is zero by accident: bytes after the message's
// terminator are junk, and soundFile has no terminator until a test writes one. The strcpy needs a
// message that fits the field with its terminator.
AlarmEntry entry(int32_t enabled, uint16_t weekday, uint16_t hour, uint16_t minute, const char* message) {
    AlarmEntry e;
    memset(&e, 'G', sizeof e);
    e.enabled = enabled;
    e.weekday = weekday;
    e.hour = hour;
    e.minute = minute;
    strcpy(e.message, message);
    return e;
}

TEST(AlarmSlotView, BoundsAndNoSelection) {
    struct Case {
        AlarmEntry row;
        bool checked;
        int32_t hour, minute, weekday;
    } cases[] = {
        {entry(1, 7, 7, 30, ""), true, 7, 30, 7},
        {entry(-5, 0, 0, 0, ""), true, 0, 0, 0},      // any nonzero is on
        {entry(0, 6, 23, 59, ""), false, 23, 59, 6},  // the last values in range
        {entry(0, 8, 24, 60, ""), false, 23, 59, NoSelection},
        {entry(1, 0xFFFF, 0xFFFF, 0xFFFF, ""), true, 23, 59, NoSelection},
    };
    for (const Case& c : cases) {
        // Names the failing row by its raw values, since all cases share the same expectations
        // below.
        SCOPED_TRACE(std::to_string(c.row.weekday) + " " + std::to_string(c.row.hour) + ":" +
                     std::to_string(c.row.minute));
        AlarmSlotView v = alarmSlotView(c.row);
        EXPECT_EQ(v.checked, c.checked);
        EXPECT_EQ(v.hour, c.hour);
        EXPECT_EQ(v.minute, c.minute);
        EXPECT_EQ(v.weekday, c.weekday);
    }
    // Weekday 7 indexes the eighth name, the entry after the seven days. NoSelection must not be
    // used as an index this way.
    EXPECT_STREQ(WeekdayNamesEveryDay[alarmSlotView(entry(1, 7, 0, 0, "")).weekday], "毎日");
}

TEST(AlarmSlotView, MessageStaysInItsField) {
    AlarmEntry row = entry(1, 0, 0, 0, "朝の薬");
    EXPECT_STREQ(alarmSlotView(row).message, "朝の薬");

    // No terminator: 63 bytes at most, and never half a character.
    memset(row.message, 'b', sizeof row.message);
    // The field's 64 bytes all hold 'b', and the view keeps one byte for its own terminator, which
    // leaves 63.
    EXPECT_EQ(std::string(alarmSlotView(row).message), std::string(63, 'b'));
    // The character takes bytes 62 and 63, but byte 63 is needed for the terminator. Keeping byte
    // 62 alone would leave half a character, so both go and 62 remain.
    memcpy(row.message + 62, "表", 2);
    EXPECT_EQ(std::string(alarmSlotView(row).message), std::string(62, 'b'));
}

TEST(SoundDraft, TerminatedWithinThePathField) {
    char draft[AlarmPathSize];
    AlarmEntry row = entry(0, 0, 0, 0, "");
    strcpy(row.soundFile, "C:\\音声\\表.wav");
    // Prefilled so that a copy without a terminator would show up as trailing x's.
    memset(draft, 'x', sizeof draft);
    loadSoundDraft(row, draft);
    EXPECT_STREQ(draft, "C:\\音声\\表.wav");

    memset(row.soundFile, 'a', sizeof row.soundFile);
    loadSoundDraft(row, draft);
    EXPECT_EQ(std::string(draft), std::string(259, 'a'));
    // The same cut in the path field: the character fills bytes 258 and 259, the last of which
    // must be the terminator, so 258 letters remain.
    memcpy(row.soundFile + 258, "表", 2);
    loadSoundDraft(row, draft);
    EXPECT_EQ(std::string(draft), std::string(258, 'a'));
}

// The up-down's answer: position in the low half, error flag in the high half.
TEST(SpinnerValue, ErrorsAndValuesPastTheBoundStoreTheBound) {
    // The error flag outranks the position: 0x10007 has 7 in its low half, which is in range, yet
    // 23 is stored. Without the flag the low half counts as unsigned, so 0xFFFF is 65535 and falls
    // to the bound.
    struct Case {
        uint32_t answer;
        uint16_t last, stored;
    } cases[] = {
        {7, 23, 7},     {0, 23, 0},          {23, 23, 23},         {24, 23, 23},
        {75, 59, 59},   {59, 59, 59},        {0xFFFF, 23, 23},     // -1 in the low half
        {0x10007, 23, 23},                                         // "24" typed: error, old position 7
        {0x10000, 59, 59},                                         // a letter typed, position 0
        {0xFFFF0003, 59, 59},
    };
    for (const Case& c : cases) EXPECT_EQ(upDownValue(c.answer, c.last), c.stored) << std::hex << c.answer;
}

// The last member is the size of the text's buffer, here counted with the terminator.
AlarmSlotState state(bool checked, int32_t weekday, uint32_t hour, uint32_t minute, const char* message) {
    return AlarmSlotState{checked, weekday, hour, minute, message, strlen(message) + 1};
}

TEST(WriteAlarmSlot, EveryFieldFromTheControls) {
    struct Case {
        AlarmSlotState state;
        int32_t enabled;
        uint16_t weekday, hour, minute;
    } cases[] = {
        {state(true, 0, 7, 30, ""), 1, 0, 7, 30},             // 日 stores 0
        {state(false, 7, 0x10000, 75, ""), 0, 7, 23, 59},     // 毎日; a letter; 75
        {state(true, NoSelection, 24, 0, ""), 1, 65535, 23, 0},
    };
    for (const Case& c : cases) {
        // These starting values differ from every expected one, so a field that writeAlarmSlot
        // skipped would fail. NoSelection is stored as 65535, which alarmSlotView shows as no
        // selection again.
        AlarmEntry row = entry(5, 3, 4, 5, "old");
        strcpy(row.soundFile, "old.wav");
        writeAlarmSlot(c.state, "C:\\new.mid", row);
        EXPECT_EQ(row.enabled, c.enabled);
        EXPECT_EQ(row.weekday, c.weekday);
        EXPECT_EQ(row.hour, c.hour);
        EXPECT_EQ(row.minute, c.minute);
        EXPECT_STREQ(row.soundFile, "C:\\new.mid");
        EXPECT_STREQ(row.message, "") << "an empty message is written too";
    }
}

TEST(WriteAlarmSlot, MessageCutTo63BytesAtAWholeCharacter) {
    // The limit counts bytes, not characters: 61 letters and a two-byte character make exactly 63
    // and stay whole, and only the "b" after them is dropped.
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"朝の薬", "朝の薬"},
        {std::string(63, 'm'), std::string(63, 'm')},
        {std::string(64, 'm'), std::string(63, 'm')},
        {std::string(200, 'm'), std::string(63, 'm')},
        {std::string(62, 'a') + "表", std::string(62, 'a')},        // 表 would end at byte 64
        {std::string(61, 'a') + "表" + "b", std::string(61, 'a') + "表"},
    };
    for (const Case& c : cases) {
        AlarmEntry row = entry(0, 0, 0, 0, "");
        writeAlarmSlot(state(true, 0, 0, 0, c.typed.c_str()), "", row);
        EXPECT_EQ(std::string(row.message), c.stored) << c.typed.size() << " bytes typed";
    }
}

TEST(WriteAlarmSlot, TextsAreReadNoFurtherThanTheirBuffers) {
    // An edit text that fills its read buffer without a terminator.
    char typed[70];
    memset(typed, 'm', sizeof typed);
    // The size given is 10 although 70 letters follow, so reading past it would store more than
    // ten.
    AlarmSlotState s{true, 0, 0, 0, typed, 10};
    char draft[AlarmPathSize];
    // The draft has no terminator either. Its array size is the only limit, and the last byte of
    // the row's field goes to the terminator.
    memset(draft, 'p', sizeof draft);
    AlarmEntry row = entry(0, 0, 0, 0, "");
    writeAlarmSlot(s, draft, row);
    EXPECT_EQ(std::string(row.message), std::string(10, 'm'));
    EXPECT_EQ(std::string(row.soundFile), std::string(259, 'p'));
}

}  // namespace
