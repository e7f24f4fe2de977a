// Fuzzes the held-file merge and the save guard over sequences of
// operations drawn from the input, for the settings file and the alarm
// file in turn: start-ups on a file that is free, refuses writes or is
// locked; another program rewriting the file while it holds it, or deleting
// it once nothing holds it; dialogs
// opened, confirmed or cancelled; drags; resets; routine, confirmed and
// last saves; ends of the clock, with the user giving up what could not be
// written. The saves and resets are the clock's own (store/guarded_save.h)
// over a file in memory, and a model of what the user asked for says what
// the file must become. Checked at every step:
//   - each keep against its own oracle: only the fields the dialog may edit
//     and whose value differs (texts up to their terminator, never past
//     their field), the later value winning over one kept before, a
//     field's reversal to the value shown kept as a change, the other
//     fields' changes left as they were; applied over the record the dialog
//     showed, what the dialog gave back, and nothing else;
//   - a merge changes only the kept fields of the file's record, in what
//     it takes and in what it writes;
//   - every write holds exactly the user's changes over the file's values:
//     no write over a file whose record was not read, none that drops a
//     change or brings back an older value;
//   - a change not yet written is kept, with the user's value; nothing is
//     kept that the user did not change;
//   - a guard that says the record is the file's has the file's record;
//   - a save says that everything is written exactly when nothing is kept;
//   - a reset takes the defaults and keeps every field, whether the file
//     could be deleted or not;
//   - a file found gone is written with the record the clock runs with,
//     whole, and the running record is left as it was;
//   - once the file is free and a confirmed save runs, the file holds all
//     the user asked for and nothing is left kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "alerts/quick_alarm.h"
#include "settings_ui/settings_sheet.h"
#include "store/alarms.h"
#include "input_reader.h"
#include "store/guarded_save.h"
#include "store/kept_changes.h"
#include "store/settings.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Place {
    size_t offset, size;
    bool text;
};

size_t textLength(const unsigned char* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n] != 0) ++n;
    return n;
}

const unsigned char* bytesOf(const void* record, const Place& p) {
    return static_cast<const unsigned char*>(record) + p.offset;
}
unsigned char* bytesOf(void* record, const Place& p) { return static_cast<unsigned char*>(record) + p.offset; }

// The meaning of a field: a number's bytes, or a text up to its terminator.
bool same(const void* a, const void* b, const Place& p) {
    const unsigned char* x = bytesOf(a, p);
    const unsigned char* y = bytesOf(b, p);
    if (!p.text) return std::memcmp(x, y, p.size) == 0;
    const size_t n = textLength(x, p.size);
    return n == textLength(y, p.size) && std::memcmp(x, y, n) == 0;
}

bool untouched(const void* a, const void* b, const Place& p) {
    return std::memcmp(bytesOf(a, p), bytesOf(b, p), p.size) == 0;
}

// A field edited from the input: a number set to one of a few values (so
// that equal values come up), or a text made short, empty, filling its
// field with no terminator, or left as it was with a byte changed after
// its terminator.
void edit(void* record, const Place& p, InputReader& in) {
    unsigned char* f = bytesOf(record, p);
    const uint8_t how = in.next();
    if (!p.text) {
        std::memset(f, 0, p.size);
        f[0] = static_cast<unsigned char>(how % 3);
        if (how >= 0xF0) std::memset(f, how, p.size);
        return;
    }
    static const unsigned char Alphabet[] = {'a', 'b', 0x95, 0x5C, '.', 0x81};
    const unsigned char c = Alphabet[(how >> 2) % sizeof Alphabet];
    switch (how % 4) {
    case 0: {
        const size_t n = 1 + (how >> 5) % 3;
        std::memset(f, c, n);
        f[n] = 0;
        break;
    }
    case 1: f[0] = 0; break;
    case 2: std::memset(f, c, p.size); break;
    default: {
        const size_t n = textLength(f, p.size);
        if (n + 1 < p.size) f[n + 1 + (how >> 2) % (p.size - n - 1)] ^= 0x5A;
        break;
    }
    }
}

