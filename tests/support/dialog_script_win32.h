// Driving a modal dialog in-process: a thread timer, which the dialog's modal
// loop dispatches, plays a script of steps against the dialog in front, one
// step a tick; a watchdog ends the test program if a dialog is never closed.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/text_win32.h"

namespace testsupport {

// One step: which dialog it works on (by caption; null for whichever is in
// front) and what it does. A step that returns false is tried again on the
// next tick, so a step can wait for something to happen.
struct DialogStep {
    const char* caption;
    std::function<bool(HWND dialog)> act;
};

struct DialogScriptState {
    std::vector<DialogStep> steps;
    size_t next = 0;
    UINT_PTR timer = 0;
};
inline DialogScriptState& dialogScript() {
    static DialogScriptState state;
    return state;
}

struct DialogSearch {
    const char* caption;
    HWND found;
};

inline BOOL CALLBACK matchDialog(HWND window, LPARAM param) {
    DialogSearch* search = reinterpret_cast<DialogSearch*>(param);
    char cls[32], caption[256] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    // Read wide and compared in code page 932, the tests' own, at any system code page.
    wchar_t wide[256] = L"";
    GetWindowTextW(window, wide, 256);
    wideToCp932(wide, caption, sizeof caption, Cp932Cut::WholeCharacters);
    if (search->caption && strcmp(caption, search->caption) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// The visible, enabled top-level dialog of this thread with that caption
// (any caption when null): the one that takes input now.
inline HWND findDialog(const char* caption) {
    DialogSearch search{caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), matchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline void CALLBACK playNextStep(HWND, UINT, UINT_PTR, DWORD) {
    DialogScriptState& s = dialogScript();
    if (s.next >= s.steps.size()) return;
    // A step may open a nested modal loop that dispatches this timer again,
    // so the step is taken off the script before it runs.
    DialogStep step = s.steps[s.next];
    HWND dialog = findDialog(step.caption);
    if (!dialog) return;
    ++s.next;
    if (!step.act(dialog)) --s.next;
    // The timer keeps ticking after the last step: the modal loop may wait
    // for one more message before it sees that its dialog has ended.
}

// Starts the script; the modal loop that the caller enters next plays it.
inline void playDialogScript(std::vector<DialogStep> steps, UINT intervalMs = 60) {
    DialogScriptState& s = dialogScript();
    if (s.timer) KillTimer(nullptr, s.timer);
    s.steps = std::move(steps);
    s.next = 0;
    s.timer = SetTimer(nullptr, 0, intervalMs, playNextStep);
}

// How many steps have run; equal to the script's length when all did.
inline size_t dialogStepsPlayed() { return dialogScript().next; }

inline void stopDialogScript() {
    DialogScriptState& s = dialogScript();
    if (s.timer) KillTimer(nullptr, s.timer);
    s.timer = 0;
    s.steps.clear();
    s.next = 0;
}

// Ends the test program when it is still alive after `ms`: a dialog that
// nothing closes must not hold the whole run.
class Watchdog {
public:
    explicit Watchdog(DWORD ms = 60000) : ms_(ms) {
        done_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, watch, this, 0, nullptr);
    }
    ~Watchdog() {
        SetEvent(done_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(done_);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static DWORD WINAPI watch(LPVOID param) {
        Watchdog* dog = static_cast<Watchdog*>(param);
        if (WaitForSingleObject(dog->done_, dog->ms_) == WAIT_OBJECT_0) return 0;
        fprintf(stderr, "watchdog: a dialog was still open after %lu ms\n", static_cast<unsigned long>(dog->ms_));
        fflush(stderr);
        ExitProcess(3);
    }
    DWORD ms_;
    HANDLE done_;
    HANDLE thread_;
};

// A control's text, in code page 932.
inline std::string controlText(HWND dialog, int id) {
    wchar_t wide[1024] = L"";
    char text[2048] = "";
    GetDlgItemTextW(dialog, id, wide, 1024);
    wideToCp932(wide, text, sizeof text, Cp932Cut::WholeCharacters);
    return text;
}

// Clicks a button and returns at once, so a dialog that the click opens runs
// its modal loop outside the step.
inline void postClick(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The text of a property sheet's tab, in code page 932.
inline std::string sheetTabText(HWND sheet, int index) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    wchar_t wide[64] = L"";
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = wide;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
    char text[128] = "";
    wideToCp932(wide, text, sizeof text, Cp932Cut::WholeCharacters);
    return text;
}

}  // namespace testsupport
