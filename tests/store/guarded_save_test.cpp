// How each save of the settings and alarm files goes, and its course over a
// file in memory that can be made unreadable or unwritable: written whole
// while the record is the file's, otherwise read again with the kept changes
// over it, taken or not, written or not; and the resets, which take the
// defaults whatever the file does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "alerts/quick_alarm.h"
#include "store/guarded_save.h"

namespace {

// The user's settings file, each field away from its default; ALPHA below
// what the clock's start-up corrections allow.
ClockSettings userSettings() {
    ClockSettings s;
    setDefaultSettings(s, true);
    s.x = 210;
    s.y = 130;
    s.size = 3;
    s.signal = 15;
    std::strcpy(s.signalFile, "C:\\chime.wav");
    std::strcpy(s.ezaMsg, "old");
    s.alpha = 5;
    return s;
}

bool sameSettings(const ClockSettings& a, const ClockSettings& b) {
    for (int k = 0; k < SettingsKeyCount; ++k) {
        const SettingsFieldPlace f = settingsFieldPlace(static_cast<SettingsKey>(k));
        const char* x = reinterpret_cast<const char*>(&a) + f.offset;
        const char* y = reinterpret_cast<const char*>(&b) + f.offset;
        if (f.text ? std::strncmp(x, y, f.size) != 0 : std::memcmp(x, y, f.size) != 0) return false;
    }
    return true;
}

// A file in memory and the clock's live record; the take corrects ALPHA as
// a start-up does.
template <typename Record>
struct FakeFile {
    Record file;
    bool present = true;  // deleted, the file is gone until a write makes it again
    bool readable = true;
    bool writable = true;
    int loads = 0, saves = 0, takes = 0;
    Record live;

