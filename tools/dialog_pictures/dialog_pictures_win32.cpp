// The README's pictures of what the user sees besides the face: the quick
// alarm dialog, the settings sheet's four pages, an alarm page and the
// alarm-file dialog, the context menu with its sub-menus, and the alarm
// popup's snooze menu. Each is opened
// with sample settings, grabbed from the screen once it has painted, and
// closed with Cancel (or Esc), which changes nothing.
//   dialog_pictures <folder> [--all] [--suffix TEXT]
// writes the PNG pictures there. --all adds the hatched alarm popup and each
// of the clock's message boxes (closed with No or OK); --suffix goes at the
// end of every file name, before ".png".
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>

#include "alerts/popup_win32.h"
#include "alerts/quick_alarm_win32.h"
#include "app/command_texts.h"
#include "app/notice_win32.h"
#include "desktop/layered_win32.h"
#include "dialogs/dialog_helpers_win32.h"
#include "picture_file.h"
#include "res/resource.h"
#include "sample_texts.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/settings_sheet_win32.h"
#include "settings_ui/sheet_texts.h"
#include "store/alarms.h"
#include "store/settings.h"
#include "support/alarm_sheet_windows_win32.h"

namespace {

std::wstring folder, suffix;
int written = 0, wanted = 0;

// The screen's pixels inside `r`, as they are now.
bool grabScreen(const RECT& r, const char* name) {
    ++wanted;
    const int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = w > 0 && h > 0 && memory && bitmap && bits;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(memory, old);
    }
    if (ok) {
        Picture picture;
        picture.width = w;
        picture.height = h;
        picture.rgba.resize(static_cast<size_t>(w) * h * 4);
        const uint8_t* from = static_cast<const uint8_t*>(bits);
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            picture.rgba[i * 4] = from[i * 4 + 2];
            picture.rgba[i * 4 + 1] = from[i * 4 + 1];
            picture.rgba[i * 4 + 2] = from[i * 4];
            picture.rgba[i * 4 + 3] = 255;
        }
        // The names are ASCII, the same in UTF-16 unit for byte.
        std::wstring file(name, name + strlen(name));
        file.insert(file.size() - 4, suffix);  // before ".png"
        ok = writePicture((folder + L"\\" + file).c_str(), picture);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (ok) ++written;
    printf("%s %s (%dx%d)\n", ok ? "wrote" : "could not write", name, w, h);
    return ok;
}

// A window with its frame and caption, drawn out first. Under Wine what a
// window draws reaches the screen when its thread next waits, and the screen
// is read over a connection of its own: a grab at once may find the last
// control drawn still missing (the quick alarm's "分", one grab in four). So
// the drawing is handed over by a wait that returns at once, and given a
// moment to land.
bool grab(HWND window, const char* name) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    Sleep(100);
    RECT r;
    return GetWindowRect(window, &r) && grabScreen(r, name);
}

