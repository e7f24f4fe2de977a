// The popup's bubble geometry and the OK button's colour for each notification.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "alerts/popup.h"

namespace {

void expectRect(const RoundBox& r, int32_t l, int32_t t, int32_t rr, int32_t b, int32_t e) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
    EXPECT_EQ(r.ellipseWidth, e);
    EXPECT_EQ(r.ellipseHeight, e);
}

TEST(PopupBubble, BodyAndTailTruncate) {
    // 246 x 88 is the popup at the usual dialog font.
    BubbleShape b = bubbleShape(246, 88);
    expectRect(b.body, 0, 0, 246, 66, 29);
    expectRect(b.tail, 0, 29, 82, 88, 29);

    // Heights that do not divide evenly: (H / 4) * 3, not H * 3 / 4.
    b = bubbleShape(100, 91);
    expectRect(b.body, 0, 0, 100, 66, 30);
    expectRect(b.tail, 0, 30, 33, 91, 30);
}

TEST(PopupButton, ColourOfEachNotification) {
    struct Case {
        uint32_t action, state, color;
    } cases[] = {
        {OwnerDrawSelect, OwnerStateSelected | OwnerStateFocus, ButtonHeldColor},  // pressed
        {OwnerDrawSelect, OwnerStateFocus, ButtonColor},                           // let go
        {OwnerDrawSelect, 0, ButtonHeldColor},          // anything but the focus alone
        {OwnerDrawSelect, OwnerStateSelected, ButtonHeldColor},
        {OwnerDrawSelect | OwnerDrawFocus, OwnerStateFocus, ButtonColor},
        {OwnerDrawEntire, OwnerStateSelected | OwnerStateFocus, ButtonColor},
        {OwnerDrawEntire, 0, ButtonColor},
        {OwnerDrawEntire | OwnerDrawSelect, OwnerStateFocus | OwnerStateSelected, ButtonHeldColor},
        {OwnerDrawFocus, OwnerStateFocus, ButtonColor},                             // focus only
        {OwnerDrawFocus, OwnerStateFocus | OwnerStateSelected, ButtonHeldColor},
        {OwnerDrawFocus, 0, ButtonColor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(okButtonColor(c.action, c.state), c.color) << "action " << c.action << " state " << c.state;
    EXPECT_EQ(ButtonHeldColor, 0x0000FFu);
    EXPECT_EQ(ButtonColor, 0x800000u);
}

TEST(PopupHatchPanes, RowsCountTheRectanglesThatCrossThem) {
    // A band of two rows, a tall rectangle reaching past the bottom, one above the top and an
    // empty one.
    const RegionRect rects[] = {{0, 0, 1, 2}, {2, 0, 3, 2}, {0, 1, 5, 9}, {0, -3, 1, -1}, {4, 3, 4, 5}};
    uint32_t rows[6] = {};
    countRowRectangles(rects, 5, rows, 6);
    const uint32_t want[6] = {2, 3, 1, 1, 1, 1};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(rows[y], want[y]) << "row " << y;
}

TEST(PopupHatchPanes, PanesCoverEveryRowInOrder) {
    const uint32_t rows[] = {3, 3, 3, 0, 9, 1, 1, 1};
    struct Case {
        uint32_t perPane;
        size_t capacity;
        std::vector<std::pair<int32_t, int32_t>> panes;
    } cases[] = {
        {6, 8, {{0, 2}, {2, 4}, {4, 5}, {5, 8}}},  // a row over the share stands alone
        {100, 8, {{0, 8}}},
        {1, 8, {{0, 1}, {1, 2}, {2, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}},  // an empty row joins the one before
        {1, 3, {{0, 1}, {1, 2}, {2, 8}}},  // the last pane takes the rest
        {6, 1, {{0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.perPane << ", up to " << c.capacity);
        PaneRows panes[8] = {};
        const size_t n = hatchPaneRows(rows, 8, c.perPane, panes, c.capacity);
        ASSERT_EQ(n, c.panes.size());
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(panes[i].top, c.panes[i].first) << "pane " << i;
            EXPECT_EQ(panes[i].bottom, c.panes[i].second) << "pane " << i;
        }
    }
    PaneRows none[1] = {{7, 7}};
    EXPECT_EQ(hatchPaneRows(rows, 0, 6, none, 1), 0u);
    EXPECT_EQ(hatchPaneRows(rows, 8, 6, none, 0), 0u);
    EXPECT_EQ(none[0].top, 7);
}

}  // namespace