    static FakeFile& of(void* context) { return *static_cast<FakeFile*>(context); }
    static LoadStatus load(void* context, Record& into, int) {
        FakeFile& f = of(context);
        ++f.loads;
        if (!f.present) return LoadStatus::Missing;
        if (!f.readable) return LoadStatus::Unreadable;
        into = f.file;
        return LoadStatus::Loaded;
    }
    static bool save(void* context, const Record& record, int) {
        FakeFile& f = of(context);
        ++f.saves;
        if (!f.writable) return false;
        f.file = record;
        f.present = true;
        return true;
    }
    static void take(void* context, const Record& read);
};

template <>
void FakeFile<ClockSettings>::take(void* context, const ClockSettings& read) {
    FakeFile& f = of(context);
    ++f.takes;
    f.live = read;
    if (f.live.alpha < 16) f.live.alpha = 16;
}

template <>
void FakeFile<AlarmTable>::take(void* context, const AlarmTable& read) {
    FakeFile& f = of(context);
    ++f.takes;
    f.live = read;
}

struct SettingsFake : FakeFile<ClockSettings> {
    SettingsChanges kept{};
    SaveGuard guard{};
    bool save(SaveReason reason, bool dialogOpen = false) {
        const SettingsFileCalls calls{this, load, FakeFile::save, take};
        return saveGuardedSettings(calls, live, kept, guard, reason, dialogOpen, 1);
    }
};

// What the file holds after the save.
enum class Written {
    Nothing,  // the user's file as it was
    Whole,    // the record in memory
    Merged,   // the user's file with the kept change
    Taken,    // that, with the corrections of the take
};

struct SettingsCase {
    const char* what;
    HoldState state;
    SaveReason reason;
    bool dialogOpen, readable, writable;
    bool read, taken;
    Written written;
    bool allWritten;
    HoldState after;
};

const SettingsCase SettingsCases[] = {
    {"a free file is written whole, unread", HoldState::Free, SaveReason::Routine, false, true, true, false, false,
     Written::Whole, true, HoldState::Free},
    {"a held file is read again, the change put over it, taken and written", HoldState::Held,
     SaveReason::Routine, false, true, true, true, true, Written::Taken, true, HoldState::Free},
    {"a held file still unreadable is not written", HoldState::Held, SaveReason::Routine, false, false, true, true,
     false, Written::Nothing, false, HoldState::Pending},
    {"under an open dialog a minute leaves a held file alone", HoldState::Held, SaveReason::Routine, true, true,
     true, false, false, Written::Nothing, false, HoldState::Held},
    {"under an open dialog a confirmed save writes the change and takes nothing", HoldState::Pending,
     SaveReason::Deliberate, true, true, true, true, false, Written::Merged, true, HoldState::Held},
    {"the last attempt writes the change and takes nothing", HoldState::Pending, SaveReason::Final, false, true,
     true, true, false, Written::Merged, true, HoldState::Held},
    {"a write that fails keeps the change, the file read and taken", HoldState::Held, SaveReason::Deliberate,
     false, true, false, true, true, Written::Nothing, false, HoldState::Pending},
    {"a confirmed whole write that fails keeps the change pending", HoldState::Free, SaveReason::Deliberate, false,
     true, false, false, false, Written::Nothing, false, HoldState::Pending},
};

TEST(GuardedSave, SettingsFromEachStateAndFile) {
    for (const SettingsCase& c : SettingsCases) {
        SCOPED_TRACE(c.what);
        static SettingsFake f;
        f = SettingsFake{};
        f.file = userSettings();
        f.readable = c.readable;
        f.writable = c.writable;
        setDefaultSettings(f.live, true);
        const ClockSettings shown = f.live;
        std::strcpy(f.live.ezaMsg, "tea");  // the quick alarm's OK
        keepSettingsChanges(f.kept, shown, f.live, QuickAlarmFields);
        const ClockSettings before = f.live;
        f.guard.state = c.state;

        EXPECT_EQ(f.save(c.reason, c.dialogOpen), c.allWritten);
        EXPECT_EQ(f.loads, c.read ? 1 : 0);
        EXPECT_EQ(f.takes, c.taken ? 1 : 0);
        ClockSettings want = userSettings();
        if (c.written == Written::Whole) want = before;
        if (c.written == Written::Merged || c.written == Written::Taken) std::strcpy(want.ezaMsg, "tea");
        if (c.written == Written::Taken) want.alpha = 16;
        EXPECT_TRUE(sameSettings(f.file, want));
        if (c.taken) {
            EXPECT_EQ(f.live.x, 210) << "the file's values taken";
            EXPECT_STREQ(f.live.ezaMsg, "tea") << "with the change over them";
        }
        EXPECT_EQ(hasChanges(f.kept), !c.allWritten);
        if (!c.allWritten) {
            EXPECT_STREQ(f.kept.values.ezaMsg, "tea");
        }
        EXPECT_EQ(f.guard.state, c.after);
    }
}

// The clock ran on the user's file (size 3, its place, colours and chime) and
// the quick alarm's OK found it held; then the file is deleted. Whatever
// the save, the record the clock runs with is written whole (never the
// defaults with the change over them) and the clock runs on as it was.
TEST(GuardedSave, AFileGoneWhileChangesWaitGetsTheRecordTheClockRunsWith) {
    const struct {
        const char* what;
        HoldState state;
        SaveReason reason;
        bool dialogOpen, writable, allWritten;
        HoldState after;
    } cases[] = {
        {"a minute", HoldState::Pending, SaveReason::Routine, false, true, true, HoldState::Free},
        {"the re-read before an editor, held from the start", HoldState::Held, SaveReason::Routine, false, true,
         true, HoldState::Free},
        {"a confirmed save under an open dialog", HoldState::Pending, SaveReason::Deliberate, true, true, true,
         HoldState::Free},
        {"the last attempt", HoldState::Pending, SaveReason::Final, false, true, true, HoldState::Free},
        {"a folder that refuses the new file", HoldState::Pending, SaveReason::Routine, false, false, false,
         HoldState::Pending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        static SettingsFake f;
        f = SettingsFake{};
        f.live = userSettings();
        const ClockSettings shown = f.live;
        std::strcpy(f.live.ezaMsg, "tea");
        keepSettingsChanges(f.kept, shown, f.live, QuickAlarmFields);
        const ClockSettings running = f.live;
        f.guard.state = c.state;
        f.present = false;
        f.writable = c.writable;

        EXPECT_EQ(f.save(c.reason, c.dialogOpen), c.allWritten);
        EXPECT_EQ(f.takes, 0) << "nothing read, nothing taken";
        EXPECT_TRUE(sameSettings(f.live, running)) << "the clock runs on as it was";
        EXPECT_EQ(f.present, c.writable);
        if (c.writable) {
            EXPECT_TRUE(sameSettings(f.file, running)) << "written whole: size " << f.file.size << ", X " << f.file.x;
        }
        EXPECT_EQ(hasChanges(f.kept), !c.allWritten);
        EXPECT_EQ(f.guard.state, c.after);
    }
}

// The user's 42 rows, each its own.
AlarmTable userAlarms() {
    AlarmTable t;
    clearAlarmTable(t);
    for (int r = 0; r < AlarmCount; ++r) {
        t.entries[r].enabled = r % 2;
        t.entries[r].hour = static_cast<uint16_t>(r % 24);
        std::snprintf(t.entries[r].message, sizeof t.entries[r].message, "row %d", r);
    }
    return t;
}

// A table as its file's bytes (a record's padding is no part of it).
std::string fileBytes(const AlarmTable& table) {
    unsigned char bytes[AlarmFileSize];
    writeAlarmBytes(table, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A short file covers its first `rows` rows, read into the table as the
// clock reads its file: the other rows keep what the table held.
struct AlarmsFake : FakeFile<AlarmTable> {
    AlarmChanges kept{};
    SaveGuard guard{};
    int rows = AlarmCount;
    static LoadStatus loadRows(void* context, AlarmTable& into, int attempts) {
        AlarmsFake& f = *static_cast<AlarmsFake*>(context);
        static AlarmTable whole;
        const LoadStatus status = load(context, whole, attempts);
        if (status == LoadStatus::Loaded) {
            const std::string bytes = fileBytes(whole);
            readAlarmBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                           static_cast<size_t>(f.rows) * AlarmRecordSize, into);
        }
        return status;
    }
    // The alarm sheet's OK with row 1's message changed.
    void confirmMessage(const char* text) {
        static AlarmTable shown;
        shown = live;
        std::strcpy(live.entries[1].message, text);
        keepAlarmChanges(kept, shown, live);
    }
    bool save(SaveReason reason) {
        const AlarmFileCalls calls{this, loadRows, FakeFile::save, take};
        return saveGuardedAlarms(calls, live, kept, guard, reason, false, 1);
    }
};

TEST(GuardedSave, AlarmsAreWrittenOnlyWithChangesAndMergedRowByRow) {
    static AlarmsFake f;
    f = AlarmsFake{};
    f.file = userAlarms();
    f.live = f.file;
    EXPECT_TRUE(f.save(SaveReason::Routine));
    EXPECT_EQ(f.saves, 0) << "a minute without changes writes nothing";

    // Held at start: the clock runs on a cleared table, and one row's
    // message is confirmed over it while the file cannot be written.
    clearAlarmTable(f.live);
    f.guard.state = HoldState::Held;
    f.readable = false;
    f.confirmMessage("edited");
    EXPECT_FALSE(f.save(SaveReason::Deliberate));
    EXPECT_EQ(f.saves, 0) << "never written unread";
    EXPECT_EQ(f.guard.state, HoldState::Pending);

    f.readable = true;
    EXPECT_TRUE(f.save(SaveReason::Routine));
    AlarmTable want = userAlarms();
    std::strcpy(want.entries[1].message, "edited");
    EXPECT_EQ(fileBytes(f.file), fileBytes(want)) << "the user's rows with the one edit";
    EXPECT_EQ(fileBytes(f.live), fileBytes(want)) << "and the clock runs on them";
    EXPECT_EQ(f.guard.state, HoldState::Free);
}

// The 42 rows the clock took from the user's file, one edit waiting; the
// file is deleted: all 42 are written, not the cleared table with the edit.
TEST(GuardedSave, AnAlarmFileGoneWhileAnEditWaitsGetsEveryRowTheClockRunsWith) {
    static AlarmsFake f;
    f = AlarmsFake{};
    f.live = userAlarms();
    f.confirmMessage("edited");
    const std::string running = fileBytes(f.live);
    f.guard.state = HoldState::Pending;
    f.present = false;
    EXPECT_TRUE(f.save(SaveReason::Routine));
    EXPECT_EQ(f.takes, 0);
    EXPECT_TRUE(fileBytes(f.file) == running) << "every row as the clock runs with it";
    EXPECT_TRUE(fileBytes(f.live) == running);
    EXPECT_EQ(f.guard.state, HoldState::Free);
}

// 終了 reads the held file and writes nothing of it (it still cannot be
// written); いいえ keeps the clock running. The file is then cut short:
// the rows it no longer covers come from the table the clock runs with, as
// a start would fill them, not from what that read left behind.
TEST(GuardedSave, AShortAlarmFileAfterAReadNotTakenFillsItsOtherRowsFromTheLiveTable) {
    static AlarmsFake f;
    f = AlarmsFake{};
    f.file = userAlarms();
    clearAlarmTable(f.live);  // held at the start
    f.guard.state = HoldState::Held;
    f.writable = false;
    f.confirmMessage("edited");
    EXPECT_FALSE(f.save(SaveReason::Final));
    EXPECT_EQ(f.takes, 0) << "the last attempt takes nothing";

    f.writable = true;
    f.rows = 1;
    EXPECT_TRUE(f.save(SaveReason::Routine));
    AlarmTable want;
    clearAlarmTable(want);
    want.entries[0] = userAlarms().entries[0];
    std::strcpy(want.entries[1].message, "edited");
    EXPECT_TRUE(fileBytes(f.live) == fileBytes(want)) << "row 5's message: " << f.live.entries[5].message;
    EXPECT_TRUE(fileBytes(f.file) == fileBytes(want));
}

// Another program holds the file so that it can be read but neither deleted
// nor replaced; the user resets, and later the program lets go.
TEST(GuardedSave, AResetWhoseFileStaysTakesTheDefaultsAndWritesThemOnceItCan) {
    static SettingsFake s;
    s = SettingsFake{};
    s.file = userSettings();
    s.live = s.file;
    s.writable = false;
    resetGuardedSettings(s.live, s.kept, true);
    ClockSettings defaults;
    setDefaultSettings(defaults, true);
    EXPECT_TRUE(sameSettings(s.live, defaults)) << "taken at once";
    EXPECT_FALSE(s.save(SaveReason::Deliberate)) << "the failed save is told";
    EXPECT_EQ(s.guard.state, HoldState::Pending);
    EXPECT_FALSE(s.save(SaveReason::Routine)) << "a minute with the file still held";
    EXPECT_TRUE(sameSettings(s.live, defaults)) << "the old file read again is not taken back";
    EXPECT_TRUE(sameSettings(s.file, userSettings()));
    s.writable = true;
    EXPECT_TRUE(s.save(SaveReason::Final));
    EXPECT_TRUE(sameSettings(s.file, defaults)) << "every setting, not only those that differed";
    EXPECT_FALSE(hasChanges(s.kept));

    static AlarmsFake a;
    a = AlarmsFake{};
    a.file = userAlarms();
    a.live = a.file;
    a.writable = false;
    resetGuardedAlarms(a.live, a.kept);
    AlarmTable cleared;
    clearAlarmTable(cleared);
    EXPECT_EQ(fileBytes(a.live), fileBytes(cleared));
    EXPECT_FALSE(a.save(SaveReason::Deliberate));
    EXPECT_FALSE(a.save(SaveReason::Routine));
    EXPECT_EQ(fileBytes(a.live), fileBytes(cleared));
    a.writable = true;
    EXPECT_TRUE(a.save(SaveReason::Routine));
    EXPECT_EQ(fileBytes(a.file), fileBytes(cleared));
}

// How each save goes, decided before the file is touched.

TEST(SaveGuard, AFileThatCouldNotBeReadIsSavedThroughTheFile) {
    SaveGuard g{};
    noteLoad(g, LoadStatus::Unreadable);
    EXPECT_EQ(g.state, HoldState::Held);
    EXPECT_TRUE(mergeDue(g));
    for (LoadStatus fine : {LoadStatus::Loaded, LoadStatus::Created, LoadStatus::NoPath}) {
        noteLoad(g, LoadStatus::Unreadable);
        noteLoad(g, fine);  // a later load (a reset) that worked ends the hold
        EXPECT_FALSE(mergeDue(g));
    }
}

// A minute's catch-up tries each file whose record is not the file's, and
// each whose confirmed changes are not in it yet (a drag the minute's save
// found held, free file or not), until they are.
TEST(SaveGuard, AMinuteCatchesUpOnEveryFileWithSomethingUnwritten) {
    const struct {
        const char* what;
        HoldState state;
        bool changesKept, due;
    } cases[] = {
        {"free, all written", HoldState::Free, false, false},
        {"free, a drag unwritten", HoldState::Free, true, true},
        {"held since the start", HoldState::Held, false, true},
        {"held, a change kept", HoldState::Held, true, true},
        {"a confirmed change unwritten", HoldState::Pending, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(catchUpDue(SaveGuard{c.state}, c.changesKept), c.due);
    }
}

// Each row: the guard, the save, and how it goes.
struct PlanCase {
    const char* what;
    HoldState state;
    SaveReason reason;
    bool everySave;  // the settings file; the alarm file otherwise
    bool changesKept;
    bool dialogOpen;
    SaveRoute route;
    bool take;
};

const PlanCase PlanCases[] = {
    {"a free settings file is written whole at every save", HoldState::Free, SaveReason::Routine, true,
     false, false, SaveRoute::WriteWhole, false},
    {"under a dialog too", HoldState::Free, SaveReason::Final, true, false, true, SaveRoute::WriteWhole,
     false},
    {"a free alarm file is not written at the end without changes", HoldState::Free, SaveReason::Final,
     false, false, false, SaveRoute::Skip, false},
    {"but with changes that a save could not write", HoldState::Free, SaveReason::Final, false, true, false,
     SaveRoute::WriteWhole, false},
    {"and at a confirmed save", HoldState::Free, SaveReason::Deliberate, false, false, false,
     SaveRoute::WriteWhole, false},
    {"a held file is read again at a minute and taken", HoldState::Held, SaveReason::Routine, true, false,
     false, SaveRoute::Merge, true},
    {"but not from under an open dialog", HoldState::Held, SaveReason::Routine, true, true, true,
     SaveRoute::Skip, false},
    {"a confirmed save goes through the file", HoldState::Held, SaveReason::Deliberate, false, true, false,
     SaveRoute::Merge, true},
    {"pending changes likewise at a minute", HoldState::Pending, SaveReason::Routine, false, true, false,
     SaveRoute::Merge, true},
    {"the last attempt writes the changes over the file and takes nothing", HoldState::Pending,
     SaveReason::Final, true, true, false, SaveRoute::Merge, false},
    {"without changes it leaves a held file alone", HoldState::Held, SaveReason::Final, true, false, false,
     SaveRoute::Skip, false},
};

TEST(SaveGuard, HowASaveGoes) {
    for (const PlanCase& c : PlanCases) {
        SCOPED_TRACE(c.what);
        const SavePlan plan = planSave(SaveGuard{c.state}, c.reason, c.everySave, c.changesKept, c.dialogOpen);
        EXPECT_EQ(plan.route, c.route);
        EXPECT_EQ(plan.take, c.take);
    }
}

// Each row: the state before, what a save found, and the state after.
struct NoteCase {
    const char* what;
    HoldState before;
    SaveReason reason;
    bool recordIsFile;
    bool changesUnwritten;
    HoldState after;
};

const NoteCase NoteCases[] = {
    {"a whole write keeps a free file free", HoldState::Free, SaveReason::Deliberate, true, false, HoldState::Free},
    {"a confirmed save that could not write leaves its changes pending", HoldState::Free, SaveReason::Deliberate,
     false, true, HoldState::Pending},
    {"a routine save that fails on a free file leaves it free", HoldState::Free, SaveReason::Routine, false, true,
     HoldState::Free},
    {"a file still unreadable stays held", HoldState::Held, SaveReason::Routine, false, false, HoldState::Held},
    {"changes confirmed over it are pending", HoldState::Held, SaveReason::Deliberate, false, true,
     HoldState::Pending},
    {"a drag over it too", HoldState::Held, SaveReason::Routine, false, true, HoldState::Pending},
    {"a merge taken and written ends the hold", HoldState::Pending, SaveReason::Routine, true, false,
     HoldState::Free},
    {"a merge read and taken with nothing to write too", HoldState::Held, SaveReason::Routine, true, false,
     HoldState::Free},
    {"a merge written but not taken leaves memory apart from the file", HoldState::Pending, SaveReason::Final,
     false, false, HoldState::Held},
    {"a merge taken whose write failed keeps the changes pending", HoldState::Held, SaveReason::Routine, true, true,
     HoldState::Pending},
};

TEST(SaveGuard, WhatASaveLeaves) {
    for (const NoteCase& c : NoteCases) {
        SCOPED_TRACE(c.what);
        SaveGuard g{c.before};
        noteSave(g, c.reason, c.recordIsFile, c.changesUnwritten);
        EXPECT_EQ(g.state, c.after);
        EXPECT_EQ(mergeDue(g), c.after != HoldState::Free);
    }
}

}  // namespace
