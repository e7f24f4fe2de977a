// Opens the alarm sheet over a few sample alarms and grabs two pictures from
// the screen: the first page, and the alarm-file dialog opened on its first
// alarm. Usage: alarm_sheet_grab <page.png> <file-dialog.png>
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "picture_file.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "store/alarms.h"
#include "support/alarm_sheet_windows_win32.h"

namespace {

// Runs the real alarm sheet over three sample alarms and drives it from a thread timer, whose
// callback takes the pictures. The sheet's modal loop dispatches the timer messages, so main waits
// in runAlarmSheet while nextStep moves through its steps. The file-scope variables carry the
// paths, the failure count and the progress between main and the callback, since a timer procedure
// gets no user pointer. The paths and the alarm table must be filled before the sheet opens.
const char* pagePicture;
const char* filePicture;
int failures;
int step;

void sampleAlarms() {
    struct Sample {
        int32_t enabled;
        uint16_t weekday, hour, minute;
        const char* sound;
        const char* message;
    } samples[] = {
        {1, 1, 7, 30, "C:\\サウンド\\目覚まし.wav", "おはようございます。ゴミ出しの日です"},
        {1, 7, 12, 0, "C:\\サウンド\\チャイム.mid", "お昼休み"},
        {0, 5, 18, 45, "", "定時です"},
    };
    // The whole table is cleared first, so entries after the three samples hold no earlier alarms.
    clearAlarmTable(liveAlarms);
    for (int i = 0; i < 3; ++i) {
        AlarmEntry& e = liveAlarms.entries[i];
        e.enabled = samples[i].enabled;
        e.weekday = samples[i].weekday;
        e.hour = samples[i].hour;
        e.minute = samples[i].minute;
        strcpy(e.soundFile, samples[i].sound);
        strcpy(e.message, samples[i].message);
    }
}

// The screen's pixels under the window, drawn out first.
bool grab(HWND window, const char* path) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool done = false;
    if (copy && bitmap) {
        HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
        // GDI may batch the blit; the flush makes it finish before the bits are read directly.
        GdiFlush();
        Picture picture;
        picture.width = w;
        picture.height = h;
        picture.rgba.resize(static_cast<size_t>(w) * h * 4);
        const uint8_t* from = static_cast<const uint8_t*>(bits);
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            // The DIB holds blue, green, red and an unused byte, while Picture wants red first, so
            // bytes 0 and 2 swap and alpha is set to 255. Rows of 32-bit pixels have no padding,
            // so one running index covers the image.
            picture.rgba[i * 4 + 0] = from[i * 4 + 2];
            picture.rgba[i * 4 + 1] = from[i * 4 + 1];
            picture.rgba[i * 4 + 2] = from[i * 4 + 0];
            picture.rgba[i * 4 + 3] = 255;
        }
        // A bitmap cannot be deleted while it is selected into a DC.
        SelectObject(copy, old);
        done = writePicture(path, picture);
    }
    if (bitmap) DeleteObject(bitmap);
    if (copy) DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    printf("%s %s (%dx%d)\n", done ? "wrote" : "could not write", path, w, h);
    if (!done) ++failures;
    return done;
}

// One step a tick, each once what it waits for is there.
void CALLBACK nextStep(HWND, UINT, UINT_PTR timer, DWORD) {
    const testsupport::AlarmSheetWindows found = testsupport::findAlarmSheetWindows();
    HWND sheet = found.sheet, fileDialog = found.fileDialog;
    HWND page = sheet ? PropSheet_GetCurrentPageHwnd(sheet) : nullptr;
    switch (step) {
    case 0:
        // Returning without raising step makes the next tick try the same step again.
        if (!page) return;
        grab(sheet, pagePicture);
        // Opened by a posted click, so this tick returns before its modal loop starts.
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ALARM_FILE_0, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_ALARM_FILE_0)));
        break;
    case 1:
        if (!fileDialog) return;
        grab(fileDialog, filePicture);
        PostMessageA(fileDialog, WM_COMMAND, IDCANCEL, 0);
        break;
    case 2:
        // Cancel goes to the sheet only once the file dialog has gone, as the dialog runs modally
        // above it.
        if (fileDialog || !sheet) return;
        KillTimer(nullptr, timer);
        PropSheet_PressButton(sheet, PSBTN_CANCEL);
        break;
    }
    // Reached only when a step has acted, so a completed run leaves step at 3, which main checks.
    ++step;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: alarm_sheet_grab <page.png> <file-dialog.png>\n");
        return 2;
    }
    pagePicture = argv[1];
    filePicture = argv[2];
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    sampleAlarms();

    HINSTANCE instance = GetModuleHandleA(nullptr);
    // With no window the given id is ignored and the system makes one; nextStep gets it as its
    // timer argument and kills the timer with it.
    SetTimer(nullptr, 0, 200, nextStep);
    const int result = runAlarmSheet(nullptr, instance);
    if (result != 0 || step != 3) {
        fprintf(stderr, "alarm_sheet_grab: the sheet did not run its course (result %d, step %d)\n", result, step);
        return 1;
    }
    // A run that went through all steps still fails if either picture could not be written.
    return failures ? 1 : 0;
}
