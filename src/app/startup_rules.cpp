// Start-up corrections of the loaded settings.
#include "app/startup_rules.h"

#include "common/face_mode.h"
#include "face/face_layout.h"
#include "face/face_scale.h"

namespace {

// The window's corner stays where at least a part of the face can be seen;
// the margin is counted in 64 bits so that no monitor edge overflows it.
int32_t keepOnMonitor(int32_t value, int32_t nearEdge, int32_t farEdge, int32_t margin) {
    int64_t limit = static_cast<int64_t>(farEdge) - margin;
    int64_t smaller = value < limit ? value : limit;
    if (smaller < nearEdge) return nearEdge;
    if (value >= limit) return static_cast<int32_t>(limit);
    return value;
}

// How far a coordinate lies outside [start, end), 0 inside.
int64_t outside(int32_t value, int32_t start, int32_t end) {
    if (value < start) return int64_t(start) - value;
    if (value >= end) return int64_t(value) - end + 1;
    return 0;
}

// A pixel on the monitor.
bool holds(const DesktopRect& m, int64_t x, int64_t y) {
    return m.left <= x && x < m.right && m.top <= y && y < m.bottom;
}

// The `index`th place where the face's pixels may change from lying on a
// monitor to not: its own near edge (0), then each monitor's near and far
// edge. False for an edge outside the face's span [start, end).
bool cutAt(size_t index, int64_t start, int64_t end, const DesktopRect* monitors, bool across, int64_t& cut) {
    if (index == 0) {
        cut = start;
        return true;
    }
    const DesktopRect& m = monitors[(index - 1) / 2];
    const bool nearEdge = (index - 1) % 2 == 0;
    cut = across ? (nearEdge ? m.left : m.right) : (nearEdge ? m.top : m.bottom);
    return start < cut && cut < end;
}

}  // namespace

bool faceSpansMonitors(int32_t x, int32_t y, int32_t width, int32_t height, const DesktopRect* monitors,
                       size_t count) {
    if (width <= 0 || height <= 0) return false;
    const int64_t left = x, top = y, right = left + width, bottom = top + height;
    for (size_t i = 0; i < count; ++i) {
        const DesktopRect& m = monitors[i];
        if (m.left <= left && right <= m.right && m.top <= top && bottom <= m.bottom) return false;
    }
    // Cut at every monitor edge that crosses it, the face falls into pieces
    // that each lie on a monitor wholly or not at all: the top-left pixel of
    // each piece tells.
    const size_t cuts = 1 + 2 * count;
    for (size_t i = 0; i < cuts; ++i) {
        int64_t cx;
        if (!cutAt(i, left, right, monitors, true, cx)) continue;
        for (size_t j = 0; j < cuts; ++j) {
            int64_t cy;
            if (!cutAt(j, top, bottom, monitors, false, cy)) continue;
            bool onSome = false;
            for (size_t k = 0; k < count && !onSome; ++k) onSome = holds(monitors[k], cx, cy);
            if (!onSome) return false;
        }
    }
    return true;
}

size_t monitorFor(int32_t x, int32_t y, const DesktopRect* monitors, size_t count) {
    size_t best = 0;
    int64_t bestDistance = -1;
    for (size_t i = 0; i < count; ++i) {
        const DesktopRect& m = monitors[i];
        int64_t dx = outside(x, m.left, m.right), dy = outside(y, m.top, m.bottom);
        int64_t distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void correctStartupSettings(ClockSettings& settings, const DesktopRect* monitors, size_t count,
                            bool layeredAvailable) {
    if (count > 0) {
        const DesktopRect& m = monitors[monitorFor(settings.x, settings.y, monitors, count)];
        // A face put across the edge between two monitors is wholly in sight
        // where it is; pulled onto one of them it would move at every start.
        const int32_t unit = faceUnitFor(settings.size, m.dpi);
        if (!faceSpansMonitors(settings.x, settings.y, faceWidth(unit), faceHeight(unit), monitors, count)) {
            // A part of the face as large on a scaled monitor as at 100 %.
            settings.x = keepOnMonitor(settings.x, m.left, m.right, scaleForDpi(80, m.dpi));
            settings.y = keepOnMonitor(settings.y, m.top, m.bottom, scaleForDpi(40, m.dpi));
        }
    }
    if (settings.alpha < 16) settings.alpha = 16;
    if (settings.transparent == Alpha && !layeredAvailable) {
        settings.gdip = 0;
        settings.transparent = Hatched;
    }
    if (settings.size >= 3) settings.size = 3;
    else if (settings.size < 1) settings.size = 1;
    if (settings.mode != 0) settings.mode = 1;
}