// The two records, their kept changes and what each dialog may change.
struct SettingsFile {
    using Record = ClockSettings;
    using Changes = SettingsChanges;
    static constexpr int FieldCount = SettingsKeyCount;
    using Calls = SettingsFileCalls;
    // The fields each way of changing them may change: the settings sheet,
    // the quick alarm dialog, a drag, and for a probe every field (a reset)
    // or a few that lie side by side (a text and the field after it).
    static constexpr int DialogCount = 2;
    static constexpr SettingsFields Among[] = {
        SettingsSheetFields, QuickAlarmFields, PlaceFields, AllSettingsFields,
        fieldOf(KeyEzaMsg) | fieldOf(KeyGdip), fieldOf(KeySignalFile) | fieldOf(KeyTransparent),
        fieldOf(KeyEzaFile) | fieldOf(KeyEzaMsg)};
    static constexpr int Drag = 2;
    static constexpr int KindCount = sizeof Among / sizeof Among[0];

    static Place place(int f) {
        const SettingsFieldPlace p = settingsFieldPlace(static_cast<SettingsKey>(f));
        return Place{p.offset, p.size, p.text};
    }
    static bool edits(int kind, int f) { return Among[kind] >> f & 1; }
    static bool kept(const Changes& k, int f) { return k.fields >> f & 1; }
    static const Record& values(const Changes& k) { return k.values; }
    static void keep(Changes& k, const Record& before, const Record& after, int kind) {
        keepSettingsChanges(k, before, after, Among[kind]);
    }
    static bool save(const Calls& calls, const Record& live, Changes& k, SaveGuard& g, SaveReason why, bool dialog) {
        return saveGuardedSettings(calls, live, k, g, why, dialog, LoadAttempts);
    }
    static void resetGuarded(Record& live, Changes& k) { resetGuardedSettings(live, k, true); }
    static void apply(Record& r, const Changes& k) { applySettingsChanges(r, k); }
    static bool any(const Changes& k) { return hasChanges(k); }
    static void forget(Changes& k) { forgetChanges(k); }
    static void reset(Record& r) { setDefaultSettings(r, true); }
};
constexpr SettingsFields SettingsFile::Among[];

struct AlarmFile {
    using Record = AlarmTable;
    using Changes = AlarmChanges;
    static constexpr int RowFieldCount = 6;
    static constexpr int FieldCount = AlarmCount * RowFieldCount;
    using Calls = AlarmFileCalls;
    static constexpr int DialogCount = 1;     // the alarm sheet edits every field
    static constexpr int Drag = -1;
    static constexpr int KindCount = 1;

    static Place place(int f) {
        static const Place Row[RowFieldCount] = {
            {offsetof(AlarmEntry, enabled), sizeof(AlarmEntry::enabled), false},
            {offsetof(AlarmEntry, weekday), sizeof(AlarmEntry::weekday), false},
            {offsetof(AlarmEntry, hour), sizeof(AlarmEntry::hour), false},
            {offsetof(AlarmEntry, minute), sizeof(AlarmEntry::minute), false},
            {offsetof(AlarmEntry, soundFile), sizeof(AlarmEntry::soundFile), true},
            {offsetof(AlarmEntry, message), sizeof(AlarmEntry::message), true},
        };
        const Place& p = Row[f % RowFieldCount];
        return Place{offsetof(AlarmTable, entries) + sizeof(AlarmEntry) * static_cast<size_t>(f / RowFieldCount) +
                         p.offset,
                     p.size, p.text};
    }
    static bool edits(int, int) { return true; }
    // The bits of a row's set follow the order of the row's fields.
    static bool kept(const Changes& k, int f) { return k.fields[f / RowFieldCount] >> (f % RowFieldCount) & 1; }
    static const Record& values(const Changes& k) { return k.values; }
    static void keep(Changes& k, const Record& before, const Record& after, int) {
        keepAlarmChanges(k, before, after);
    }
    static bool save(const Calls& calls, const Record& live, Changes& k, SaveGuard& g, SaveReason why, bool dialog) {
        return saveGuardedAlarms(calls, live, k, g, why, dialog, LoadAttempts);
    }
    static void resetGuarded(Record& live, Changes& k) { resetGuardedAlarms(live, k); }
    static void apply(Record& r, const Changes& k) { applyAlarmChanges(r, k); }
    static bool any(const Changes& k) { return hasChanges(k); }
    static void forget(Changes& k) { forgetChanges(k); }
    static void reset(Record& r) { clearAlarmTable(r); }
};

