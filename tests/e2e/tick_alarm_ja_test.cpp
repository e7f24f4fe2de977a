// The real Mirvane.exe keeping time: an alarm or a chime set for the current
// minute goes off right after start, since the first tick is a minute change.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/popup.h"
#include "common/local_time_win32.h"
#include "desktop/layered_probe_win32.h"
#include "common/text_win32.h"
#include "e2e/e2e_support.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "store/alarms.h"
#include "support/accessible_name_win32.h"
#include "support/capture_win32.h"
#include "support/keyboard_win32.h"

namespace {

struct OwnedPopups {
    DWORD processId;
    std::vector<HWND> found;
};
BOOL CALLBACK collectPopups(HWND w, LPARAM p) {
    OwnedPopups* o = reinterpret_cast<OwnedPopups*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == o->processId && testsupport::classOf(w) == L"#32770" && IsWindowVisible(w)) o->found.push_back(w);
    return TRUE;
}

std::string controlText(HWND dialog, int id) { return e2e::textOf(GetDlgItem(dialog, id)); }

// A window of this process that the user types in: it counts the presses of
// one key that reach it.
const WORD TypedKey = 'K';
int typedArrived = 0;
LRESULT CALLBACK typingProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == TypedKey) ++typedArrived;
    return DefWindowProcW(w, message, wParam, lParam);
}
HWND makeTypingWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = typingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MirvaneTypingWindow";
    RegisterClassW(&wc);  // fails harmlessly once it is there
    return CreateWindowExW(0, wc.lpszClassName, L"typing", WS_POPUP | WS_VISIBLE, 20, 560, 200, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

class TickAlarm : public e2e::ClockTest {
protected:
    std::vector<HWND> popups() {
        OwnedPopups o{clock.process.dwProcessId, {}};
        EnumWindows(collectPopups, reinterpret_cast<LPARAM>(&o));
        return o.found;
    }
    // Waits up to `ms` for a popup of the clock.
    HWND waitPopup(DWORD ms) {
        DWORD start = GetTickCount();
        do {
            std::vector<HWND> open = popups();
            if (!open.empty()) return open[0];
            Sleep(50);
        } while (GetTickCount() - start < ms);
        return nullptr;
    }
    bool waitSound(DWORD ms) {
        DWORD start = GetTickCount();
        do {
            if (testsupport::captureSize() > 0) return true;
            Sleep(50);
        } while (GetTickCount() - start < ms);
        return false;
    }
    // The first tick after start must fall in the minute the files were
    // written for, and that minute must not be 0 (no minute change then).
    static ClockTime safeMinute() {
        for (;;) {
            ClockTime t = readLocalTime();
            if (t.minute != 0 && t.second < 40) return t;
            Sleep(500);
        }
    }
    // Arms the quick alarm through its dialog for `seconds` (a text), with a
    // message: whether the dialog came and went with OK.
    bool armQuickAlarm(const char* seconds, const char* message) {
        command(IDC_CMD_QUICK_ALARM);
        HWND dialog = waitFor("#32770", "簡易アラーム設定");
        if (!dialog || !e2e::setText(GetDlgItem(dialog, IDC_QUICK_MINUTES), "0") ||
            !e2e::setText(GetDlgItem(dialog, IDC_QUICK_SECONDS), seconds) ||
            !e2e::setText(GetDlgItem(dialog, IDC_QUICK_MESSAGE), message))
            return false;
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return gone(dialog);
    }
    // A folder with a 400 ms wave and one enabled row for this minute, every day.
    std::string prepare(const char* name, const ClockTime& now, const char* message,
                        std::initializer_list<std::string> ini) {
        std::string dir = e2e::freshFolder(name);
        EXPECT_TRUE(testsupport::writeTestWave((dir + "alarm.wav").c_str(), 400));
        AlarmTable table = {};
        AlarmEntry& row = table.entries[6];
        row.enabled = 1;
        row.weekday = 7;
        row.hour = static_cast<uint16_t>(now.hour);
        row.minute = static_cast<uint16_t>(now.minute);
        snprintf(row.soundFile, sizeof row.soundFile, "%salarm.wav", dir.c_str());
        snprintf(row.message, sizeof row.message, "%s", message);
        EXPECT_TRUE(saveAlarmTable(WideText<MAX_PATH>((dir + "alarm.dat").c_str(), MAX_PATH).text, table));
        EXPECT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText(ini)));
        return dir;
    }
};

