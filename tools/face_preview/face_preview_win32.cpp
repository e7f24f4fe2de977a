// The face preview: shows the clock face at a size, look and time from the command line, and writes a picture of it.
// Like the clock, it draws at the display's scale: the face's unit is the size at the window's DPI.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "common/local_time_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_layout.h"
#include "face/face_scale.h"
#include "face/face_win32.h"
#include "picture_file.h"

namespace {

// The defaults named here are written out by hand; they have to agree with the initial values in
// Options.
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

// The initial values are the defaults; parseOptions overwrites just the fields whose options are
// given, and a repeated option's last value wins.
struct Options {
    int size = 2;
    uint16_t look = Alpha;
    bool fixedTime = false;
    int hour = 0;
    int minute = 0;
    // 1 for the 24-hour display, 0 for the 12-hour one.
    uint16_t mode = 1;
    // A COLORREF is 0x00BBGGRR, so 0x0000FFFF is full red and green with no blue: yellow.
    COLORREF digits = 0x0000FFFF;
    COLORREF back = 0x00000000;
    int alpha = 160;
    int x = 100;
    int y = 100;
    // Points into the argv block and owns nothing, so that block must outlive the writing of the
    // picture.
    const wchar_t* out = nullptr;
    bool showWindow = true;
};

// The window and its drawing state, shared by the window procedure, redraw and capture. WinMain
// fills in the window, unit, surface, bitmap and base region, in that order, before the first
// redraw.
struct Preview {
    Options options;
    HWND window = nullptr;
    HDC surface = nullptr;
    HBITMAP bitmap = nullptr;
    // What the memory DC held at first; selected back whenever the face's bitmap must be free, to
    // be read or deleted.
    HGDIOBJ oldBitmap = nullptr;
    HRGN baseRegion = nullptr;
    HRGN windowRegion = nullptr;
    int unit = 1;  // the size at the window's DPI
    int lastMinute = -1;
};

Preview preview;

// A GUI program has no console of its own: the text goes to the inherited stderr, where there
// is one, and into a box when a window was asked for (never in an unattended --no-window run).
// The texts are ASCII, the same in UTF-16 unit for byte.
void complain(const char* text, bool box) {
    fputs(text, stderr);
    if (box) MessageBoxW(nullptr, std::wstring(text, text + strlen(text)).c_str(), L"face_preview",
                         MB_OK | MB_ICONINFORMATION);
}

// Accepts the text only if all of it is a number within low..high: "12x" stops at the x and fails,
// and an empty text leaves end at its start. On failure *value is untouched. A number too big for
// a long comes back from wcstol clamped, which the callers' narrower limits still refuse.
bool parseNumber(const wchar_t* text, long low, long high, long* value, int base = 10) {
    wchar_t* end = nullptr;
    const long v = wcstol(text, &end, base);
    if (!end || end == text || *end != L'\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// The options as the platform holds them, in UTF-16, so that a picture's
// path may name any folder whatever the system's code page.
bool parseOptions(int argc, wchar_t** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const wchar_t* name = argv[i];
        const wchar_t* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long v = 0;
        // Tested before a value is asked for, since this option takes none and may stand last.
        if (wcscmp(name, L"--no-window") == 0) {
            o->showWindow = false;
            continue;
        }
        if (!value) return false;
        // Steps over the value; the loop's own increment then reaches the next name.
        ++i;
        if (wcscmp(name, L"--size") == 0) {
            if (!parseNumber(value, 1, 3, &v)) return false;
            o->size = static_cast<int>(v);
        } else if (wcscmp(name, L"--look") == 0) {
            // Any 16-bit value, as the setting may hold one; past 3 it behaves as digits only.
            if (!parseNumber(value, 0, 0xFFFF, &v)) return false;
            o->look = static_cast<uint16_t>(v);
        } else if (wcscmp(name, L"--time") == 0) {
            int h = -1, m = -1;
            wchar_t tail = 0;
            // The tail is there to be left unread: "7:30" converts two fields, while "7:30x"
            // converts three and is refused.
            if (swscanf(value, L"%d:%d%lc", &h, &m, &tail) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
                return false;
            o->fixedTime = true;
            o->hour = h;
            o->minute = m;
        } else if (wcscmp(name, L"--hours") == 0) {
            if (wcscmp(value, L"12") == 0) o->mode = 0;
            else if (wcscmp(value, L"24") == 0) o->mode = 1;
            else return false;
        } else if (wcscmp(name, L"--digits") == 0 || wcscmp(name, L"--back") == 0) {
            // Both colours are read as hex. The third character, d or b, then tells which of the
            // two is set.
            if (!parseNumber(value, 0, 0xFFFFFF, &v, 16)) return false;
            (name[2] == L'd' ? o->digits : o->back) = static_cast<COLORREF>(v);
        } else if (wcscmp(name, L"--alpha") == 0) {
            if (!parseNumber(value, 16, 255, &v)) return false;
            o->alpha = static_cast<int>(v);
        } else if (wcscmp(name, L"--at") == 0) {
            int x = 0, y = 0;
            wchar_t tail = 0;
            // The same tail check as for the time. Negative coordinates pass, as a screen left of
            // or above the main one has them.
            if (swscanf(value, L"%d,%d%lc", &x, &y, &tail) != 2) return false;
            o->x = x;
            o->y = y;
        } else if (wcscmp(name, L"--out") == 0) {
            o->out = value;
        } else {
            return false;
        }
    }
    return true;
}

// With a fixed time, the fields other than hour and minute stay zero, and the minute never
// changes.
ClockTime shownTime() {
    if (!preview.options.fixedTime) return readLocalTime();
    ClockTime t = {};
    t.hour = preview.options.hour;
    t.minute = preview.options.minute;
    return t;
}

// Brings the surface up to date and notes the minute shown. A visible window also needs
// invalidating afterwards, so that WM_PAINT copies the surface again.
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
    // A negative height asks for the top row first, so that y means the same in the buffer as in
    // the window's region.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
    // The bitmap is read while it is selected nowhere.
    SelectObject(preview.surface, preview.oldBitmap);
    const int rows = GetDIBits(preview.surface, preview.bitmap, 0, h, bgra.data(), &info, DIB_RGB_COLORS);
    // Selected again before the result is checked, so that painting and clean-up find the surface
    // as they expect even after a failure.
    SelectObject(preview.surface, preview.bitmap);
    if (rows != h) return false;

    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    if (!shape) return false;
    // GetWindowRgn copies into a region that must already exist, and the copy is ours to delete.
    // ERROR means the window has no region, and then the whole rectangle counts as face.
    const bool shaped = GetWindowRgn(preview.window, shape) != ERROR;
    const uint8_t opacity = o.look == Alpha ? static_cast<uint8_t>(o.alpha) : 255;
    picture->width = w;
    picture->height = h;
    // All zero is fully transparent, which is how the pixels skipped below remain.
    picture->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (shaped && !PtInRegion(shape, x, y)) continue;
            const uint8_t* from = &bgra[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t* to = &picture->rgba[(static_cast<size_t>(y) * w + x) * 4];
            // GDI stores blue first and the picture wants red first: yellow at opacity 160 goes
            // from 00 FF FF to FF FF 00 A0.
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
    // Calling every point the caption lets the system do the dragging. It also makes mouse buttons
    // arrive as non-client messages, hence WM_NCRBUTTONUP below.
    case WM_NCHITTEST:
        return HTCAPTION;  // drag it anywhere, as the clock
    case WM_NCRBUTTONUP:
    case WM_RBUTTONUP:
        DestroyWindow(window);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) DestroyWindow(window);
        return 0;
    // Ticks each second but draws only when the minute differs, so the face trails the clock by
    // about a second at most.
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
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Options& o = preview.options;
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // Without a window and without a file there would be nothing to do, so that counts as wrong
    // usage too.
    if (!argv || !parseOptions(argc, argv, &o) || (!o.showWindow && !o.out)) {
        complain(Usage, o.showWindow);
        return 2;
    }

    // Must come before the first window is created, as Windows settles a process's DPI awareness
    // by then.
    requestDpiAwareness();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = previewProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"MirvaneFacePreview";
    RegisterClassW(&wc);
    // Made at the unscaled size, because the DPI is asked of an existing window. It is not visible
    // yet, so the resizing below goes unseen.
    preview.window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName,
                                     L"Mirvane face", WS_POPUP, o.x, o.y, faceWidth(o.size),
                                     faceHeight(o.size), nullptr, nullptr, instance, nullptr);
    if (!preview.window) {
        complain("face_preview: no window\n", o.showWindow);
        return 1;
    }
    preview.unit = faceUnitFor(o.size, dpiForWindow(preview.window));
    SetWindowPos(preview.window, nullptr, 0, 0, faceWidth(preview.unit), faceHeight(preview.unit),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The opacity belongs to the window, not to the surface's pixels, which is why capture puts it
    // into the picture itself.
    if (o.look == Alpha && layeredInit(preview.window))
        layeredApply(preview.window, 0, static_cast<BYTE>(o.alpha), LWA_ALPHA);

    HDC screen = GetDC(nullptr);
    preview.surface = CreateCompatibleDC(screen);
    // Compatible with the screen, not with the new memory DC, whose initial bitmap is monochrome
    // and would give a monochrome one.
    preview.bitmap = CreateCompatibleBitmap(screen, faceWidth(preview.unit), faceHeight(preview.unit));
    ReleaseDC(nullptr, screen);
    preview.oldBitmap = SelectObject(preview.surface, preview.bitmap);
    preview.baseRegion = buildBaseRegion(preview.surface, preview.unit, o.look);
    redraw(shownTime());

    int status = 0;
    // The picture comes from the surface and the window's region, so the window need not be shown
    // for it.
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
        // A fixed time needs no timer, as its face never changes.
        if (!o.fixedTime) SetTimer(preview.window, 1, 1000, nullptr);
        MSG msg;
        // GetMessageW returns 0 for the quit message and -1 on an error; both end the loop.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } else {
        DestroyWindow(preview.window);
    }

    DeleteObject(preview.baseRegion);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(preview.surface, preview.oldBitmap);
    DeleteObject(preview.bitmap);
    DeleteDC(preview.surface);
    layeredRelease();
    // Freed only here because the output path points into it.
    LocalFree(argv);
    return status;
}
