// The face preview: shows the clock face at a size, look and time from the command line, and writes a picture of it.
// Like the clock, it draws at the display's scale: the face's unit is the size at the window's DPI.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/dpi_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_layout.h"
#include "face/face_scale.h"
#include "face/face_win32.h"
#include "picture_file.h"

namespace {

const char Usage[] =
    "face_preview [options]\n"
    "  --size N        1, 2 or 3 (default 2)\n"
    "  --look N        0 opaque, 1 hatched, 2 digits only, 3 alpha (default 3)\n"
    "  --time HH:MM    the time to show (default: the clock, kept current)\n"
    "  --hours 12|24   12- or 24-hour display (default 24)\n"
    "  --digits BBGGRR digit colour as hex 0x00BBGGRR (default 00FFFF, yellow)\n"
    "  --back BBGGRR   background colour (default 000000, black)\n"
    "  --alpha N       opacity of the alpha look, 16..255 (default 160)\n"
    "  --at X,Y        window position on the screen (default 100,100)\n"
    "  --out FILE      write the face as FILE (.png, or .bmp)\n"
    "  --no-window     only write the picture, show nothing\n"
    "The window closes on a right click or Esc; drag it with the left button.\n";

struct Options {
    int size = 2;
    uint16_t look = Alpha;
    bool fixedTime = false;
    int hour = 0;
    int minute = 0;
    uint16_t mode = 1;
    COLORREF digits = 0x0000FFFF;
    COLORREF back = 0x00000000;
    int alpha = 160;
    int x = 100;
    int y = 100;
    const char* out = nullptr;
    bool showWindow = true;
};

struct Preview {
    Options options;
    HWND window = nullptr;
    HDC surface = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HRGN baseRegion = nullptr;
    HRGN windowRegion = nullptr;
    int unit = 1;  // the size at the window's DPI
    int lastMinute = -1;
};

Preview preview;

// A GUI program has no console of its own: the text goes to the inherited stderr, where there
// is one, and into a box when a window was asked for (never in an unattended --no-window run).
void complain(const char* text, bool box) {
    fputs(text, stderr);
    if (box) MessageBoxA(nullptr, text, "face_preview", MB_OK | MB_ICONINFORMATION);
}

bool parseNumber(const char* text, long low, long high, long* value, int base = 10) {
    char* end = nullptr;
    const long v = strtol(text, &end, base);
    if (!end || end == text || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

bool parseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long v = 0;
        if (strcmp(name, "--no-window") == 0) {
            o->showWindow = false;
            continue;
        }
        if (!value) return false;
        ++i;
        if (strcmp(name, "--size") == 0) {
            if (!parseNumber(value, 1, 3, &v)) return false;
            o->size = static_cast<int>(v);
        } else if (strcmp(name, "--look") == 0) {
            // Any 16-bit value, as the setting may hold one; past 3 it behaves as digits only.
            if (!parseNumber(value, 0, 0xFFFF, &v)) return false;
            o->look = static_cast<uint16_t>(v);
        } else if (strcmp(name, "--time") == 0) {
            int h = -1, m = -1;
            char tail = 0;
            if (sscanf(value, "%d:%d%c", &h, &m, &tail) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
                return false;
            o->fixedTime = true;
            o->hour = h;
            o->minute = m;
        } else if (strcmp(name, "--hours") == 0) {
            if (strcmp(value, "12") == 0) o->mode = 0;
            else if (strcmp(value, "24") == 0) o->mode = 1;
            else return false;
        } else if (strcmp(name, "--digits") == 0 || strcmp(name, "--back") == 0) {
            if (!parseNumber(value, 0, 0xFFFFFF, &v, 16)) return false;
            (name[2] == 'd' ? o->digits : o->back) = static_cast<COLORREF>(v);
        } else if (strcmp(name, "--alpha") == 0) {
            if (!parseNumber(value, 16, 255, &v)) return false;
            o->alpha = static_cast<int>(v);
        } else if (strcmp(name, "--at") == 0) {
            int x = 0, y = 0;
            char tail = 0;
            if (sscanf(value, "%d,%d%c", &x, &y, &tail) != 2) return false;
            o->x = x;
            o->y = y;
        } else if (strcmp(name, "--out") == 0) {
            o->out = value;
        } else {
            return false;
        }
    }
    return true;
}

ClockTime shownTime() {
    if (!preview.options.fixedTime) return readLocalTime();
    ClockTime t = {};
    t.hour = preview.options.hour;
    t.minute = preview.options.minute;
    return t;
}

void redraw(const ClockTime& now) {
    const Options& o = preview.options;
    redrawFace(preview.window, preview.surface, &preview.windowRegion, preview.baseRegion, o.digits,
               o.back, preview.unit, o.mode, o.look, now);
    preview.lastMinute = now.minute;
}

// The face as it shows on the screen: the surface's pixels inside the window's region, nothing
// outside it, and the window's opacity in the alpha look.
bool capture(Picture* picture) {
    const Options& o = preview.options;
    const int w = faceWidth(preview.unit), h = faceHeight(preview.unit);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
    // The bitmap is read while it is selected nowhere.
    SelectObject(preview.surface, preview.oldBitmap);
    const int rows = GetDIBits(preview.surface, preview.bitmap, 0, h, bgra.data(), &info, DIB_RGB_COLORS);
    SelectObject(preview.surface, preview.bitmap);
    if (rows != h) return false;

    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    if (!shape) return false;
    const bool shaped = GetWindowRgn(preview.window, shape) != ERROR;
    const uint8_t opacity = o.look == Alpha ? static_cast<uint8_t>(o.alpha) : 255;
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (shaped && !PtInRegion(shape, x, y)) continue;
            const uint8_t* from = &bgra[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t* to = &picture->rgba[(static_cast<size_t>(y) * w + x) * 4];
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = opacity;
        }
    }
    DeleteObject(shape);
    return true;
}

LRESULT CALLBACK previewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        BitBlt(dc, 0, 0, faceWidth(preview.unit), faceHeight(preview.unit), preview.surface, 0, 0, SRCCOPY);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_NCHITTEST:
        return HTCAPTION;  // drag it anywhere, as the clock
    case WM_NCRBUTTONUP:
    case WM_RBUTTONUP:
        DestroyWindow(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) DestroyWindow(window);
        return 0;
    case WM_TIMER: {
        const ClockTime now = shownTime();
        if (now.minute != preview.lastMinute) {
            redraw(now);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Options& o = preview.options;
    if (!parseOptions(__argc, __argv, &o) || (!o.showWindow && !o.out)) {
        complain(Usage, o.showWindow);
        return 2;
    }

    requestDpiAwareness();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = previewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "MirvaneFacePreview";
    RegisterClassA(&wc);
    preview.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName,
                                     "Mirvane face", WS_POPUP, o.x, o.y, faceWidth(o.size),
                                     faceHeight(o.size), nullptr, nullptr, instance, nullptr);
    if (!preview.window) {
        complain("face_preview: no window\n", o.showWindow);
        return 1;
    }
    preview.unit = faceUnitFor(o.size, dpiForWindow(preview.window));
    SetWindowPos(preview.window, nullptr, 0, 0, faceWidth(preview.unit), faceHeight(preview.unit),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (o.look == Alpha && layeredInit(preview.window))
        layeredApply(preview.window, 0, static_cast<BYTE>(o.alpha), LWA_ALPHA);

    HDC screen = GetDC(nullptr);
    preview.surface = CreateCompatibleDC(screen);
    preview.bitmap = CreateCompatibleBitmap(screen, faceWidth(preview.unit), faceHeight(preview.unit));
    ReleaseDC(nullptr, screen);
    preview.oldBitmap = SelectObject(preview.surface, preview.bitmap);
    preview.baseRegion = buildBaseRegion(preview.surface, preview.unit, o.look);
    redraw(shownTime());

    int status = 0;
    if (o.out) {
        Picture picture;
        if (!capture(&picture) || !writePicture(o.out, picture)) {
            complain("face_preview: the picture could not be written\n", o.showWindow);
            status = 1;
        }
    }
    if (o.showWindow && status == 0) {
        ShowWindow(preview.window, SW_SHOWNOACTIVATE);
        SetForegroundWindow(preview.window);
        if (!o.fixedTime) SetTimer(preview.window, 1, 1000, nullptr);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    } else {
        DestroyWindow(preview.window);
    }

    DeleteObject(preview.baseRegion);
    SelectObject(preview.surface, preview.oldBitmap);
    DeleteObject(preview.bitmap);
    DeleteDC(preview.surface);
    layeredRelease();
    return status;
}