TEST_F(TickAlarm, AlarmOfThisMinuteShowsItsPopupAndPlays) {
    ClockTime now = safeMinute();
    std::string dir = prepare("tick_alarm", now, "起きる時間です", {"GDIP=0"});
    ASSERT_TRUE(testsupport::resetCapture());
    ASSERT_TRUE(start(dir));

    HWND popup = waitPopup(5000);
    ASSERT_NE(popup, nullptr) << "the alarm's popup right after start";
    EXPECT_TRUE(waitSound(3000)) << "the alarm's sound";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), clock.window);
    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_LAYERED) << "GDIP=0: hatched";
    RECT w, d;
    GetWindowRect(popup, &w);
    GetWindowRect(GetDesktopWindow(), &d);
    EXPECT_EQ(w.left, ((d.right - d.left) - (w.right - w.left)) / 2);
    EXPECT_EQ(w.top, ((d.bottom - d.top) - (w.bottom - w.top)) / 2);

    EXPECT_EQ(controlText(popup, IDC_POPUP_MESSAGE), "起きる時間です");
    char date[128];
    formatPopupDate(date, sizeof date, now);
    EXPECT_EQ(controlText(popup, IDC_POPUP_DATE), date);

    // Hatched: half the bubble's pixels are holes, so the region has far
    // fewer pixels than its box.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(popup, region), ERROR);
    int in = 0;
    const int width = w.right - w.left, height = w.bottom - w.top;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) in += PtInRegion(region, x, y) != 0;
    DeleteObject(region);
    EXPECT_GT(in, width * height / 4);
    EXPECT_LT(in, width * height * 3 / 4);

    // OK closes the popup; the clock runs on.
    PostMessageW(popup, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    DWORD start = GetTickCount();
    while (IsWindow(popup) && GetTickCount() - start < 10000) Sleep(50);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(IsWindow(clock.window));
    EXPECT_EQ(closeAndWait(), 0);
}

// The user types in another program while the popup comes up: every key
// still reaches that program, which keeps the foreground. A click on the
// popup makes it the active window, where Enter presses OK. The popup is the
// quick alarm's, a few seconds after the clock took its last activation.
TEST_F(TickAlarm, PopupLeavesTheKeyboardToTheProgramInFront) {
    HWND typing = makeTypingWindow();
    ASSERT_NE(typing, nullptr);
    for (const char* look : {"GDIP=0", "GDIP=1"}) {
        SCOPED_TRACE(look);
        std::string dir = e2e::freshFolder("popup_typing");
        ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini", e2e::iniText({look, "X=600", "Y=40"})));
        ASSERT_TRUE(start(dir));
        ASSERT_TRUE(armQuickAlarm("6", "typing"));
        const DWORD armed = GetTickCount();

        // Back to typing elsewhere once the clock has settled after its dialog.
        Sleep(500);
        ASSERT_TRUE(e2e::takeForeground(typing));
        ASSERT_TRUE(popups().empty()) << "the popup came before the typing began";
        typedArrived = 0;
        int typed = 0, typedBeforePopup = 0;
        HWND popup = nullptr;
        while (GetTickCount() - armed < 15000) {
            testsupport::pressKeys({TypedKey});
            ++typed;
            testsupport::pumpMessages(40);
            if (!popup && !popups().empty()) {
                popup = popups()[0];
                typedBeforePopup = typed;
            }
            if (popup && typed - typedBeforePopup >= 30) break;
        }
        ASSERT_NE(popup, nullptr) << "the quick alarm's popup";
        testsupport::pumpMessages(300);
        EXPECT_EQ(typedArrived, typed) << typedBeforePopup << " keys typed before the popup opened";
        EXPECT_EQ(GetForegroundWindow(), typing);
        EXPECT_TRUE(IsWindowVisible(popup));
        EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);

        RECT line;
        ASSERT_TRUE(GetWindowRect(GetDlgItem(popup, IDC_POPUP_DATE), &line));
        SetCursorPos((line.left + line.right) / 2, (line.top + line.bottom) / 2);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        EXPECT_TRUE(e2e::waitForeground(popup)) << "a click activates the popup";
        testsupport::pressKeys({VK_RETURN});
        EXPECT_TRUE(gone(popup, 5000)) << "Enter presses OK";
        EXPECT_EQ(closeAndWait(), 0);
    }
    DestroyWindow(typing);
}