enum class Lock { Free, WritesRefused, Held };

// The records live in blocks of exactly their size, so that a text read past
// the last field of one is seen.
template <typename T>
std::unique_ptr<T> record() {
    std::unique_ptr<T> r(new T);
    std::memset(r.get(), 0xA5, sizeof(T));
    return r;
}

template <typename F>
struct Run {
    using Record = typename F::Record;
    using Changes = typename F::Changes;

    InputReader& in;
    std::unique_ptr<Record> file = record<Record>(), live = record<Record>(), truth = record<Record>(),
                            shown = record<Record>(), work = record<Record>(), other = record<Record>(),
                            scratch = record<Record>();
    std::unique_ptr<Changes> kept = record<Changes>(), before = record<Changes>(), fresh = record<Changes>(),
                             copy = record<Changes>();
    SaveGuard guard{};
    Lock lock = Lock::Free;
    bool exists = true;  // no program can hold a file that is gone
    // Which fields hold a change of the user's that the file does not have;
    // `truth` holds what the file must become.
    std::vector<bool> pending = std::vector<bool>(F::FieldCount, false);
    // The clock could not read the file, or could not write what the user
    // confirmed: it has promised to read the file again before writing, so
    // the program holding the file may rewrite it meanwhile.
    bool mayBeRewritten = false;
    bool dialogOpen = false;
    int dialogKind = 0;
    SaveReason reason = SaveReason::Routine;

    explicit Run(InputReader& reader) : in(reader) {}

    Place place(int f) const { return F::place(f); }
    int pickField() {
        const int low = in.next();
        return (low | in.next() << 8) % F::FieldCount;
    }

    void userChanged(const Record& to, int f) {
        std::memcpy(bytesOf(truth.get(), place(f)), bytesOf(&to, place(f)), place(f).size);
        pending[f] = true;
    }

    // F::keep() on `changes`, checked against the fields that differ and
    // those kept before.
    void keep(Changes& changes, const Record& from, const Record& to, int kind) {
        *before = changes;
        F::keep(changes, from, to, kind);
        std::memset(fresh.get(), 0xA5, sizeof(Changes));
        F::forget(*fresh);
        F::keep(*fresh, from, to, kind);
        *scratch = from;
        F::apply(*scratch, *fresh);
        for (int f = 0; f < F::FieldCount; ++f) {
            const Place p = place(f);
            const bool changed = F::edits(kind, f) && !same(&from, &to, p);
            check(F::kept(changes, f) == (F::kept(*before, f) || changed));
            check(F::kept(*fresh, f) == changed);
            if (changed) check(same(&F::values(changes), &to, p));
            else if (F::kept(*before, f)) check(same(&F::values(changes), &F::values(*before), p));
            // Over what the dialog showed: what it gave back, nothing else.
            if (F::edits(kind, f)) check(same(scratch.get(), &to, p));
            else check(untouched(scratch.get(), &from, p));
        }
    }

    // A keep between two records that differ in a few fields, texts without
    // terminators and bytes after them among them, made over a copy of what
    // is kept: the clock's own course stays as it was.
    void probeKeep() {
        Record& from = *work;
        Record& to = *other;
        from = *live;
        for (int edits = in.next() % 4; edits > 0; --edits) edit(&from, place(pickField()), in);
        to = from;
        for (int edits = in.next() % 4; edits > 0; --edits) edit(&to, place(pickField()), in);
        *copy = *kept;
        keep(*copy, from, to, in.next() % F::KindCount);
    }

