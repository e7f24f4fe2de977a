// The rules of saving a file that is held by another program, or whose
// confirmed values could not be written yet.
#include "store/save_guard.h"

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
