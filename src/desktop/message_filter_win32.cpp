// The window message filter of a clock run as administrator, through
// user32's function found by name.
#include "desktop/message_filter_win32.h"

#include "common/system_dlls_win32.h"

namespace {

const DWORD FilterAllow = 1;  // MSGFLT_ALLOW

ChangeMessageFilterFn findInUser32() {
    return systemFunction<ChangeMessageFilterFn>(GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilterEx");
}

}  // namespace

const MessageFilterCalls messageFilterCallsDefaults = {findInUser32};
MessageFilterCalls messageFilterCalls = messageFilterCallsDefaults;

void allowFromLowerIntegrity(HWND window, const UINT* messages, size_t count) {
    const ChangeMessageFilterFn allow = messageFilterCalls.find();
    if (!allow) return;
    for (size_t i = 0; i < count; ++i)
        if (messages[i] != 0) allow(window, messages[i], FilterAllow, nullptr);
}
