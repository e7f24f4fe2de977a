// The course of a save of a guarded file, the same for the settings and the
// alarms: how it goes, decided without the file, and its steps over calls
// that reach the real file.
#include "store/guarded_save.h"

SaveGuard settingsGuard;
SaveGuard alarmsGuard;

void noteLoad(SaveGuard& guard, LoadStatus status) {
    guard.state = status == LoadStatus::Unreadable ? HoldState::Held : HoldState::Free;
}

bool mergeDue(const SaveGuard& guard) { return guard.state != HoldState::Free; }

bool catchUpDue(const SaveGuard& guard, bool changesKept) { return mergeDue(guard) || changesKept; }

SavePlan planSave(const SaveGuard& guard, SaveReason reason, bool everySave, bool changesKept, bool dialogOpen) {
    const SavePlan skip{SaveRoute::Skip, false};
    if (!mergeDue(guard)) {
        const bool write = everySave || changesKept || reason == SaveReason::Deliberate;
        return write ? SavePlan{SaveRoute::WriteWhole, false} : skip;
    }
    switch (reason) {
    case SaveReason::Routine: return dialogOpen ? skip : SavePlan{SaveRoute::Merge, true};
    case SaveReason::Deliberate: return SavePlan{SaveRoute::Merge, !dialogOpen};
    case SaveReason::Final: return changesKept ? SavePlan{SaveRoute::Merge, false} : skip;
    }
    return skip;
}

void noteSave(SaveGuard& guard, SaveReason reason, bool recordIsFile, bool changesUnwritten) {
    if (!changesUnwritten) {
        if (recordIsFile) guard.state = HoldState::Free;
        else if (guard.state == HoldState::Pending) guard.state = HoldState::Held;
        return;
    }
    // A routine save of a free file that fails keeps it free: memory still
    // holds the file's record, and the next save writes it whole.
    if (guard.state != HoldState::Free || reason == SaveReason::Deliberate) guard.state = HoldState::Pending;
}

namespace {

void apply(ClockSettings& record, const SettingsChanges& kept) { applySettingsChanges(record, kept); }
void apply(AlarmTable& table, const AlarmChanges& kept) { applyAlarmChanges(table, kept); }

// What a write put in the file is no change any more.
template <typename Calls, typename Record, typename Changes>
bool write(const Calls& calls, const Record& record, Changes& kept, int attempts) {
    const bool wrote = calls.save(calls.context, record, attempts);
    if (wrote) forgetChanges(kept);
    return wrote;
}

// Reads the file again into `merged`, which starts as the live record (a
// short alarm file fills only the rows it covers, as at a start), and puts
// the kept changes over it; a file that still cannot be read is left alone.
// A file that is gone gets the live record whole: it already holds the kept
// changes, and the defaults it would be made from are not the user's.
// True when the record in memory is now the file's.
template <typename Calls, typename Record, typename Changes>
bool merge(const Calls& calls, const Record& live, Changes& kept, bool take, int attempts, Record& merged) {
    merged = live;
    const LoadStatus status = calls.load(calls.context, merged, attempts);
    if (status == LoadStatus::Missing) return write(calls, live, kept, attempts);
    if (status != LoadStatus::Loaded) return false;
    apply(merged, kept);
    // Taken, the record is written as the clock took it, corrections and all.
    if (take) calls.take(calls.context, merged);
    if (hasChanges(kept)) write(calls, take ? live : merged, kept, attempts);
    return take;
}

template <typename Calls, typename Record, typename Changes>
bool save(const Calls& calls, const Record& live, Changes& kept, SaveGuard& guard, bool everySave, SaveReason reason,
          bool dialogOpen, int attempts, Record& merged) {
    const SavePlan plan = planSave(guard, reason, everySave, hasChanges(kept), dialogOpen);
    if (plan.route == SaveRoute::Skip) return !hasChanges(kept);
    bool recordIsFile = false;
    if (plan.route == SaveRoute::WriteWhole) recordIsFile = write(calls, live, kept, attempts);
    else recordIsFile = merge(calls, live, kept, plan.take, attempts, merged);
    noteSave(guard, reason, recordIsFile, hasChanges(kept));
    return !hasChanges(kept);
}

}  // namespace

bool saveGuardedSettings(const SettingsFileCalls& calls, const ClockSettings& live, SettingsChanges& kept,
                         SaveGuard& guard, SaveReason reason, bool dialogOpen, int attempts) {
    static ClockSettings merged;
    return save(calls, live, kept, guard, true, reason, dialogOpen, attempts, merged);
}

bool saveGuardedAlarms(const AlarmFileCalls& calls, const AlarmTable& live, AlarmChanges& kept, SaveGuard& guard,
                       SaveReason reason, bool dialogOpen, int attempts) {
    static AlarmTable merged;  // static: a table is 14 KB
    return save(calls, live, kept, guard, false, reason, dialogOpen, attempts, merged);
}

void resetGuardedSettings(ClockSettings& live, SettingsChanges& kept, bool layeredAvailable) {
    setDefaultSettings(live, layeredAvailable);
    keepSettings(kept, live, AllSettingsFields);
}

void resetGuardedAlarms(AlarmTable& live, AlarmChanges& kept) {
    clearAlarmTable(live);
    keepWholeTable(kept, live);
}
