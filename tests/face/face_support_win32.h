// Test helpers for the face under Wine: the offscreen surface, pixel sets of regions and
// surfaces, and counters of the GDI objects the face creates and releases.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "face/face_layout.h"
#include "face/face_win32.h"
#include "support/window_win32.h"

namespace facetest {

// A set of pixels over the surface and a margin around it; anything further out is only noted.
constexpr int GridLeft = -8, GridTop = -8, GridRight = 176, GridBottom = 88;
struct PixelSet {
    std::vector<uint8_t> in = std::vector<uint8_t>((GridRight - GridLeft) * (GridBottom - GridTop), 0);
    bool beyondGrid = false;
    bool has(int x, int y) const {
        if (x < GridLeft || x >= GridRight || y < GridTop || y >= GridBottom) return false;
        return in[(y - GridTop) * (GridRight - GridLeft) + (x - GridLeft)] != 0;
    }
    void set(int x, int y, bool value = true) {
        if (x < GridLeft || x >= GridRight || y < GridTop || y >= GridBottom) {
            if (value) beyondGrid = true;
            return;
        }
        in[(y - GridTop) * (GridRight - GridLeft) + (x - GridLeft)] = value ? 1 : 0;
    }
    int count() const {
        int n = 0;
        for (uint8_t v : in) n += v;
        return n;
    }
};

// Empty when the pixel sets agree, else a note of the first few pixels that differ.
inline std::string differences(const PixelSet& actual, const PixelSet& expected) {
    std::string note;
    int shown = 0, total = 0;
    for (int y = GridTop; y < GridBottom; ++y) {
        for (int x = GridLeft; x < GridRight; ++x) {
            if (actual.has(x, y) == expected.has(x, y)) continue;
            ++total;
            if (shown++ < 8) {
                char buf[64];
                snprintf(buf, sizeof buf, " (%d,%d)%s", x, y, actual.has(x, y) ? "+" : "-");
                note += buf;
            }
        }
    }
    if (actual.beyondGrid != expected.beyondGrid) note += " beyond the grid";
    if (!note.empty()) note = std::to_string(total) + " pixels differ (+ extra, - missing):" + note;
    return note;
}

// The pixels of a region, read back through its rectangles.
inline PixelSet regionPixels(HRGN region) {
    PixelSet pixels;
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size == 0) return pixels;
    std::vector<char> buffer(size);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(region, size, data) == 0) return pixels;
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        for (int y = rects[i].top; y < rects[i].bottom; ++y)
            for (int x = rects[i].left; x < rects[i].right; ++x) pixels.set(x, y);
    return pixels;
}

// The window's current region; `hasRegion` tells whether it has one at all.
inline PixelSet windowRegionPixels(HWND window, bool* hasRegion) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int type = GetWindowRgn(window, region);
    *hasRegion = type != ERROR;
    PixelSet pixels = regionPixels(region);
    DeleteObject(region);
    return pixels;
}

// The rounded box as the platform rasterises it, tested pixel by pixel.
inline PixelSet roundBoxPixels(int size) {
    PixelSet pixels;
    HRGN box = CreateRoundRectRgn(0, 0, 53 * size, 24 * size, 12 * size, 24 * size);
    for (int y = GridTop; y < GridBottom; ++y)
        for (int x = GridLeft; x < GridRight; ++x)
            if (PtInRegion(box, x, y)) pixels.set(x, y);
    DeleteObject(box);
    return pixels;
}

// The 159 x 72 offscreen surface the clock window keeps, a compatible bitmap in a memory DC.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
};

inline Surface makeSurface() {
    Surface s;
    HDC screen = GetDC(nullptr);
    s.dc = CreateCompatibleDC(screen);
    s.bitmap = CreateCompatibleBitmap(screen, FaceSurfaceWidth, FaceSurfaceHeight);
    ReleaseDC(nullptr, screen);
    s.oldBitmap = SelectObject(s.dc, s.bitmap);
    return s;
}

inline void releaseSurface(Surface& s) {
    SelectObject(s.dc, s.oldBitmap);
    DeleteObject(s.bitmap);
    DeleteDC(s.dc);
    s = Surface();
}