// The dialog in front: this thread's visible, enabled top-level dialog.
BOOL CALLBACK findDialog(HWND window, LPARAM param) {
    if (testsupport::classOf(window) != L"#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}
HWND frontDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// One step a tick; each waits a few ticks so that what it grabs has painted.
int step = 0;
const int TicksPerStep = 6;

// Opens what is to be grabbed; `stepper` grabs and closes it, a step a tick.
void run(TIMERPROC stepper, const std::function<void()>& open) {
    step = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, stepper);
    open();
    KillTimer(nullptr, timer);
}

void CALLBACK quickAlarmStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = frontDialog();
    if (!dialog || ++step < TicksPerStep) return;
    grab(dialog, "quick-alarm.png");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK settingsStep(HWND, UINT, UINT_PTR, DWORD) {
    static const char* const pages[] = {"settings-display.png", "settings-general.png", "settings-sound.png",
                                        "settings-about.png"};
    static_assert(sizeof pages / sizeof pages[0] == SettingsPageCount, "a picture for each page");
    HWND sheet = frontDialog();
    if (!sheet) return;
    ++step;
    if (step % TicksPerStep != 0) return;
    const int page = step / TicksPerStep - 1;
    if (page < SettingsPageCount) {
        grab(sheet, pages[page]);
        if (page + 1 < SettingsPageCount) SendMessageW(sheet, PSM_SETCURSEL, page + 1, 0);
    } else {
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
}

void CALLBACK alarmStep(HWND, UINT, UINT_PTR, DWORD) {
    const testsupport::AlarmSheetWindows found = testsupport::findAlarmSheetWindows();
    HWND page = found.sheet ? reinterpret_cast<HWND>(SendMessageW(found.sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) : nullptr;
    if (!page || ++step % TicksPerStep != 0) return;
    switch (step / TicksPerStep) {
    case 1:
        grab(found.sheet, "alarm-page.png");
        // A posted click, so that this tick returns before the dialog's modal loop starts.
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ALARM_FILE_0, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_ALARM_FILE_0)));
        break;
    case 2:
        if (!found.fileDialog) {
            --step;
            return;
        }
        grab(found.fileDialog, "alarm-file.png");
        PostMessageW(found.fileDialog, WM_COMMAND, IDCANCEL, 0);
        break;
    default:
        if (!found.fileDialog) PostMessageW(found.sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        break;
    }
}

// The context menu, opened down to its deepest sub-menu by the keys a user
// would press, then grabbed as the union of the open menus.
HWND menuOwner;
BOOL CALLBACK unionOfMenus(HWND window, LPARAM param) {
    if (testsupport::classOf(window) == L"#32768" && IsWindowVisible(window)) {
        RECT r, *all = reinterpret_cast<RECT*>(param);
        GetWindowRect(window, &r);
        if (IsRectEmpty(all)) *all = r;
        else UnionRect(all, all, &r);
    }
    return TRUE;
}
BOOL CALLBACK lastMenu(HWND window, LPARAM param) {
    if (testsupport::classOf(window) == L"#32768" && IsWindowVisible(window)) *reinterpret_cast<HWND*>(param) = window;
    return TRUE;
}
HWND openMenu() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), lastMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}
void press(UINT key, int times) {
    for (int i = 0; i < times; ++i) {
        HWND menu = openMenu();
        PostMessageW(menu ? menu : menuOwner, WM_KEYDOWN, key, 0);
    }
}

void CALLBACK menuStep(HWND, UINT, UINT_PTR, DWORD) {
    if (!openMenu() || ++step % TicksPerStep != 0) return;
    switch (step / TicksPerStep) {
    case 1: press(VK_DOWN, 6); press(VK_RIGHT, 1); break;  // to 設定, open it
    case 2: press(VK_DOWN, 3); press(VK_RIGHT, 1); break;  // to 初期化, open it
    case 3: {
        RECT all = {};
        EnumThreadWindows(GetCurrentThreadId(), unionOfMenus, reinterpret_cast<LPARAM>(&all));
        grabScreen(all, "context-menu.png");
        EndMenu();
        break;
    }
    }
}

// The message box in front, grabbed once it has painted, then answered No
// (a question) or OK (a notice).
const char* messageName = nullptr;
void CALLBACK messageStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = frontDialog();
    if (!box || ++step < TicksPerStep) return;
    grab(box, messageName);
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// The hatched popup over the dark test screen, as an alarm opens it, once it
// has painted; null when it did not open.
HWND openSamplePopup(HWND owner, HINSTANCE instance) {
    showAlarmPopup(owner, instance, SampleAlarms[0].message, 0, liveSettings.msgColor);
    HWND popup = nullptr;
    for (int tick = 0; tick < 4 * TicksPerStep; ++tick) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w && !popup; w = GetWindow(w, GW_HWNDNEXT))
            if (isAlarmPopup(w) && IsWindowVisible(w)) popup = w;
        Sleep(100);
    }
    return popup;
}

void popupPicture(HWND owner, HINSTANCE instance) {
    HWND popup = openSamplePopup(owner, instance);
    if (popup) {
        grab(popup, "popup.png");
        DestroyWindow(popup);
    } else {
        ++wanted;
        printf("could not write popup.png (no popup)\n");
    }
}

// The popup with its snooze menu, as a right-click on its message line opens
// it, grabbed as the union of the two.
HWND snoozedPopup;
void CALLBACK snoozeMenuStep(HWND, UINT, UINT_PTR, DWORD) {
    if (!openMenu() || ++step != TicksPerStep) return;
    RECT all;
    GetWindowRect(snoozedPopup, &all);
    EnumThreadWindows(GetCurrentThreadId(), unionOfMenus, reinterpret_cast<LPARAM>(&all));
    grabScreen(all, "popup-snooze-menu.png");
    EndMenu();
}

