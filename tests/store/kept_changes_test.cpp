// Changes the user confirms while a file cannot be read or written, kept
// field by field and put over the user's file once it can be read: the clock
// ran on defaults meanwhile, and only what the user changed may reach the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alerts/quick_alarm.h"
#include "settings_ui/settings_sheet.h"
#include "store/kept_changes.h"

namespace {

// The user's file: every field away from its default.
ClockSettings userSettings() {
    ClockSettings s;
    // Gives the fields not set below (repeat and the quiet ones) the value 0 instead of leftovers
    // from the stack, and the texts zero bytes behind their terminators.
    std::memset(&s, 0, sizeof s);
    s.x = 210;
    s.y = 130;
    s.backColor = 255;
    s.strColor = 16777215;
    s.msgColor = 65280;
    s.top = 0;
    s.size = 1;
    s.mode = 0;
    s.signal = 15;
    std::strcpy(s.signalFile, "C:\\chime.wav");
    s.transparent = 0;
    s.taskTray = 0;
    s.hide = 0;
    std::strcpy(s.ezaFile, "C:\\old.wav");
    std::strcpy(s.ezaMsg, "old");
    s.gdip = 0;
    s.alpha = 100;
    return s;
}

// The keys in which two records differ, by name.
std::string differingKeys(const ClockSettings& a, const ClockSettings& b) {
    std::string out;
    for (int k = 0; k < SettingsKeyCount; ++k) {
        const SettingsFieldPlace f = settingsFieldPlace(static_cast<SettingsKey>(k));
        const char* x = reinterpret_cast<const char*>(&a) + f.offset;
        const char* y = reinterpret_cast<const char*>(&b) + f.offset;
        // Texts are compared only up to their terminator and at most over the field's width, so
        // stray bytes behind the terminator do not count as a difference. The other fields are
        // compared by their raw bytes at the offset that settingsFieldPlace gives.
        const bool same = f.text ? std::strncmp(x, y, f.size) == 0 : std::memcmp(x, y, f.size) == 0;
        if (!same) out += std::string(settingsKeyName(static_cast<SettingsKey>(k))) + " ";
    }
    return out;
}

// One visit of a dialog: the fields it may change and what the user does in
// it; a reset keeps every field whatever it holds.
struct Visit {
    SettingsFields among;
    // A plain function pointer: the lambdas in the tables below convert to it only as long as they
    // capture nothing.
    void (*edit)(ClockSettings&);
    bool reset;
};

struct SettingsCase {
    const char* what;
    std::vector<Visit> visits;
    void (*expect)(ClockSettings& file);  // what the user's file becomes
};

// Stands both for a visit without an edit and for an expectation that the file stays as it was,
// since both take the same signature.
void nothing(ClockSettings&) {}

const Visit QuickAlarmTea{QuickAlarmFields, [](ClockSettings& s) { std::strcpy(s.ezaMsg, "tea"); }, false};
const Visit SheetLarge{SettingsSheetFields, [](ClockSettings& s) { s.size = 3; }, false};

const SettingsCase SettingsCases[] = {
    {"no change", {{SettingsSheetFields, nothing, false}}, nothing},
    {"one field", {QuickAlarmTea}, [](ClockSettings& s) { std::strcpy(s.ezaMsg, "tea"); }},
    {"a field changed and changed back to the value shown",
     {{SettingsSheetFields,
       [](ClockSettings& s) {
           s.size = 3;
           // The dialog showed the default 2, so going 2, 3, 2 leaves nothing to keep, and the
           // user's own size of 1 has to survive.
           s.size = 2;
       },
       false}},
     nothing},
    {"a field the dialog does not edit, moved meanwhile, is not the dialog's change",
     {{QuickAlarmFields,
       [](ClockSettings& s) {
           // X lies outside QuickAlarmFields, so the 5 must be passed over although it differs
           // from before; the file keeps its 210 and takes only the message.
           s.x = 5;
           std::strcpy(s.ezaMsg, "tea");
       },
       false}},
     [](ClockSettings& s) { std::strcpy(s.ezaMsg, "tea"); }},
    {"bytes after a text's terminator are no change",
     {{SettingsSheetFields, [](ClockSettings& s) { s.signalFile[100] = 'x'; }, false}},
     nothing},
    {"a drag changes X and Y",
     {{PlaceFields,
       [](ClockSettings& s) {
           s.x = 300;
           s.y = 200;
       },
       false}},
     [](ClockSettings& s) {
         s.x = 300;
         s.y = 200;
     }},
    {"changes in two dialogs",
     {QuickAlarmTea, SheetLarge},
     [](ClockSettings& s) {
         std::strcpy(s.ezaMsg, "tea");
         s.size = 3;
     }},
    {"the later visit wins",
     {SheetLarge, {SettingsSheetFields, [](ClockSettings& s) { s.size = 2; }, false}},
     [](ClockSettings& s) { s.size = 2; }},
    {"a later visit that leaves a kept field as shown keeps it",
     {SheetLarge, {SettingsSheetFields, [](ClockSettings& s) { s.mode = 0; }, false}},
     [](ClockSettings& s) {
         // The second visit finds size 3 both before and after, so it sees no change there. The 3
         // kept by the first visit must not be dropped for that.
         s.size = 3;
         s.mode = 0;
     }},
    {"a reset changes everything",
     {{AllSettingsFields, nothing, true}},
     [](ClockSettings& s) { setDefaultSettings(s, true); }},
    {"a reset, then one field",
     {{AllSettingsFields, nothing, true}, QuickAlarmTea},
     [](ClockSettings& s) {
         // The order matters: the defaults also cover the message, so setting them second would
         // wipe out the "tea" of the later visit.
         setDefaultSettings(s, true);
         std::strcpy(s.ezaMsg, "tea");
     }},
};

TEST(KeptChanges, OnlyWhatTheUserChangedReachesTheSettingsFile) {
    for (const SettingsCase& c : SettingsCases) {
        SCOPED_TRACE(c.what);
        // The file was held at start: the clock runs on the defaults.
        ClockSettings memory;
        setDefaultSettings(memory, true);
        SettingsChanges kept{};
        for (const Visit& v : c.visits) {
            ClockSettings after = memory;
            v.edit(after);
            // A reset is kept without any comparison. The clock already runs on the defaults here,
            // so comparing before and after would find no difference and the user's file would
            // keep its old values.
            if (v.reset) keepSettings(kept, after, v.among);
            else keepSettingsChanges(kept, memory, after, v.among);
            // Each visit is compared with what the one before it left, not with the defaults. In
            // "the later visit wins" size goes from 2 to 3 and then from 3 to 2; the second step
            // counts as a change, so 2 reaches the file in place of its 1.
            memory = after;
        }
        ClockSettings merged = userSettings();
        applySettingsChanges(merged, kept);
        ClockSettings expected = userSettings();
        c.expect(expected);
        // Comparing lists of key names instead of a yes or no makes a failure print the keys that
        // went wrong.
        EXPECT_EQ(differingKeys(merged, expected), "");
        // Holds only while a case with kept changes also alters the user's file. A case whose
        // single edit sets mode to 0, which the file already has, would keep a change and still
        // expect no difference, and so fail here.
        EXPECT_EQ(hasChanges(kept), differingKeys(userSettings(), expected) != "");
    }
}

// The user's table: every row different.
AlarmTable userAlarms() {
    AlarmTable t;
    std::memset(&t, 0, sizeof t);
    for (int r = 0; r < AlarmCount; ++r) {
        AlarmEntry& e = t.entries[r];
        e.enabled = r % 2;
        e.weekday = static_cast<uint16_t>(r % 8);
        e.hour = static_cast<uint16_t>(r % 24);
        // The minute and both texts carry the row number, so a value put into the wrong row shows
        // up. Row 13, for example, gets enabled 1, weekday 5, hour 13, minute 13 and the message
        // "row 13".
        e.minute = static_cast<uint16_t>(r);
        std::snprintf(e.soundFile, sizeof e.soundFile, "C:\\sounds\\%d.wav", r);
        std::snprintf(e.message, sizeof e.message, "row %d", r);
    }
    return t;
}

// Rows and fields in which two tables differ, as "row:field".
std::string differingRows(const AlarmTable& a, const AlarmTable& b) {
    std::string out;
    for (int r = 0; r < AlarmCount; ++r) {
        const AlarmEntry &x = a.entries[r], &y = b.entries[r];
        // Names only the first field that differs in a row, in this order. A row with a wrong hour
        // and a wrong message appears as "4:hour" until the hour is right.
        const char* field = x.enabled != y.enabled                                 ? "enabled"
                            : x.weekday != y.weekday                               ? "weekday"
                            : x.hour != y.hour                                     ? "hour"
                            : x.minute != y.minute                                 ? "minute"
                            : std::strncmp(x.soundFile, y.soundFile, sizeof x.soundFile) ? "soundFile"
                            : std::strncmp(x.message, y.message, sizeof x.message) ? "message"
                                                                                   : nullptr;
        if (field) out += std::to_string(r) + ":" + field + " ";
    }
    return out;
}

using TableEdit = void (*)(AlarmTable&);

struct AlarmCase {
    const char* what;
    std::vector<TableEdit> visits;  // one sheet visit each; null: a reset
    TableEdit expect;               // what the user's table becomes
};

void untouched(AlarmTable&) {}

const AlarmCase AlarmCases[] = {
    {"no change", {untouched}, untouched},
    {"one field of one row",
     {[](AlarmTable& t) { std::strcpy(t.entries[2].message, "confirmed"); }},
     [](AlarmTable& t) { std::strcpy(t.entries[2].message, "confirmed"); }},
    {"rows on two pages of one visit",
     {[](AlarmTable& t) {
         t.entries[1].hour = 9;
         std::strcpy(t.entries[13].message, "page 5");
     }},
     [](AlarmTable& t) {
         t.entries[1].hour = 9;
         std::strcpy(t.entries[13].message, "page 5");
     }},
    {"the same row in two visits, the later value winning per field",
     {[](AlarmTable& t) {
          t.entries[4].hour = 7;
          t.entries[4].minute = 30;
      },
      [](AlarmTable& t) { t.entries[4].minute = 45; }},
     [](AlarmTable& t) {
         // The second visit changes only the minute, from 30 to 45, and must leave the kept hour
         // marked. Otherwise row 4 would fall back to the hour 4 of the user's table.
         t.entries[4].hour = 7;
         t.entries[4].minute = 45;
     }},
    {"a field changed and changed back to the value shown",
     {[](AlarmTable& t) {
         t.entries[0].enabled = 1;
         t.entries[0].enabled = 0;
     }},
     untouched},
    {"bytes after a text's terminator are no change",
     {[](AlarmTable& t) { t.entries[6].message[40] = 'x'; }},
     untouched},
    {"a reset clears every row", {nullptr}, [](AlarmTable& t) { clearAlarmTable(t); }},
    {"a reset, then one field",
     {nullptr, [](AlarmTable& t) { t.entries[3].weekday = 7; }},
     [](AlarmTable& t) {
         clearAlarmTable(t);
         t.entries[3].weekday = 7;
     }},
};

TEST(KeptChanges, OnlyWhatTheUserChangedReachesTheAlarmFile) {
    for (const AlarmCase& c : AlarmCases) {
        SCOPED_TRACE(c.what);
        // The file was held at start: the clock's table is all zero.
        static AlarmTable memory, after, merged, expected;
        std::memset(&memory, 0, sizeof memory);
        static AlarmChanges kept;
        // The record is static and outlives a case, so without this the changes of the case before
        // would be merged into this one.
        forgetChanges(kept);
        for (TableEdit edit : c.visits) {
            after = memory;
            if (edit) {
                edit(after);
                keepAlarmChanges(kept, memory, after);
            } else {
                clearAlarmTable(after);
                // Marks the whole table without a comparison, since cleared fields may equal what
                // memory already holds and would then not count as changed.
                keepWholeTable(kept, after);
            }
            memory = after;
        }
        merged = userAlarms();
        applyAlarmChanges(merged, kept);
        expected = userAlarms();
        c.expect(expected);
        EXPECT_EQ(differingRows(merged, expected), "");
        EXPECT_EQ(hasChanges(kept), differingRows(userAlarms(), expected) != "");
    }
}

}  // namespace
