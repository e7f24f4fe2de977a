// Keys typed on the keyboard, as a user presses them, to whichever window has
// the keyboard focus.
#pragma once
#include <windows.h>

#include <vector>

namespace testsupport {

// The keys pressed in order and let go in the reverse order (Shift+F10 is
// {VK_SHIFT, VK_F10}), in one input of their own.
inline void pressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        in.push_back(i);
    }
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *k;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace testsupport
