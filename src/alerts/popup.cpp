// The alarm popup's bubble geometry, the OK button's colour rule and the rows of its hatch panes.
#include "alerts/popup.h"

BubbleShape bubbleShape(int32_t width, int32_t height) {
    const int32_t corner = height / 3;
    BubbleShape b;
    b.body = RoundBox{0, 0, width, (height / 4) * 3, corner, corner};
    b.tail = RoundBox{0, height / 3, width / 3, height, corner, corner};
    return b;
}

uint32_t okButtonColor(uint32_t action, uint32_t state) {
    // A selection change with the focus alone is the button let go.
    if (action & OwnerDrawSelect) return state == OwnerStateFocus ? ButtonColor : ButtonHeldColor;
    if (action & OwnerDrawEntire) return ButtonColor;
    // A focus change alone: keep the look of the button's present state.
    return (state & OwnerStateSelected) ? ButtonHeldColor : ButtonColor;
}

void countRowRectangles(const RegionRect* rects, size_t count, uint32_t* rowCounts, int32_t height) {
    if (!rects || !rowCounts) return;
    for (size_t i = 0; i < count; ++i) {
        const RegionRect& r = rects[i];
        if (r.left >= r.right) continue;
        const int32_t top = r.top < 0 ? 0 : r.top;
        const int32_t bottom = r.bottom > height ? height : r.bottom;
        for (int32_t y = top; y < bottom; ++y) ++rowCounts[y];
    }
}

size_t hatchPaneRows(const uint32_t* rowCounts, int32_t height, uint32_t perPane, PaneRows* panes, size_t capacity) {
    if (!rowCounts || !panes || capacity == 0 || height <= 0) return 0;
    size_t written = 0;
    int32_t top = 0;
    uint64_t share = 0;
    for (int32_t y = 0; y < height; ++y) {
        if (share > 0 && rowCounts[y] > 0 && share + rowCounts[y] > perPane && written + 1 < capacity) {
            panes[written++] = PaneRows{top, y};
            top = y;
            share = 0;
        }
        share += rowCounts[y];
    }
    panes[written++] = PaneRows{top, height};
    return written;
}
