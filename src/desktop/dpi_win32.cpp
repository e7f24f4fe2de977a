// Run-time lookups of the platform's DPI functions: user32's awareness and
// window DPI, shcore's monitor DPI (loaded from the system folder only).
#include "desktop/dpi_win32.h"

#include <cstring>

const DpiCalls dpiCallsDefaults = {GetProcAddress, LoadLibraryExW, FreeLibrary};
// Read afresh at each lookup, and no function address is kept between calls, so a replaced table
// takes effect at once.
DpiCalls dpiCalls = dpiCallsDefaults;

namespace {

// The declarations of newer platforms than the headers are set for.
typedef DPI_AWARENESS_CONTEXT(WINAPI* GetThreadAwarenessFn)();
typedef int(WINAPI* AwarenessFromContextFn)(DPI_AWARENESS_CONTEXT context);
typedef BOOL(WINAPI* SetProcessAwarenessContextFn)(DPI_AWARENESS_CONTEXT context);
typedef BOOL(WINAPI* ProcessDpiAwareFn)();
typedef UINT(WINAPI* DpiForWindowFn)(HWND window);
typedef HRESULT(WINAPI* DpiForMonitorFn)(HMONITOR monitor, int kind, UINT* x, UINT* y);
typedef int(WINAPI* MetricForDpiFn)(int index, UINT dpi);

const int AwarenessUnaware = 0;        // DPI_AWARENESS_UNAWARE
const int EffectiveDpi = 0;            // MDT_EFFECTIVE_DPI
const int DefaultScreenDpi = 96;

// GetModuleHandleW adds no reference, so there is nothing to free here. Null means that the module
// or the function is missing, and callers test for it before they call.
template <typename Fn>
Fn user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(dpiCalls.getProcAddress(user32, name)));
}

// The calling thread's context stands for the process, and both newer functions are needed to read
// it. Anything but unaware counts, system-wide awareness included. Where none of the functions
// exists the answer is false.
bool processIsDpiAware() {
    auto threadContext = user32Function<GetThreadAwarenessFn>("GetThreadDpiAwarenessContext");
    auto awareness = user32Function<AwarenessFromContextFn>("GetAwarenessFromDpiAwarenessContext");
    if (threadContext && awareness) return awareness(threadContext()) != AwarenessUnaware;
    auto isAware = user32Function<ProcessDpiAwareFn>("IsProcessDPIAware");
    return isAware && isAware();
}

// A null window asks for the whole screen's device context, which has to be released again.
// Without a usable answer the result is 96, so callers can rely on a positive number.
int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : DefaultScreenDpi;
}

// GetDpiForMonitor from shcore in the system folder, never from the
// program's own; 0 where there is none.
int shcoreMonitorDpi(HMONITOR monitor) {
    if (!monitor) return 0;
    wchar_t path[MAX_PATH];
    const UINT n = GetSystemDirectoryW(path, MAX_PATH);
    static const wchar_t name[] = L"\\shcore.dll";
    // `name` counts 12 units with its terminator, so a folder of up to 248 units passes. A folder
    // too long for the buffer returns the size it needs, which the same test turns away.
    if (n == 0 || n + sizeof name / sizeof name[0] > MAX_PATH) return 0;
    std::memcpy(path + n, name, sizeof name);
    HMODULE shcore = dpiCalls.loadLibraryEx(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!shcore) return 0;
    auto forMonitor = reinterpret_cast<DpiForMonitorFn>(
        reinterpret_cast<void*>(dpiCalls.getProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    // Calls into shcore, so it has to come before the library is freed; only the plain number
    // outlives it. A missing function or a failed call gives 0, which sends the callers to their
    // fallback.
    const int dpi = forMonitor && forMonitor(monitor, EffectiveDpi, &x, &y) == S_OK ? static_cast<int>(x) : 0;
    dpiCalls.freeLibrary(shcore);
    return dpi > 0 ? dpi : 0;
}

}  // namespace

// Awareness that is already set is left alone. Otherwise the requests go from the most capable to
// the least, and the first context accepted ends the search.
void requestDpiAwareness() {
    if (processIsDpiAware()) return;
    if (auto setContext = user32Function<SetProcessAwarenessContextFn>("SetProcessDpiAwarenessContext")) {
        // Version 2 also scales the dialogs and the non-client parts; Windows 10
        // before 1703 knows only version 1.
        if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
        if (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
    }
    // Reached when the context function is missing and also when it refused both versions.
    if (auto setAware = user32Function<ProcessDpiAwareFn>("SetProcessDPIAware")) setAware();
}

int dpiForWindow(HWND window) {
    if (auto forWindow = user32Function<DpiForWindowFn>("GetDpiForWindow")) {
        // An invalid window gives 0 here, so the lookup goes on to the monitor and then to the
        // screen.
        const UINT dpi = forWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    const int dpi = window ? shcoreMonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) : 0;
    return dpi > 0 ? dpi : screenDpi();
}

int dpiForMonitor(HMONITOR monitor) {
    const int dpi = shcoreMonitorDpi(monitor);
    return dpi > 0 ? dpi : screenDpi();
}

int systemMetricForDpi(int index, int dpi) {
    auto forDpi = user32Function<MetricForDpiFn>("GetSystemMetricsForDpi");
    // The check on `dpi` comes before the cast, since a negative value would turn into a huge
    // unsigned one. The fallback below ignores `dpi`, so its result may be for another scale.
    if (forDpi && dpi > 0) return forDpi(index, static_cast<UINT>(dpi));
    return GetSystemMetrics(index);
}
