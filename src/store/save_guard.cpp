// The hold on saving a file that was unreadable at load, and the values the
// user confirmed while it could not be written.
#include "store/save_guard.h"

SaveGuard settingsGuard;
SaveGuard alarmsGuard;

void noteLoad(SaveGuard& guard, LoadStatus status) {
    guard.state = status == LoadStatus::Unreadable ? HoldState::Held : HoldState::Free;
}

bool rereadDue(const SaveGuard& guard) { return guard.state == HoldState::Held; }

bool rereadTakesRecord(LoadStatus status) { return status == LoadStatus::Loaded || status == LoadStatus::Created; }

void noteReread(SaveGuard& guard, LoadStatus status) {
    if (guard.state == HoldState::Held && rereadTakesRecord(status)) guard.state = HoldState::Free;
}

bool saveAllowed(const SaveGuard& guard, SaveReason reason) {
    return guard.state != HoldState::Held || reason == SaveReason::Deliberate;
}

void noteSave(SaveGuard& guard, SaveReason reason, bool wrote) {
    if (wrote) guard.state = HoldState::Free;
    else if (reason == SaveReason::Deliberate) guard.state = HoldState::Pending;
}

bool retryDue(const SaveGuard& guard) { return guard.state == HoldState::Pending; }