// The quick alarm armed for one second as soon as an alarm has gone off:
// it comes three seconds after the alarm, not a second after it. Its sound
// (none here, which only stops) does not cut the alarm's short: the capture,
// which Wine fills faster than the sound plays, still grows two and a half
// seconds after the alarm went off.
TEST_F(TickAlarm, AQuickAlarmDueASecondAfterAnAlarmWaitsThreeSeconds) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ClockTime now = safeMinute();
        std::string dir = prepare("tick_spacing", now, "rise", {});
        ASSERT_TRUE(testsupport::writeTestWave((dir + "alarm.wav").c_str(), 20000));
        ASSERT_TRUE(testsupport::resetCapture());
        ASSERT_TRUE(start(dir));
        ASSERT_NE(waitPopup(5000), nullptr) << "the alarm's popup right after start";
        const DWORD alarmAt = GetTickCount();
        ASSERT_TRUE(armQuickAlarm("1", "quick"));
        // Armed late, it would come after the three seconds anyway.
        if (GetTickCount() - alarmAt > 1500) {
            EXPECT_EQ(closeAndWait(), 0);
            continue;
        }
        long long early = -1, later = -1;
        DWORD quickAfter = 0;  // ms after the alarm
        for (DWORD t = 0; t < 8000 && (!quickAfter || later < 0); t = GetTickCount() - alarmAt) {
            if (!quickAfter && popups().size() >= 2) quickAfter = t;
            if (early < 0 && t >= 2550) early = testsupport::captureSize();
            if (later < 0 && t >= 2850) later = testsupport::captureSize();
            Sleep(20);
        }
        ASSERT_NE(quickAfter, 0u) << "the quick alarm's popup";
        EXPECT_GE(quickAfter, 2800u) << "not within three seconds of the alarm";
        EXPECT_LE(quickAfter, 4500u) << "but right after them";
        EXPECT_GT(later, early) << "the alarm's sound still plays";
        EXPECT_EQ(closeAndWait(), 0);
        return;
    }
    GTEST_SKIP() << "the quick alarm dialog was too slow to arm within the three seconds";
}

TEST_F(TickAlarm, LayeredPopupWhenAsked) {
    ClockTime now = safeMinute();
    std::string dir = prepare("tick_alarm_layered", now, "layered", {"GDIP=1"});
    ASSERT_TRUE(start(dir));
    HWND popup = waitPopup(5000);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_LAYERED);
    testsupport::LayeredAttributes a = testsupport::readLayeredAttributes(popup);
    ASSERT_TRUE(a.read);
    EXPECT_EQ(a.alpha, 192);
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(closeAndWait(), 0) << "the open popup does not hold up the close";
}

TEST_F(TickAlarm, EmptyMessagePlaysWithoutPopup) {
    ClockTime now = safeMinute();
    std::string dir = prepare("tick_alarm_silent_popup", now, "", {});
    ASSERT_TRUE(testsupport::resetCapture());
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(waitSound(5000));
    EXPECT_EQ(waitPopup(1500), nullptr);
    EXPECT_EQ(closeAndWait(), 0);
}

