// When the clock steps out of the topmost band for a full-screen window.
#include "desktop/full_screen.h"

#include <cstddef>

namespace {

// The shell's own windows cover a monitor without being a program in full
// screen: the desktop and the taskbars, the system's own desktop window, the
// task switcher and snap layouts (a XAML island of the shell), and the Start
// menu, search, the touch keyboard, the emoji and clipboard panels and the
// input method's candidates (core windows). Leaving the clock through Alt+Tab
// or Start must not take it out of the topmost band.
const char* const ShellClasses[] = {
    "Progman", "WorkerW", "Shell_TrayWnd", "Shell_SecondaryTrayWnd", "#32769",
    "XamlExplorerHostIslandWindow", "Windows.UI.Core.CoreWindow",
};

// Window class names compare without regard to case.
bool sameClass(const wchar_t* name, size_t size, const char* shell) {
    size_t i = 0;
    for (; i < size && shell[i]; ++i) {
        wchar_t a = name[i];
        char b = shell[i];
        if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != static_cast<wchar_t>(static_cast<unsigned char>(b))) return false;
    }
    return i < size && name[i] == L'\0';
}

bool shellWindow(const ForegroundFacts& w) {
    const size_t size = sizeof w.className / sizeof w.className[0];
    for (const char* shell : ShellClasses)
        if (sameClass(w.className, size, shell)) return true;
    return false;
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace

bool fillsMonitor(const ForegroundFacts& w, const ScreenRect& monitor) {
    if (!w.exists || w.ownProcess || !w.visible) return false;
    if ((w.style & CaptionStyle) == CaptionStyle || (w.style & SizingFrameStyle)) return false;
    // A monitor of no size is no monitor to fill.
    if (monitor.right <= monitor.left || monitor.bottom <= monitor.top) return false;
    return covers(w.rect, monitor) && !shellWindow(w);
}

bool programFillsMonitor(const ForegroundFacts& w, const ScreenRect& monitor) {
    return !(w.exStyle & NoActivateExStyle) && fillsMonitor(w, monitor);
}

bool fullScreenAfterNotice(const ForegroundFacts& foreground, const ForegroundFacts& aheadOf,
                           const ScreenRect& monitor) {
    if (foreground.exists && foreground.ownProcess) return fillsMonitor(aheadOf, monitor);
    return fillsMonitor(foreground, monitor);
}

BandStep bandAtLayout(int32_t top, bool fullScreenAhead, bool topmostNow) {
    if (top == 0) return BandStep::NotTopmost;
    if (!fullScreenAhead) return BandStep::Topmost;
    return topmostNow ? BandStep::StepAside : BandStep::None;
}

BandStep bandAtNotice(int32_t top, bool fullScreenAhead, bool topmostNow) {
    if (top == 0) return BandStep::None;
    if (fullScreenAhead) return topmostNow ? BandStep::StepAside : BandStep::None;
    return topmostNow ? BandStep::None : BandStep::ComeBack;
}