    // The file's part of the clock's saves, over the file in memory.
    static LoadStatus loadCall(void* run, Record& into, int) { return static_cast<Run*>(run)->load(into); }
    static bool saveCall(void* run, const Record& r, int) { return static_cast<Run*>(run)->write(r); }
    static void takeCall(void* run, const Record& read) { static_cast<Run*>(run)->take(read); }
    const typename F::Calls calls{this, loadCall, saveCall, takeCall};
    // What the last read gave and what was kept then, while its merge has
    // not been taken or written.
    std::unique_ptr<Record> loaded = record<Record>();
    std::unique_ptr<Changes> keptAtLoad = record<Changes>();
    bool merging = false;

    LoadStatus load(Record& into) {
        if (!exists) return LoadStatus::Missing;
        if (lock == Lock::Held) {
            mayBeRewritten = true;
            return LoadStatus::Unreadable;
        }
        into = *file;
        *loaded = *file;
        *keptAtLoad = *kept;
        merging = true;
        return LoadStatus::Loaded;
    }

    // What a merge hands on, to be taken or written: the kept fields over
    // the file's record, the other fields exactly as read.
    void checkMerged(const Record& merged) {
        if (!merging) return;
        merging = false;
        for (int f = 0; f < F::FieldCount; ++f) {
            if (F::kept(*keptAtLoad, f)) check(same(&merged, &F::values(*keptAtLoad), place(f)));
            else check(untouched(&merged, loaded.get(), place(f)));
        }
    }

    void take(const Record& read) {
        checkMerged(read);
        *live = read;
        mayBeRewritten = false;
    }

    // The file's record written: it must be the user's wishes over the file.
    bool write(const Record& r) {
        checkMerged(r);
        if (lock != Lock::Free) {
            if (reason == SaveReason::Deliberate && F::any(*kept)) mayBeRewritten = true;
            return false;
        }
        for (int f = 0; f < F::FieldCount; ++f) check(same(&r, truth.get(), place(f)));
        *file = r;
        exists = true;
        pending.assign(F::FieldCount, false);
        return true;
    }

    // As the clock saves its file.
    void save(SaveReason why) {
        reason = why;
        merging = false;
        const bool allWritten = F::save(calls, *live, *kept, guard, why, dialogOpen);
        check(allWritten == !F::any(*kept));
        // The file holds the clock's record (written whole where it was
        // gone): nothing is promised to be read again.
        if (guard.state == HoldState::Free) mayBeRewritten = false;
    }

    // A start of the clock: nothing kept, the file read unless it is held.
    void start() {
        std::memset(kept.get(), 0xA5, sizeof(Changes));
        F::forget(*kept);
        dialogOpen = false;
        if (!exists) {  // made anew with the defaults
            F::reset(*file);
            exists = true;
            *truth = *file;
        }
        if (lock == Lock::Held) {
            F::reset(*live);
            noteLoad(guard, LoadStatus::Unreadable);
            mayBeRewritten = true;
        } else {
            *live = *file;
            noteLoad(guard, LoadStatus::Loaded);
            mayBeRewritten = false;
        }
    }

    void rewriteByOtherProgram() {
        if (lock != Lock::Held || !mayBeRewritten) return;
        const int f = pickField();
        edit(file.get(), place(f), in);
        // The user's own change of that field goes over it.
        if (!pending[f]) std::memcpy(bytesOf(truth.get(), place(f)), bytesOf(file.get(), place(f)), place(f).size);
    }

    // Deleted (a sync tool, the user) while nothing holds it: the user's
    // changes are in the live record, and what the file held is gone, so the
    // clock's own record is what the file must become.
    void deleteFile() {
        if (lock != Lock::Free || !exists) return;
        for (int f = 0; f < F::FieldCount; ++f)
            if (pending[f]) check(same(live.get(), truth.get(), place(f)));
        *truth = *live;
        exists = false;
    }

    void openDialog() {
        if (dialogOpen) return;
        if (mergeDue(guard)) save(SaveReason::Routine);  // read again before an editor opens
        *shown = *live;
        dialogKind = in.next() % F::DialogCount;
        dialogOpen = true;
    }

