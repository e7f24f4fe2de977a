// The run-time lookups of the display's scale, on platforms played by a
// stand-in for GetProcAddress: which awareness the program asks for, and
// where each DPI comes from when the newer functions are missing.
#include "desktop/dpi_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the played platform offers and answers.
struct Platform {
    bool contextFunctions;   // GetThreadDpiAwarenessContext and GetAwarenessFromDpiAwarenessContext
    int awareness;           // what they report: 0 unaware, 2 per monitor
    bool setContext;         // SetProcessDpiAwarenessContext
    bool acceptV2, acceptV1; // ...and which contexts it takes
    bool processAware;       // IsProcessDPIAware, SetProcessDPIAware (always offered when this is)
    // When false, the lookup returns null for both older functions, whatever processAware says.
    bool legacyFunctions;
    UINT windowDpi;          // GetDpiForWindow's answer; 0: the function is missing
    UINT monitorDpi;         // shcore's GetDpiForMonitor; 0: shcore is missing
};
// The fakes read this at the moment they are called, so a test can change the platform between two
// questions without installing anything again.
Platform platform;
// Requests to change the awareness, in the order they were made. The query functions add nothing
// here, so an empty list means that the program asked for no change.
std::vector<std::string> calls;
std::wstring shcorePath;
DWORD shcoreFlags = 0;
// Loads minus frees of the played shcore; 0 means that each successful load was matched by a free.
int shcoreHeld = 0;
// Just a value to compare with. No module lies behind it, so it must not reach the real
// GetProcAddress or FreeLibrary.
HMODULE const FakeShcore = reinterpret_cast<HMODULE>(0x5C000000);

// The value is opaque: fakeAwareness ignores its argument and answers from the platform.
DPI_AWARENESS_CONTEXT WINAPI fakeThreadContext() { return reinterpret_cast<DPI_AWARENESS_CONTEXT>(0x11); }
int WINAPI fakeAwareness(DPI_AWARENESS_CONTEXT) { return platform.awareness; }
// The request is logged before the answer is given, so a refused context appears in the list too.
BOOL WINAPI fakeSetContext(DPI_AWARENESS_CONTEXT context) {
    const bool v2 = context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2;
    calls.push_back(v2 ? "context v2" : context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE ? "context v1" : "context ?");
    return v2 ? platform.acceptV2 : platform.acceptV1;
}
BOOL WINAPI fakeIsProcessAware() { return platform.processAware; }
BOOL WINAPI fakeSetProcessAware() {
    calls.push_back("system-wide");
    return TRUE;
}
UINT WINAPI fakeDpiForWindow(HWND) { return platform.windowDpi; }
HRESULT WINAPI fakeDpiForMonitor(HMONITOR, int kind, UINT* x, UINT* y) {
    if (kind != 0) return E_INVALIDARG;  // only the effective DPI is asked for
    *x = *y = platform.monitorDpi;
    return S_OK;
}

// The module is checked before the name, so a function asked for from the wrong library comes back
// as null, just like one the platform lacks.
FARPROC WINAPI fakeGetProcAddress(HMODULE module, LPCSTR name) {
    auto is = [&](const char* n) { return std::strcmp(name, n) == 0; };
    void* fn = nullptr;
    if (module == FakeShcore) {
        // Needs no check of monitorDpi: with 0 there, fakeLoadLibraryEx has already refused to
        // hand out this module.
        if (is("GetDpiForMonitor")) fn = reinterpret_cast<void*>(fakeDpiForMonitor);
    } else if (module == GetModuleHandleW(L"user32.dll")) {
        if (platform.contextFunctions && is("GetThreadDpiAwarenessContext")) fn = reinterpret_cast<void*>(fakeThreadContext);
        if (platform.contextFunctions && is("GetAwarenessFromDpiAwarenessContext")) fn = reinterpret_cast<void*>(fakeAwareness);
        if (platform.setContext && is("SetProcessDpiAwarenessContext")) fn = reinterpret_cast<void*>(fakeSetContext);
        if (platform.legacyFunctions && is("IsProcessDPIAware")) fn = reinterpret_cast<void*>(fakeIsProcessAware);
        if (platform.legacyFunctions && is("SetProcessDPIAware")) fn = reinterpret_cast<void*>(fakeSetProcessAware);
        if (platform.windowDpi && is("GetDpiForWindow")) fn = reinterpret_cast<void*>(fakeDpiForWindow);
    }
    return reinterpret_cast<FARPROC>(fn);
}
HMODULE WINAPI fakeLoadLibraryEx(LPCWSTR path, HANDLE, DWORD flags) {
    // Path and flags are kept even when the load is then refused, so they describe the latest
    // attempt, not the latest success.
    shcorePath = path ? path : L"";
    shcoreFlags = flags;
    if (!platform.monitorDpi) return nullptr;
    ++shcoreHeld;
    return FakeShcore;
}
BOOL WINAPI fakeFreeLibrary(HMODULE module) {
    if (module == FakeShcore) --shcoreHeld;
    return TRUE;
}

