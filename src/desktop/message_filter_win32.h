// Messages that programs of lower integrity may send to a window of a clock
// run as administrator: Windows drops them unless the window lets them in.
#pragma once
#include <windows.h>

#include <cstddef>

// user32's ChangeWindowMessageFilterEx (from Windows 7 on), declared here as
// the headers are set for an older platform; `status` is a
// CHANGEFILTERSTRUCT, or null.
typedef BOOL(WINAPI* ChangeMessageFilterFn)(HWND window, UINT message, DWORD action, void* status);

// How the function is found: looked up in user32 at run time, null where
// there is none (Windows before 7, older Wine). A test may put a finder of
// its own and must put the default back.
struct MessageFilterCalls {
    ChangeMessageFilterFn (*find)();
};
extern MessageFilterCalls messageFilterCalls;
extern const MessageFilterCalls messageFilterCallsDefaults;

// Lets each of the `count` messages in (a 0, a message that could not be
// registered, is passed over); nothing where the platform has no such filter.
void allowFromLowerIntegrity(HWND window, const UINT* messages, size_t count);