inline void paintSurface(HDC dc, COLORREF color) {
    RECT all = {0, 0, FaceSurfaceWidth, FaceSurfaceHeight};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

inline PixelSet colourPixels(HDC dc, COLORREF color) {
    PixelSet pixels;
    for (int y = 0; y < FaceSurfaceHeight; ++y)
        for (int x = 0; x < FaceSurfaceWidth; ++x)
            if (GetPixel(dc, x, y) == color) pixels.set(x, y);
    return pixels;
}

// A real, hidden popup window like the clock's, for SetWindowRgn to shape.
inline HWND makePopup(int size) {
    return testsupport::makePlainWindow(WS_EX_TOOLWINDOW, WS_POPUP, 0, 0, 53 * size, 24 * size);
}

// How many GDI objects the process holds. Wine reports 0 through GetGuiResources, but it takes
// a handle's table index alone for the handle, so there the table can be walked.
inline int processGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0) return static_cast<int>(reported);
    int live = 0;
    for (uintptr_t index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++live;
    return live;
}

// Counts what the face creates, deletes and hands to a window, by wrapping its GDI calls.
// A delete of a handle the face did not create (a region the window already owns, say) is a
// fault of its own. Each call can also be made to fail.
struct GdiLedger {
    std::set<HGDIOBJ> live;
    long created = 0;
    long deleted = 0;
    long handedOver = 0;
    long foreignDeletes = 0;
    bool failBeginPath = false;
    bool failEndPath = false;
    bool failPathToRegion = false;
};

inline GdiLedger& ledger() {
    static GdiLedger book;
    return book;
}

template <typename Handle>
Handle note(Handle handle) {
    if (handle) {
        ledger().live.insert(handle);
        ++ledger().created;
    }
    return handle;
}

inline HBRUSH WINAPI countedBrush(COLORREF color) { return note(faceGdiDefaults.createSolidBrush(color)); }
inline HRGN WINAPI countedRect(int l, int t, int r, int b) { return note(faceGdiDefaults.createRectRgn(l, t, r, b)); }
inline HRGN WINAPI countedRound(int l, int t, int r, int b, int w, int h) {
    return note(faceGdiDefaults.createRoundRectRgn(l, t, r, b, w, h));
}
inline HRGN WINAPI countedPath(HDC dc) {
    if (ledger().failPathToRegion) {
        AbortPath(dc);
        return nullptr;
    }
    return note(faceGdiDefaults.pathToRegion(dc));
}
inline BOOL WINAPI countedDelete(HGDIOBJ object) {
    if (ledger().live.erase(object)) ++ledger().deleted;
    else ++ledger().foreignDeletes;
    return faceGdiDefaults.deleteObject(object);
}
inline int WINAPI countedSetRgn(HWND window, HRGN region, BOOL redraw) {
    const int done = faceGdiDefaults.setWindowRgn(window, region, redraw);
    if (done && region) {
        if (ledger().live.erase(region)) ++ledger().handedOver;
        else ++ledger().foreignDeletes;  // handed over something the face does not own
    }
    return done;
}
inline BOOL WINAPI countedBegin(HDC dc) {
    return ledger().failBeginPath ? FALSE : faceGdiDefaults.beginPath(dc);
}
// A failing end leaves the path open, as a real failure would, so that the face must abort it.
inline BOOL WINAPI countedEnd(HDC dc) {
    return ledger().failEndPath ? FALSE : faceGdiDefaults.endPath(dc);
}

inline void startLedger() {
    ledger() = GdiLedger();
    faceGdi.createSolidBrush = countedBrush;
    faceGdi.createRectRgn = countedRect;
    faceGdi.createRoundRectRgn = countedRound;
    faceGdi.pathToRegion = countedPath;
    faceGdi.deleteObject = countedDelete;
    faceGdi.setWindowRgn = countedSetRgn;
    faceGdi.beginPath = countedBegin;
    faceGdi.endPath = countedEnd;
}

inline void stopLedger() { faceGdi = faceGdiDefaults; }

}  // namespace facetest