    // OK: the dialog writes each field it edits into the record, as shown or
    // as the user set it, and what it confirmed is saved.
    void confirmDialog() {
        if (!dialogOpen) return;
        Record& given = *other;
        given = *shown;
        for (int edits = in.next() % 5; edits > 0; --edits) {
            const int f = pickField();
            if (F::edits(dialogKind, f)) edit(&given, place(f), in);
        }
        for (int f = 0; f < F::FieldCount; ++f) {
            if (!F::edits(dialogKind, f)) continue;
            std::memcpy(bytesOf(live.get(), place(f)), bytesOf(&given, place(f)), place(f).size);
            if (!same(shown.get(), &given, place(f))) userChanged(given, f);
        }
        dialogOpen = false;
        keep(*kept, *shown, *live, dialogKind);
        save(SaveReason::Deliberate);
    }

    void drag() {
        if (F::Drag < 0) return;
        Record& placed = *other;
        placed = *live;
        for (int f = 0; f < F::FieldCount; ++f)
            if (F::edits(F::Drag, f)) edit(&placed, place(f), in);
        for (int f = 0; f < F::FieldCount; ++f)
            if (F::edits(F::Drag, f) && !same(live.get(), &placed, place(f))) userChanged(placed, f);
        keep(*kept, *live, placed, F::Drag);
        *live = placed;
    }

    // A reset: the file deleted where nothing holds it, the defaults taken
    // and every field kept as the user's change whatever the deletion did,
    // and saved as a confirmed change.
    void reset() {
        if (dialogOpen) return;
        // Deleted, the file gets the defaults from the next write, or from
        // the next start.
        if (lock == Lock::Free) exists = false;
        F::reset(*truth);
        pending.assign(F::FieldCount, true);
        F::resetGuarded(*live, *kept);
        for (int f = 0; f < F::FieldCount; ++f)
            check(same(live.get(), truth.get(), place(f)) && F::kept(*kept, f) &&
                  same(&F::values(*kept), live.get(), place(f)));
        save(SaveReason::Deliberate);
    }

    // The clock ends after its last attempt, unless changes could not be
    // written and the user keeps it running; given up, they are gone.
    void end() {
        save(SaveReason::Final);
        if (F::any(*kept)) {
            if (in.next() & 1) return;
            *truth = *file;
            pending.assign(F::FieldCount, false);
        }
        start();
    }

    void checkState() {
        for (int f = 0; f < F::FieldCount; ++f) {
            check(F::kept(*kept, f) == pending[f]);
            if (pending[f]) check(same(&F::values(*kept), truth.get(), place(f)));
        }
        if (guard.state == HoldState::Free)
            for (int f = 0; f < F::FieldCount; ++f) check(same(live.get(), truth.get(), place(f)));
    }

    void go() {
        F::reset(*file);
        for (int edits = in.next() % 8; edits > 0; --edits) edit(file.get(), place(pickField()), in);
        *truth = *file;
        lock = static_cast<Lock>(in.next() % 3);
        start();
        checkState();
        while (in.more()) {
            switch (in.next() % 12) {
            case 0: lock = exists ? static_cast<Lock>(in.next() % 3) : Lock::Free; break;
            case 1: rewriteByOtherProgram(); break;
            case 2: openDialog(); break;
            case 3: confirmDialog(); break;
            case 4: dialogOpen = false; break;  // Cancel
            case 5: drag(); break;
            case 6: save(SaveReason::Routine); break;
            case 7: save(SaveReason::Deliberate); break;
            case 8: reset(); break;
            case 9: end(); break;
            case 10: deleteFile(); break;
            default: probeKeep(); break;
            }
            checkState();
        }
        // The file free again, a confirmed save writes everything.
        lock = Lock::Free;
        dialogOpen = false;
        save(SaveReason::Deliberate);
        checkState();
        check(!F::any(*kept) && guard.state == HoldState::Free);
        for (int f = 0; f < F::FieldCount; ++f) check(same(file.get(), truth.get(), place(f)));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    InputReader in{data + 1, size - 1};
    if (data[0] & 1) Run<AlarmFile>(in).go();
    else Run<SettingsFile>(in).go();
    return 0;
}