void snoozeMenuPicture(HWND owner, HINSTANCE instance) {
    snoozedPopup = openSamplePopup(owner, instance);
    if (!snoozedPopup) {
        ++wanted;
        printf("could not write popup-snooze-menu.png (no popup)\n");
        return;
    }
    HWND line = GetDlgItem(snoozedPopup, IDC_POPUP_MESSAGE);
    RECT r;
    GetWindowRect(line, &r);
    run(snoozeMenuStep, [&] {
        // Near the line's right end, so that its text stays readable.
        SendMessageW(snoozedPopup, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(line),
                     MAKELPARAM(r.right - 24, r.bottom - 3));
    });
    DestroyWindow(snoozedPopup);
}

void sampleSettings() {
    setDefaultSettings(liveSettings, true);
    liveSettings.signal = 30;
    strcpy(liveSettings.signalFile, SampleChimeFile);
    strcpy(liveSettings.ezaFile, SampleQuickFile);
    strcpy(liveSettings.ezaMsg, SampleQuickMessage);
    // The sound page with its boxes in use: ten minutes, quiet at night.
    liveSettings.repeat = 10;
    liveSettings.quiet = 1;
    clearAlarmTable(liveAlarms);
    for (int i = 0; i < SampleAlarmCount; ++i) {
        const SampleAlarm& s = SampleAlarms[i];
        AlarmEntry& e = liveAlarms.entries[i];
        e.enabled = s.enabled;
        e.weekday = static_cast<uint16_t>(s.weekday);
        e.hour = static_cast<uint16_t>(s.hour);
        e.minute = static_cast<uint16_t>(s.minute);
        strcpy(e.soundFile, s.sound);
        strcpy(e.message, s.message);
    }
}

}  // namespace

int main() {
    // The arguments as the platform holds them, in UTF-16, so that the
    // folder may be any folder whatever the system's code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool all = false, usage = !argv || argc < 2;
    for (int i = 2; i < argc && !usage; ++i) {
        if (wcscmp(argv[i], L"--all") == 0) all = true;
        else if (wcscmp(argv[i], L"--suffix") == 0 && i + 1 < argc) suffix = argv[++i];
        else usage = true;
    }
    if (usage) {
        fprintf(stderr, "usage: dialog_pictures <folder> [--all] [--suffix TEXT]\n");
        return 2;
    }
    folder = argv[1];
    LocalFree(argv);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The alpha controls show enabled, as on a platform with layered windows.
    HWND holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    layeredInit(holder);
    sampleSettings();
    HINSTANCE instance = GetModuleHandleW(nullptr);

    run(quickAlarmStep, [&] {
        uint32_t remaining = (5 * 60 + 30) * 1000, lastTick = 0;
        runQuickAlarmDialog(nullptr, instance, remaining, lastTick);
    });
    run(settingsStep, [&] { runSettingsSheet(nullptr, instance); });
    run(alarmStep, [&] { runAlarmSheet(nullptr, instance); });
    run(menuStep, [&] {
        HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDM_MIRVANE));
        menuOwner = holder;
        SetForegroundWindow(holder);
        TrackPopupMenu(GetSubMenu(menu, 0), 0, 40, 40, 0, holder, nullptr);
        DestroyMenu(menu);
    });
    snoozeMenuPicture(holder, instance);

    int expected = 9;
    if (all) {
        popupPicture(holder, instance);
        // The questions as the program asks them; the one notice as the clock shows it.
        const struct {
            const char* name;
            const char* text;
            bool question;
        } boxes[] = {
            {"message-reset-alarms.png", ResetAlarmsQuestion, true},
            {"message-reset-settings.png", ResetSettingsQuestion, true},
            {"message-startup-shortcut.png", StartupShortcutQuestion, true},
            {"message-both-hidden.png", BothHiddenWarning, false},
        };
        for (const auto& box : boxes) {
            messageName = box.name;
            run(messageStep, [&] {
                if (box.question) askYesNo(nullptr, box.text);
                else tellUser(nullptr, box.text);
            });
        }
        expected += 5;
    }

    layeredRelease();
    DestroyWindow(holder);
    // A dialog that never showed (no display) leaves its picture out.
    if (written != wanted || wanted != expected)
        fprintf(stderr, "dialog_pictures: %d of %d pictures written\n", written, expected);
    return written == expected ? 0 : 1;
}
