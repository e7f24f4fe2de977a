// What the shell says of the user (busy, presenting, a game in full screen),
// through shell32's function found by name.
#pragma once
#include <windows.h>

#include <cstdint>

// shell32's SHQueryUserNotificationState (from Vista on), declared here as
// the headers are set for an older platform; `state` receives a
// QUERY_USER_NOTIFICATION_STATE.
typedef HRESULT(WINAPI* QueryUserStateFn)(int* state);

// How the function is found: looked up in shell32 at run time, null where
// there is none. A test may put a finder of its own and must put the
// default back.
struct UserStateCalls {
    QueryUserStateFn (*find)();
};
extern UserStateCalls userStateCalls;
extern const UserStateCalls userStateCallsDefaults;

// The shell's answer now, a ShellUserState of app/tick.h (the platform's own
// values); 0 when the system has no such call or the call fails.
int32_t shellUserState();
