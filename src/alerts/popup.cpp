// The alarm popup's bubble geometry and the OK button's colour rule.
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
