// The hold on saving a file that was unreadable at load.
#include "store/save_guard.h"

SaveGuard settingsGuard;
SaveGuard alarmsGuard;

void noteLoad(SaveGuard& guard, LoadStatus status) { guard.held = status == LoadStatus::Unreadable; }

bool saveAllowed(SaveGuard& guard, SaveReason reason) {
    if (reason == SaveReason::Deliberate) {
        guard.held = false;
        return true;
    }
    return !guard.held;
}
