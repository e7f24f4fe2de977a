// Which presses of the menu keys reach an alarm popup, over the sequences of
// popups opening and closing and of presses a user makes.
#include <gtest/gtest.h>

#include <vector>

#include "app/popup_reach.h"

namespace {

using A = MenuKeyAnswer;
using M = MenuAsker;

// One press: what the clock knows at that moment, and the answer expected of it.
struct Step {
    M asker;
    // Popups are numbered in the order they open, so 1 here with 2 opened means that the second
    // has closed and the first is still there.
    uint32_t newestOpen;  // the newest popup open at the press, 0: none
    uint32_t opened;      // popups opened so far
    // Tells the shell's repeat of one Enter from a new press: after popup 1 was reached, true
    // gives Nothing and false gives Menu.
    bool popupHasKeyboard;
    A answer;
};

TEST(PopupReach, TheFirstPressAfterAPopupOpenedReachesIt) {
    struct {
        const char* story;
        std::vector<Step> steps;
    } cases[] = {
        {"no popup: the menu", {{M::ClockKeys, 0, 0, false, A::Menu}, {M::TrayKeys, 0, 0, false, A::Menu}}},
        {"Shift+F10 on the clock, then again",
         {{M::ClockKeys, 1, 1, false, A::ReachPopup}, {M::ClockKeys, 1, 1, false, A::Menu}}},
        {"Enter on the tray icon, sent twice by the shell, then Enter once the popup lost the keyboard",
         {{M::TrayKeys, 1, 1, false, A::ReachPopup},
          {M::TrayKeys, 1, 1, true, A::Nothing},
          {M::TrayKeys, 1, 1, false, A::Menu}}},
        {"a second popup after the first was reached",
         {{M::ClockKeys, 1, 1, false, A::ReachPopup}, {M::ClockKeys, 2, 2, false, A::ReachPopup},
          {M::TrayKeys, 2, 2, false, A::Menu}}},
        {"two popups before the first press: one press brings the newest, the next opens the menu",
         {{M::TrayKeys, 2, 2, false, A::ReachPopup}, {M::ClockKeys, 2, 2, false, A::Menu}}},
        {"the popup closed by the mouse before any press",
         {{M::ClockKeys, 0, 1, false, A::Menu}, {M::ClockKeys, 0, 1, false, A::Menu}}},
        {"a popup opened and closed since the last press, an older one reached before still open",
         {{M::ClockKeys, 1, 1, false, A::ReachPopup}, {M::ClockKeys, 1, 2, false, A::Menu}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Each story starts with nothing reached, and its presses share this memory. The call
        // updates it, which is why two identical steps can be answered first with ReachPopup and
        // then with Menu; the steps can't be reordered or checked alone.
        PopupReachMemory memory{};
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(answerMenuKeys(s.asker, s.newestOpen, s.opened, s.popupHasKeyboard, memory), s.answer)
                << "press " << i;
        }
    }
}

}  // namespace
