// When the clock steps out of the topmost band: another program's window in
// the foreground that fills the clock's monitor (a video, a slide show or a
// game in full screen), decided without the platform; and any window of
// another program in full screen, for the quiet chime.
#pragma once
#include <cstdint>

// A rectangle in screen pixels, right and bottom exclusive.
struct ScreenRect {
    int32_t left, top, right, bottom;
};

// What the clock knows of a top-level window: the one in front, or the one
// it stood aside for.
struct ForegroundFacts {
    bool exists;            // there is such a window at all
    bool ownProcess;        // it is one of the clock's own windows
    bool visible;
    uint32_t style;         // its window style bits
    wchar_t className[64];  // zero-terminated; empty when unknown
    ScreenRect rect;
    uint32_t exStyle;       // its extended style bits
};

// The style bits the rule reads, with the platform's values.
const uint32_t CaptionStyle = 0x00C00000;     // a title bar (border and dialog frame together)
const uint32_t SizingFrameStyle = 0x00040000; // a frame the user can drag to resize
const uint32_t NoActivateExStyle = 0x08000000; // never made the foreground window by a click

// Whether the window is full screen on `monitor`: visible, without a caption
// or a sizing frame, its rectangle covering the whole monitor (not only the
// work area), and not one of the shell's own windows (the desktop, the
// taskbar, the task switcher, the Start menu and its like). The clock's own windows
// never count: the rule is about other programs.
bool fillsMonitor(const ForegroundFacts& window, const ScreenRect& monitor);

// Whether a window, in front or not, is a program in full screen on
// `monitor`: as fillsMonitor, but not a window that never takes the
// foreground, as the overlay of a graphics driver that lies over the whole
// screen all the time does.
bool programFillsMonitor(const ForegroundFacts& window, const ScreenRect& monitor);

// Whether a full-screen window is ahead after the platform's notice: the
// foreground window decides, unless it is one of the clock's own (its menu,
// a dialog, the clock raised by the user); then the window the clock stood
// aside for does, as long as it is still there in full screen (`aheadOf`,
// not `exists` when there is none).
bool fullScreenAfterNotice(const ForegroundFacts& foreground, const ForegroundFacts& aheadOf,
                           const ScreenRect& monitor);

// Whether the clock stands out of the topmost band for a full-screen window
// now: only when it is set to be on top (TOP) at all.
inline bool steppedAside(int32_t top, bool fullScreenAhead) { return top != 0 && fullScreenAhead; }

// What the clock window's z-order gets.
enum class BandStep {
    None,        // as it is
    Topmost,     // into the topmost band, as the settings ask
    NotTopmost,  // out of it, as the settings ask
    StepAside,   // out of it without activating, below a full-screen window that is not topmost itself
    ComeBack,    // back into the topmost band without activating
};

// At start-up and at every re-layout: the settings' band, unless a
// full-screen window keeps the clock out of the topmost band.
BandStep bandAtLayout(int32_t top, bool fullScreenAhead, bool topmostNow);

// After a notice of the platform: a change only when a full-screen window
// came or went while TOP is on; with TOP off the clock is left alone.
BandStep bandAtNotice(int32_t top, bool fullScreenAhead, bool topmostNow);
