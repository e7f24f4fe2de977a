// The real Mirvane.exe's tray tip as the shell holds it, read across
// processes: the date and time in Japanese at every system code page.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/clock_texts.h"
#include "common/local_time_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_win32.h"

namespace {

// One tip the shell shows: the tooltip window that holds it and its text.
struct ShellTip {
    HWND tooltip;
    std::wstring text;
};

struct TooltipSearch {
    DWORD shell;
    std::vector<HWND> found;
};
BOOL CALLBACK collectTooltip(HWND w, LPARAM p) {
    TooltipSearch* s = reinterpret_cast<TooltipSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == s->shell && testsupport::classOf(w) == L"tooltips_class32") s->found.push_back(w);
    return TRUE;
}

// Every tip of the shell's tray. Shell_NotifyIconW hands the record to the
// process that owns the "Shell_TrayWnd" window; Wine's shell keeps each
// icon's tip as the one tool of a tooltip control of its own. A tooltip
// copies a tool's text only into memory of its own process, so the record
// and the room for the text are placed there.
std::vector<ShellTip> shellTips() {
    std::vector<ShellTip> tips;
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    TooltipSearch search{0, {}};
    if (!tray || !GetWindowThreadProcessId(tray, &search.shell)) return tips;
    EnumWindows(collectTooltip, reinterpret_cast<LPARAM>(&search));
    HANDLE shell = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, search.shell);
    if (!shell) return tips;
    const size_t textRoom = 1024;  // UTF-16 units, far more than a tip's 128
    char* remote = static_cast<char*>(
        VirtualAllocEx(shell, nullptr, sizeof(TTTOOLINFOW) + textRoom * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
        wchar_t* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(TTTOOLINFOW));
        for (HWND tooltip : search.found) {
            DWORD_PTR tools = 0;
            SendMessageTimeoutW(tooltip, TTM_GETTOOLCOUNT, 0, 0, SMTO_NORMAL, 5000, &tools);
            for (DWORD_PTR i = 0; i < tools; ++i) {
                TTTOOLINFOW info = {};
                info.cbSize = sizeof info;
                info.lpszText = remoteText;
                const wchar_t none = L'\0';
                SIZE_T moved = 0;
                DWORD_PTR got = 0;
                if (!WriteProcessMemory(shell, remote, &info, sizeof info, &moved) ||
                    !WriteProcessMemory(shell, remoteText, &none, sizeof none, &moved) ||
                    !SendMessageTimeoutW(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                         5000, &got) ||
                    !got)
                    continue;
                std::vector<wchar_t> text(textRoom, L'\0');
                if (ReadProcessMemory(shell, remoteText, text.data(), textRoom * sizeof(wchar_t), &moved)) {
                    text[textRoom - 1] = L'\0';
                    tips.push_back({tooltip, text.data()});
                }
            }
        }
        VirtualFreeEx(shell, remote, 0, MEM_RELEASE);
    }
    CloseHandle(shell);
    return tips;
}

// What the shell's tray holds, for a failure's message.
std::string heldTips() {
    std::string held;
    for (const ShellTip& t : shellTips()) held += "\"" + e2e::toCp932(t.text) + "\" ";
    return held.empty() ? "no tip" : held;
}

bool isAmong(const std::vector<HWND>& windows, HWND w) {
    return std::find(windows.begin(), windows.end(), w) != windows.end();
}

// The tip the clock gives for the current minute, in UTF-16.
std::wstring tipNow(ClockTime* at = nullptr) {
    const ClockTime now = readLocalTime();
    if (at) *at = now;
    char tip[128];
    formatTrayTip(tip, sizeof tip, now);
    return e2e::toWide(tip);
}

class TrayTip : public e2e::ClockTest {};

TEST_F(TrayTip, TheShellShowsTheDateAndTimeInJapanese) {
    ASSERT_TRUE(FindWindowW(L"Shell_TrayWnd", nullptr)) << "no shell tray in this prefix";
    // Icons of clocks ended earlier may still be there for a moment: only a
    // tooltip made for this clock counts.
    std::vector<HWND> before;
    for (const ShellTip& t : shellTips()) before.push_back(t.tooltip);

    std::string dir = e2e::freshFolder("tray_tip");
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({"TASKTRAY=1"})));
    ASSERT_TRUE(start(dir));
    // The first tick, a second after start, replaces the first tip ("MIRVANE").
    ShellTip shown = {nullptr, L""};
    std::wstring expected;
    ClockTime at = {};
    const DWORD started = GetTickCount();
    while (!shown.tooltip && GetTickCount() - started < 10000) {
        expected = tipNow(&at);
        for (const ShellTip& t : shellTips())
            if (!isAmong(before, t.tooltip) && t.text == expected) shown = t;
        if (!shown.tooltip) Sleep(100);
    }
    ASSERT_TRUE(shown.tooltip) << "no tip \"" << e2e::toCp932(expected) << "\" in the shell's tray; it holds "
                               << heldTips();
    // Japanese as written here in UTF-16, whatever the system's code page:
    // the day of the week, and 午前 or 午後.
    static const wchar_t days[] = L"\u65E5\u6708\u706B\u6C34\u6728\u91D1\u571F";
    const std::wstring halfDay = at.hour < 12 ? L"\u5348\u524D" : L"\u5348\u5F8C";
    EXPECT_NE(shown.text.find(std::wstring(L"/") + days[at.dayOfWeek] + L" " + halfDay + L" "), std::wstring::npos)
        << e2e::toCp932(shown.text);

    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
