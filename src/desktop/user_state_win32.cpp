// The shell's word on the user, through shell32's function found by name.
#include "desktop/user_state_win32.h"

#include "common/system_dlls_win32.h"

namespace {

// shell32 is loaded already: the clock imports it for its tray icon.
QueryUserStateFn findInShell32() {
    return systemFunction<QueryUserStateFn>(GetModuleHandleW(L"shell32.dll"), "SHQueryUserNotificationState");
}

}  // namespace

const UserStateCalls userStateCallsDefaults = {findInShell32};
UserStateCalls userStateCalls = userStateCallsDefaults;

int32_t shellUserState() {
    const QueryUserStateFn query = userStateCalls.find();
    int state = 0;
    if (!query || FAILED(query(&state))) return 0;
    return state;
}