// Puts the three fakes in place of the system calls for one test and restores the defaults
// afterwards. The platform itself is not reset here, so each test sets it before asking anything.
struct DpiLookup : ::testing::Test {
    void SetUp() override {
        calls.clear();
        shcorePath.clear();
        shcoreHeld = 0;
        dpiCalls = {fakeGetProcAddress, fakeLoadLibraryEx, fakeFreeLibrary};
    }
    void TearDown() override { dpiCalls = dpiCallsDefaults; }
};

// The expected answer when neither GetDpiForWindow nor shcore can be used. It is read from the
// real screen, so the tests do not depend on the scale of the machine they run on.
int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST_F(DpiLookup, AwarenessAskedForOnlyWhenMissing) {
    struct Case {
        const char* what;
        Platform p;
        // Expected log, refusals included: with v2 refused and v1 taken it holds "context v2",
        // then "context v1", and no "system-wide".
        std::vector<std::string> calls;
    } cases[] = {
        {"Windows 10 1703 on: per monitor v2", {true, 0, true, true, true, false, true, 0, 0}, {"context v2"}},
        {"Windows 10 before 1703: v2 refused, v1 taken", {true, 0, true, false, true, false, true, 0, 0}, {"context v2", "context v1"}},
        {"no context taken: system-wide", {true, 0, true, false, false, false, true, 0, 0},
         {"context v2", "context v1", "system-wide"}},
        {"Vista to 8.1: system-wide", {false, 0, false, false, false, false, true, 0, 0}, {"system-wide"}},
        {"already per monitor (the manifest took)", {true, 2, true, true, true, false, true, 0, 0}, {}},
        {"Vista to 8.1, already aware", {false, 0, false, false, false, true, true, 0, 0}, {}},
        {"a platform without any of it", {false, 0, false, false, false, false, false, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform = c.p;
        // The log is shared by all the rows, so it is emptied before each request.
        calls.clear();
        requestDpiAwareness();
        EXPECT_EQ(calls, c.calls);
    }
}

// The first row gives the two sources different values, 144 and 120, so an answer taken from the
// wrong one shows. With GetDpiForWindow missing, the window's DPI must come from its monitor, 168.
TEST_F(DpiLookup, EachDpiFromTheNewestSourceThePlatformHas) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* what;
        UINT windowDpi, monitorDpi;
        int forWindow, forMonitor;
    } cases[] = {
        {"GetDpiForWindow and shcore", 144, 120, 144, 120},
        {"shcore alone (8.1)", 0, 168, 168, 168},
        {"neither: the screen's", 0, 0, screenDpi(), screenDpi()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform = Platform{};
        platform.windowDpi = c.windowDpi;
        platform.monitorDpi = c.monitorDpi;
        EXPECT_EQ(dpiForWindow(window), c.forWindow);
        // MONITOR_DEFAULTTOPRIMARY yields a monitor even for a window outside every screen, so
        // this does not slip into the null case tested below.
        EXPECT_EQ(dpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)), c.forMonitor);
        EXPECT_EQ(shcoreHeld, 0) << "shcore is given back after each question";
    }
    DestroyWindow(window);

    // shcore comes from the system folder by its full path, never from the program's own.
    wchar_t system[MAX_PATH];
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(n, 0u);
    // The path left by the last row, whose load was refused but still recorded.
    EXPECT_EQ(shcorePath, std::wstring(system, n) + L"\\shcore.dll");
    EXPECT_EQ(shcoreFlags, static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
    // Without a monitor there is nothing to ask shcore.
    shcorePath.clear();
    // Shcore could answer 168 now, so the screen's value together with an empty path shows that it
    // was not even loaded.
    platform.monitorDpi = 168;
    EXPECT_EQ(dpiForMonitor(nullptr), screenDpi());
    EXPECT_EQ(shcorePath, L"");
}

}  // namespace