// Wine's loader asked to prefer the DLLs beside Mirvane.exe to its own (the
// order Windows uses for a DLL that is not a known one), while this lives.
// A started process takes its overrides from Wine's per-program key; the
// WINEDLLOVERRIDES variable would reach it only from the Unix side.
class NativeDllsFirst {
public:
    explicit NativeDllsFirst(std::initializer_list<const wchar_t*> dlls) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            key_ = nullptr;
        static const wchar_t order[] = L"native,builtin";
        for (const wchar_t* dll : dlls)
            if (key_) RegSetValueExW(key_, dll, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    }
    ~NativeDllsFirst() {
        if (key_) RegCloseKey(key_);
        RegDeleteKeyW(HKEY_CURRENT_USER, Key);
    }
    bool set() const { return key_ != nullptr; }

private:
    static constexpr const wchar_t* Key = L"Software\\Wine\\AppDefaults\\Mirvane.exe\\DllOverrides";
    HKEY key_ = nullptr;
};

// A winmm.dll, a comctl32.dll and the accessibility DLLs left beside the exe,
// with the loader asked to prefer them: none is loaded (winmm and oleacc come
// from the system folder, the common controls from the side-by-side store the
// manifest names), and the clock still keeps time, plays the alarm through
// the system's winmm and gives a screen reader its time through the system's
// oleacc.
TEST_F(TickAlarm, DllsBesideTheExeAreNeverLoaded) {
    ClockTime now = safeMinute();
    std::string dir = prepare("tick_alarm_planted", now, "", {});
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_TRUE(n > 0 && n < MAX_PATH);
    std::wstring planted(self);
    planted = planted.substr(0, planted.find_last_of(L'\\') + 1) + L"planted_dlls\\";
    const char* const names[] = {"winmm.dll", "comctl32.dll", "oleacc.dll", "oleaut32.dll"};
    for (const char* name : names)
        ASSERT_TRUE(CopyFileW((planted + e2e::toWide(name)).c_str(), e2e::toWide(dir + name).c_str(), FALSE))
            << e2e::toCp932(planted) + name;

    NativeDllsFirst nativeFirst({L"winmm", L"comctl32", L"oleacc", L"oleaut32"});
    ASSERT_TRUE(nativeFirst.set());
    ASSERT_TRUE(testsupport::resetCapture());
    const bool started = start(dir);
    const bool played = started && waitSound(5000);
    if (started) {
        const std::wstring name = testsupport::accessibleName(clock.window, OBJID_CLIENT);
        EXPECT_NE(name.find(L':'), std::wstring::npos) << "not the time: " << e2e::toCp932(name);
        EXPECT_EQ(closeAndWait(), 0);
    }
    for (const char* name : names) EXPECT_FALSE(e2e::fileExists(dir + name + ".ran")) << name << " was loaded";
    EXPECT_TRUE(started);
    EXPECT_TRUE(played) << "the alarm's sound through the system's winmm";
}

TEST_F(TickAlarm, ChimeEveryMinuteRingsAtStartWithoutPopup) {
    safeMinute();
    std::string dir = e2e::freshFolder("tick_chime");
    ASSERT_TRUE(testsupport::writeTestWave((dir + "chime.wav").c_str(), 400));
    ASSERT_TRUE(e2e::writeFile(dir + "mirvane.ini",
                               e2e::iniText({"SIGNAL=1", "SIGNALFILE=" + dir + "chime.wav"})));
    ASSERT_TRUE(testsupport::resetCapture());
    ASSERT_TRUE(start(dir));
    EXPECT_TRUE(waitSound(5000)) << "the chime right after start";
    EXPECT_EQ(waitPopup(1500), nullptr);
    EXPECT_EQ(closeAndWait(), 0);
}

}  // namespace
