// Drawing the clock face with GDI and giving the clock window its shape.
#pragma once
#include <windows.h>

#include <cstdint>

#include "common/clock_time.h"
#include "common/face_mode.h"

// One seven-segment digit (0..9; anything else draws nothing) with its cell at (x, y).
void drawDigit(HDC dc, int x, int y, int length, int thickness, int gap, uint16_t digit, COLORREF color);
// One segment (0..6) of a digit whose cell is at (x, y).
void drawSegment(HDC dc, int x, int y, int length, int thickness, int gap, int segment, COLORREF color);
// Fills the box (x, y) w x h grown by one unit on the left and top and by two on the right and bottom.
void fillBox(HDC dc, int x, int y, int w, int h, COLORREF color);
// Returns false and leaves *region untouched when the path cannot be begun or ended.
bool buildStripeRegion(HDC dc, int width, int height, HRGN* region);
// The stripes' hatch within the box (0, 0) to (width, height) alone: the pixels of
// buildStripeRegion's region inside the box. Made from the stripes of the box's first rows,
// repeated down the box, which costs a few region operations where the stripes of a large
// box cost a path of hundreds of polygons. False, *region untouched, when the stripes cannot
// be built.
bool buildHatchRegion(HDC dc, int width, int height, HRGN* region);
// Always returns a region: the plain rounded box when the stripes cannot be built.
HRGN buildBaseRegion(HDC dc, int size, uint16_t faceMode);
// The four digits and the colon of `now` in `color`; while dc records a path they go into the path.
void drawTime(HDC dc, COLORREF color, int size, uint16_t mode, const ClockTime& now);
// Renders the face for `now` into dc and hands the window its new region (*windowRegion receives it),
// In the hatched look it repaints nothing and the window gets a child pane over each digit position,
// which paints from dc; the other looks lose theirs.
void redrawFace(HWND window, HDC dc, HRGN* windowRegion, HRGN baseRegion, COLORREF strColor,
                COLORREF backColor, int size, uint16_t mode, uint16_t faceMode, const ClockTime& now);
// Asks for the repaint of what the last redrawFace changed in the window's picture: the digits
// that turned when only the time changed since the redraw before, else the whole window.
void invalidateFaceChange(HWND window);

// The calls through which the face creates, releases and hands over GDI objects and brackets its
// paths. The program leaves them as they are; a test or benchmark may wrap them to count objects
// or to make a call fail, and must put the originals back.
struct FaceGdiCalls {
    HBRUSH(WINAPI* createSolidBrush)(COLORREF color);
    HRGN(WINAPI* createRectRgn)(int left, int top, int right, int bottom);
    HRGN(WINAPI* createRoundRectRgn)(int left, int top, int right, int bottom, int ellipseWidth,
                                     int ellipseHeight);
    HRGN(WINAPI* pathToRegion)(HDC dc);
    BOOL(WINAPI* deleteObject)(HGDIOBJ object);
    int(WINAPI* setWindowRgn)(HWND window, HRGN region, BOOL redraw);
    BOOL(WINAPI* beginPath)(HDC dc);
    BOOL(WINAPI* endPath)(HDC dc);
};
extern FaceGdiCalls faceGdi;
extern const FaceGdiCalls faceGdiDefaults;

// Where a digit leaves the hatched shape, what lies beneath shows again: a desktop that composes
// its windows has it at once, any other is asked to repaint it. The calls of that step:
// isCompositionEnabled is dwmapi's DwmIsCompositionEnabled, looked up in the system folder on
// first use (without it the desktop is taken not to compose), and redrawWindow the repaint. The
// program leaves them as they are; a test may put stand-ins in them and must put the defaults
// back.
struct FaceScreenCalls {
    HRESULT(WINAPI* isCompositionEnabled)(BOOL* enabled);
    BOOL(WINAPI* redrawWindow)(HWND window, const RECT* rect, HRGN region, UINT flags);
};
extern FaceScreenCalls faceScreen;
extern const FaceScreenCalls faceScreenDefaults;
