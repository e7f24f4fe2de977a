// The popup's bubble geometry and the OK button's colour for each notification.
#include <gtest/gtest.h>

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

}  // namespace
