// The README's pictures of the quick alarm dialog and of the settings sheet's
// three pages: each dialog is opened with sample settings, grabbed from the
// screen once it has painted, and closed with Cancel, which changes nothing.
//   dialog_pictures <folder>   writes quick-alarm.png and settings-{display,general,about}.png there
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "alerts/quick_alarm_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_mode.h"
#include "picture_file.h"
#include "settings_ui/settings_sheet_win32.h"
#include "store/settings.h"
#include "sample_texts.h"

namespace {

std::string folder;
const int PictureCount = 4;
int written = 0;

// The window's pixels as they are on the screen now, its frame and caption
// included.
bool grab(HWND window, const char* name) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    const int w = r.right - r.left, h = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = memory && bitmap && bits;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY) != 0;
        GdiFlush();
        SelectObject(memory, old);
    }
    Picture picture;
    if (ok) {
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
        ok = writePicture((folder + "\\" + name).c_str(), picture);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(window, screen);
    if (ok) ++written;
    else fprintf(stderr, "dialog_pictures: %s not written\n", name);
    return ok;
}

// The dialog in front: this thread's visible, enabled top-level dialog.
BOOL CALLBACK findDialog(HWND window, LPARAM param) {
    char cls[32];
    GetClassNameA(window, cls, sizeof cls);
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}
HWND frontDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// One step a tick; each waits a few ticks so that the dialog has painted.
int step = 0;
const int TicksPerStep = 6;

void CALLBACK quickAlarmStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = frontDialog();
    if (!dialog || ++step < TicksPerStep) return;
    grab(dialog, "quick-alarm.png");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK sheetStep(HWND, UINT, UINT_PTR, DWORD) {
    static const char* const pages[] = {"settings-display.png", "settings-general.png", "settings-about.png"};
    HWND sheet = frontDialog();
    if (!sheet) return;
    ++step;
    if (step % TicksPerStep != 0) return;
    const int page = step / TicksPerStep - 1;
    if (page < 3) {
        grab(sheet, pages[page]);
        if (page < 2) SendMessageA(sheet, PSM_SETCURSEL, page + 1, 0);
    } else {
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    }
}

void sampleSettings() {
    setDefaultSettings(liveSettings, true);
    liveSettings.signal = 30;
    strcpy(liveSettings.signalFile, SampleChimeFile);
    strcpy(liveSettings.ezaFile, SampleQuickFile);
    strcpy(liveSettings.ezaMsg, SampleQuickMessage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: dialog_pictures <folder>\n");
        return 2;
    }
    folder = argv[1];
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The alpha controls show enabled, as on a platform with layered windows.
    HWND holder = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    layeredInit(holder);
    sampleSettings();
    HINSTANCE instance = GetModuleHandleA(nullptr);

    uint32_t remaining = (5 * 60 + 30) * 1000, lastTick = 0;
    step = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, quickAlarmStep);
    runQuickAlarmDialog(nullptr, instance, remaining, lastTick);
    KillTimer(nullptr, timer);

    step = 0;
    timer = SetTimer(nullptr, 0, 100, sheetStep);
    runSettingsSheet(nullptr, instance);
    KillTimer(nullptr, timer);

    layeredRelease();
    DestroyWindow(holder);
    // A dialog that never showed (no display) leaves its picture out.
    if (written != PictureCount) fprintf(stderr, "dialog_pictures: %d of %d pictures written\n", written, PictureCount);
    return written == PictureCount ? 0 : 1;
}
