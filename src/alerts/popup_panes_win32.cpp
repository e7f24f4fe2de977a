// The hatched popup's shape and its hatch panes: the bubble cut to the
// stripes with its lines and button left whole, and the child windows that
// paint the bubble's fill through their share of the hatch.
#include "alerts/popup_panes_win32.h"

#include <cstdlib>
#include <cstring>

#include "alerts/popup.h"
#include "alerts/popup_win32.h"
#include "face/face_win32.h"
#include "res/resource.h"

namespace {

const int SolidControls[] = {IDC_POPUP_DATE, IDC_POPUP_MESSAGE, IDOK};

// The hatch panes (alerts/popup.h): child windows in rows across the hatched popup, below its
// controls, that paint the popup's fill through their share of the hatch. The popup then
// clips its children, so that its own paint holds nothing of the hatch, and the controls
// clip their siblings, which keeps them to their own rectangles instead of the popup's
// (the edit boxes and the button paint through their parent's clipping otherwise).
const wchar_t HatchPaneClass[] = L"MirvaneHatchPane";

// The popup's fill, fillBox over its client area, as much of it as `dc` of a pane shows.
void paintHatchPane(HWND pane, HDC dc) {
    HWND popup = GetParent(pane);
    const PopupState* state = popupStateOf(popup);
    if (!dc || !state) return;
    POINT origin{0, 0};
    MapWindowPoints(pane, popup, &origin, 1);
    POINT old{0, 0};
    SetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    fillBox(dc, 0, 0, state->width, state->height, state->color);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

LRESULT CALLBACK hatchPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // a press on the hatch is the popup's
    case WM_NCPAINT:
        return 0;  // no frame
    case WM_ERASEBKGND:
        // The pane is all background: painted whole when it is erased, it needs no second
        // device context for a paint.
        paintHatchPane(pane, reinterpret_cast<HDC>(wParam));
        ValidateRect(pane, nullptr);
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(pane, &ps);
        paintHatchPane(pane, dc);
        EndPaint(pane, &ps);
        return 0;
    }
    }
    return DefWindowProcW(pane, message, wParam, lParam);
}

bool registerHatchPaneClass(HINSTANCE instance) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = hatchPaneProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, as the popup's
    wc.lpszClassName = HatchPaneClass;
    return RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The rows of the panes for the popup's region, as many as `panes` holds; 0 without them.
size_t paneRowsFor(HRGN region, int32_t height, PaneRows* panes, size_t capacity) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    RGNDATA* data = size ? static_cast<RGNDATA*>(malloc(size)) : nullptr;
    uint32_t* rows = height > 0 ? static_cast<uint32_t*>(calloc(static_cast<size_t>(height), sizeof(uint32_t))) : nullptr;
    size_t count = 0;
    if (data && rows && GetRegionData(region, size, data) == size) {
        static_assert(sizeof(RECT) == sizeof(RegionRect), "a region's rectangles as RegionRect lists them");
        RegionRect* rects = static_cast<RegionRect*>(malloc(data->rdh.nCount * sizeof(RegionRect) + 1));
        if (rects) {
            memcpy(rects, data->Buffer, data->rdh.nCount * sizeof(RegionRect));
            countRowRectangles(rects, data->rdh.nCount, rows, height);
            count = hatchPaneRows(rows, height, HatchPaneRectangles, panes, capacity);
            free(rects);
        }
    }
    free(rows);
    free(data);
    return count;
}

}  // namespace

bool hatchBubble(HWND popup, HRGN region, int32_t width, int32_t height) {
    HDC dc = GetDC(popup);
    HRGN stripes = nullptr;
    bool built = dc && buildHatchRegion(dc, width, height, &stripes);
    if (dc) ReleaseDC(popup, dc);
    if (!built) return false;
    CombineRgn(region, region, stripes, RGN_AND);
    DeleteObject(stripes);
    for (int id : SolidControls) {
        RECT r = controlClientRect(popup, id);
        HRGN box = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        if (!box) continue;
        CombineRgn(region, region, box, RGN_OR);
        DeleteObject(box);
    }
    return true;
}

bool placeHatchPanes(HWND popup, HRGN region, int32_t width, int32_t height) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(popup, GWLP_HINSTANCE));
    PaneRows rows[MaxHatchPanes];
    const size_t count = registerHatchPaneClass(instance) ? paneRowsFor(region, height, rows, MaxHatchPanes) : 0;
    HWND made[MaxHatchPanes] = {};
    bool placed = count > 0;
    for (size_t i = 0; i < count && placed; ++i) {
        // The first pane starts a group of its own, so that the arrow keys stay among the controls.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (i == 0 ? WS_GROUP : 0);
        made[i] = CreateWindowExW(WS_EX_NOPARENTNOTIFY, HatchPaneClass, L"", style, 0, rows[i].top, width,
                                  rows[i].bottom - rows[i].top, popup, nullptr, instance, nullptr);
        placed = made[i] != nullptr;
    }
    if (!placed) {
        for (HWND pane : made)
            if (pane) DestroyWindow(pane);
        return false;
    }
    SetWindowLongW(popup, GWL_STYLE, GetWindowLongW(popup, GWL_STYLE) | WS_CLIPCHILDREN);
    for (int id : SolidControls) {
        HWND control = GetDlgItem(popup, id);
        if (control) SetWindowLongW(control, GWL_STYLE, GetWindowLongW(control, GWL_STYLE) | WS_CLIPSIBLINGS);
    }
    return true;
}
