// Which of the tray icon's callbacks open the menu, for the sequences the
// shell sends for each user action: one opening per action, told apart as
// the mouse's or the keyboard's.
#include <gtest/gtest.h>

#include <vector>

#include "app/tray_callback.h"

namespace {

using A = TrayAnswer;

// One step of a sequence: the first two fields are inputs to answerTrayCallback, the third is the
// result it must give for them.
struct Callback {
    unsigned message;
    // Set by hand in each row, not derived from earlier answers, so a row can have the menu
    // already closed again right after a press that opened it.
    bool menuOpen;  // the clock's menu on the screen when it arrives
    A answer;
};

// The message and the menu flag alone don't settle the answer. TrayContextMenu with no menu up
// expects Nothing when it completes a right-click, but KeyMenu when it comes by itself, so the
// rows also check what the memory carries between callbacks.
TEST(TrayCallback, EachUserActionOpensTheMenuOnce) {
    struct {
        const char* action;
        // In order of arrival; reordering them changes what is tested. In the Shift+F10 row after
        // a right-click, the first TrayContextMenu uses up the press, even with the menu up, so
        // the second one counts as a new request.
        std::vector<Callback> callbacks;
    } cases[] = {
        {"right-click: the menu opens at the press and is up at the shell's request",
         {{TrayRightDown, false, A::Menu}, {TrayRightUp, true, A::Nothing}, {TrayContextMenu, true, A::Nothing}}},
        {"right-click chosen from before the shell's request came",
         {{TrayRightDown, false, A::Menu}, {TrayRightUp, false, A::Nothing}, {TrayContextMenu, false, A::Nothing}}},
        {"right-click with the mouse moving",
         {{TrayMouseMove, false, A::Nothing},
          {TrayRightDown, false, A::Menu},
          {TrayMouseMove, true, A::Nothing},
          {TrayRightUp, true, A::Nothing},
          {TrayMouseMove, false, A::Nothing},
          {TrayContextMenu, false, A::Nothing}}},
        {"two right-clicks", {{TrayRightDown, false, A::Menu}, {TrayRightUp, true, A::Nothing},
                              {TrayContextMenu, true, A::Nothing}, {TrayRightDown, false, A::Menu},
                              {TrayRightUp, true, A::Nothing}, {TrayContextMenu, true, A::Nothing}}},
        {"right-click, then Shift+F10 on the icon",
         {{TrayRightDown, false, A::Menu}, {TrayRightUp, true, A::Nothing}, {TrayContextMenu, true, A::Nothing},
          {TrayContextMenu, false, A::KeyMenu}}},
        {"Shift+F10 or Apps", {{TrayContextMenu, false, A::KeyMenu}}},
        {"Shift+F10 with the menu up", {{TrayContextMenu, true, A::Nothing}}},
        {"Enter sent twice", {{TrayKeySelect, false, A::KeyMenu}, {TrayKeySelect, true, A::Nothing}}},
        {"Enter, the menu closed, Enter again", {{TrayKeySelect, false, A::KeyMenu}, {TrayKeySelect, false, A::KeyMenu}}},
        {"left click", {{TrayLeftDown, false, A::Silence}, {TrayLeftUp, false, A::Nothing},
                        {TraySelect, false, A::Nothing}}},
        {"double-click", {{TrayLeftDown, false, A::Silence}, {TrayLeftUp, false, A::Nothing},
                          {TraySelect, false, A::Nothing}, {TrayLeftDoubleClick, false, A::DateTime},
                          {TrayLeftUp, false, A::Nothing}, {TraySelect, false, A::Nothing}}},
        {"a left press after a right-click that brought no request (a shell without version 3)",
         {{TrayRightDown, false, A::Menu}, {TrayRightUp, false, A::Nothing}, {TrayLeftDown, false, A::Silence},
          {TrayContextMenu, false, A::KeyMenu}}},
        {"other messages", {{0x0207, false, A::Nothing}, {0x0206, false, A::Nothing}, {0x0402, false, A::Nothing},
                            {0, false, A::Nothing}, {0xFFFFFFFFu, false, A::Nothing}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Zeroed for each action and then shared by all its callbacks. Declared outside this loop,
        // it would let a right press left over from one row swallow the next row's request;
        // declared inside the inner one, it would forget the press before its request came.
        TrayCallbackMemory memory{};
        for (size_t i = 0; i < c.callbacks.size(); ++i) {
            const Callback& cb = c.callbacks[i];
            // EXPECT lets the rest of the sequence run after a mismatch, so one wrong step may
            // bring later failures with it; read the lowest index first.
            EXPECT_EQ(answerTrayCallback(cb.message, cb.menuOpen, memory), cb.answer)
                << "callback " << i << " (0x" << std::hex << cb.message << ")";
        }
    }
}

}  // namespace
