// The alarm popup's window: creation, shape, painting, the OK button and
// closing; its hatch panes and its snooze menu have files of their own.
#include "alerts/popup_win32.h"

#include <cstdlib>

#include "alerts/popup.h"
#include "alerts/popup_panes_win32.h"
#include "alerts/snooze.h"
#include "alerts/snooze_menu_win32.h"
#include "alerts/sound_win32.h"
#include "common/display_scale.h"
#include "common/local_time_win32.h"
#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "desktop/accessible_name_win32.h"
#include "desktop/dpi_win32.h"
#include "desktop/layered_win32.h"
#include "dialogs/dialog_font_win32.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_template.h"
#include "face/face_win32.h"
#include "res/resource.h"

const PopupCursorCalls popupCursorDefaults = {GetCursorPos, SetCursorPos};
PopupCursorCalls popupCursor = popupCursorDefaults;
const PopupRegionCalls popupRegionDefaults = {SetWindowRgn, DeleteObject};
PopupRegionCalls popupRegion = popupRegionDefaults;

namespace {

const BYTE PopupAlpha = 192;
const int ButtonFontHeight = 14;  // the cell height at 96 DPI
const int CursorNudge = 16;

HRGN roundRectRegion(const RoundBox& r) {
    return CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, r.ellipseWidth, r.ellipseHeight);
}

HRGN bubbleRegion(int32_t width, int32_t height) {
    const BubbleShape shape = bubbleShape(width, height);
    HRGN region = roundRectRegion(shape.body);
    HRGN tail = roundRectRegion(shape.tail);
    if (region && tail) CombineRgn(region, region, tail, RGN_OR);
    if (tail) DeleteObject(tail);
    return region;
}

// The lines are the program's code page 932 texts, shown in UTF-16 so that
// they read the same whatever the system's code page.
void fillTexts(HWND popup, const char* text, const ClockTime* due) {
    char date[128];
    formatPopupDate(date, sizeof date, due ? *due : readLocalTime());
    setWindowTextCp932(GetDlgItem(popup, IDC_POPUP_DATE), date, sizeof date);
    setWindowTextCp932(GetDlgItem(popup, IDC_POPUP_MESSAGE), text, PopupTextCapacity);
}

// What a screen reader names the popup by: its message, then its date line,
// as its lines show them. Its own text stays empty, which is what finds it.
void popupName(HWND popup, wchar_t* out, size_t room) {
    if (room == 0) return;
    out[0] = L'\0';
    const int capacity = room > 0x7FFF ? 0x7FFF : static_cast<int>(room);
    const int n = GetDlgItemTextW(popup, IDC_POPUP_MESSAGE, out, capacity);
    if (n < 0 || n + 2 >= capacity) return;
    out[n] = L' ';
    GetDlgItemTextW(popup, IDC_POPUP_DATE, out + n + 1, capacity - n - 1);
}

// Numbers the popups as they open, from 1, so that the newest is known.
uint32_t popupsOpened = 0;

static_assert(sizeof(PopupState::text) == SnoozeMessageRoom && sizeof(PopupState::soundPath) == SnoozeSoundRoom &&
                  SnoozeSoundRoom == SoundPathCapacity + 1,
              "a snooze keeps what the popup keeps");

// What a snooze of this popup brings back.
void keepAlarm(PopupState* state, const PopupRequest* request) {
    copyField(state->text, sizeof state->text, request->text, PopupTextCapacity);
    const PopupSound* sound = request->sound;
    if (!sound || !sound->path) return;
    copyField(state->soundPath, sizeof state->soundPath, sound->path, SoundPathCapacity);
    state->waveDevices = sound->waveDevices;
    state->midiDevices = sound->midiDevices;
    state->alert = sound->repeatingAlert;
}

const int lineIds[] = {IDC_POPUP_DATE, IDC_POPUP_MESSAGE};

// The two lines are edit boxes with a copy menu of their own: under the
// popup's procedure their menu is the popup's.
LRESULT CALLBACK popupLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND popup = GetParent(line);
    const PopupState* state = popupStateOf(popup);
    if (message == WM_CONTEXTMENU) {
        SendMessageW(popup, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(line), lParam);
        return 0;
    }
    return state && state->lineProc ? CallWindowProcW(state->lineProc, line, message, wParam, lParam)
                                    : DefWindowProcW(line, message, wParam, lParam);
}

void takeLines(HWND popup, PopupState* state) {
    for (int id : lineIds) {
        HWND line = GetDlgItem(popup, id);
        if (!line) continue;
        const LONG_PTR own = SetWindowLongPtrW(line, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(popupLineProc));
        if (own) state->lineProc = reinterpret_cast<WNDPROC>(own);
    }
}

// Before the state goes: the lines are destroyed after the popup and must
// find their own procedure then.
void giveBackLines(HWND popup, const PopupState* state) {
    if (!state->lineProc) return;
    for (int id : lineIds)
        if (HWND line = GetDlgItem(popup, id))
            SetWindowLongPtrW(line, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state->lineProc));
}

BOOL onInitDialog(HWND popup, const PopupRequest* request) {
    PopupState* state = static_cast<PopupState*>(calloc(1, sizeof(PopupState)));
    if (!state || !request) {
        free(state);
        DestroyWindow(popup);
        return FALSE;
    }
    SetWindowLongPtrW(popup, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    state->serial = ++popupsOpened;
    state->color = request->color;
    keepAlarm(state, request);
    takeLines(popup, state);
    fillTexts(popup, request->text, request->due);
    // The popup comes up over the program the user is typing in without
    // taking the keyboard from it; a click on the popup activates it.
    centerOnDesktop(popup, SWP_NOACTIVATE);
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    RECT client;
    GetClientRect(popup, &client);
    state->width = client.right - client.left;
    state->height = client.bottom - client.top;

    HRGN region = bubbleRegion(state->width, state->height);
    if (!region) return FALSE;
    if (request->layered) {
        const LONG exStyle = GetWindowLongW(popup, GWL_EXSTYLE);
        SetWindowLongW(popup, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        // A layered window whose alpha was never set is not drawn at all, so
        // without the platform function the popup stays an opaque bubble.
        if (!layeredApply(popup, 0, PopupAlpha, LWA_ALPHA)) SetWindowLongW(popup, GWL_EXSTYLE, exStyle);
    } else if (hatchBubble(popup, region, state->width, state->height)) {
        placeHatchPanes(popup, region, state->width, state->height);
    }
    // The platform owns a region it took; one it refused is still ours.
    if (popupRegion.setWindowRgn(popup, region, TRUE)) {
        state->region = region;
    } else {
        popupRegion.deleteObject(region);
        state->region = nullptr;
    }
    return FALSE;  // no default focus
}

void onPaint(HWND popup) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(popup, &ps);
    const PopupState* state = popupStateOf(popup);
    if (dc && state) fillBox(dc, 0, 0, state->width, state->height, state->color);
    EndPaint(popup, &ps);
}

// Drawn on the button's own window surface, over the rectangle the button covers in the
// popup: the same pixels as on the popup's, but a surface of the popup would hold its whole
// hatch, and the hatched popup clips the button away from it.
void drawOkButton(HWND popup, const DRAWITEMSTRUCT* item) {
    const COLORREF fill = okButtonColor(item->itemAction, item->itemState);
    HWND button = GetDlgItem(popup, IDOK);
    HDC dc = button ? GetWindowDC(button) : nullptr;
    if (!dc) return;
    RECT r = controlClientRect(popup, IDOK);
    OffsetRect(&r, -r.left, -r.top);

    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldPen);
    if (brush) {
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }

    const int fontHeight = scaleForDpi(ButtonFontHeight, dpiForWindow(popup));
    HFONT font = CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, L"Courier New");
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ButtonTextColor);
    DrawTextW(dc, L"OK", -1, &r, DT_CENTER);
    if (font) {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    ReleaseDC(button, dc);
}

INT_PTR onCtlColorStatic(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, PopupTextColor);
    return reinterpret_cast<INT_PTR>(GetStockObject(BLACK_BRUSH));
}

void closePopup(HWND popup) {
    SetWindowRgn(popup, nullptr, FALSE);
    DestroyWindow(popup);
}

void onDestroy(HWND popup) {
    PopupState* state = popupStateOf(popup);
    if (state) giveBackLines(popup, state);
    free(state);
    SetWindowLongPtrW(popup, DWLP_USER, 0);
}


// The same sound and message again in `minutes`: the sound stops and the
// popup closes as its OK closes it. A full list refuses it, and the popup
// stays as it was.
void snoozePopup(HWND popup, unsigned minutes) {
    const PopupState* state = popupStateOf(popup);
    if (!state || !addSnooze(waitingSnoozes, winmmCalls.timeGetTime(), minutes, state->soundPath,
                             sizeof state->soundPath, state->text, sizeof state->text))
        return;
    stop(state->waveDevices, state->midiDevices);
    closePopup(popup);
}

BOOL onCommand(HWND popup, UINT command) {
    if (command == IDOK) {
        // Answered: a sound that repeats until then stops; one played once plays on.
        if (const PopupState* state = popupStateOf(popup))
            answerRepeat(state->alert, state->waveDevices, state->midiDevices);
        closePopup(popup);
        return TRUE;
    }
    if (const unsigned minutes = snoozeMinutesOf(command)) {
        snoozePopup(popup, minutes);
        return TRUE;
    }
    return FALSE;
}

// The popup made from a copy of its template without WS_VISIBLE: a dialog
// made visible is shown, and so activated, before it can be told otherwise.
// The copy names the dialogs' font (dialogs/dialog_font_win32.h).
HWND createHiddenPopup(HWND owner, HINSTANCE instance, const PopupRequest& request) {
    loadCommonControls();  // its lines and button in the look of the dialogs' (already loaded in the clock)
    DialogTemplateCopy copy = copyDialogTemplate(instance, IDD_ALARM_POPUP);
    HWND popup = nullptr;
    if (copy.bytes && clearTemplateStyle(copy.bytes, copy.size, WS_VISIBLE))
        popup = CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(copy.bytes), owner,
                                           alarmPopupProc, reinterpret_cast<LPARAM>(&request));
    freeDialogTemplate(copy);  // the dialog keeps nothing of its template
    return popup;
}

void openPopup(HWND owner, HINSTANCE instance, const PopupRequest& request) {
    HWND popup = createHiddenPopup(owner, instance, request);
    if (!popup) return;
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    // Announced as an alert: it has not taken the keyboard, so a screen
    // reader would not otherwise read it.
    NotifyWinEvent(EVENT_SYSTEM_ALERT, popup, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

PopupState* popupStateOf(HWND popup) {
    return reinterpret_cast<PopupState*>(GetWindowLongPtrW(popup, DWLP_USER));
}

RECT controlClientRect(HWND popup, int controlId) {
    RECT r{0, 0, 0, 0};
    HWND control = GetDlgItem(popup, controlId);
    if (!control || !GetWindowRect(control, &r)) return RECT{0, 0, 0, 0};
    POINT topLeft{r.left, r.top};
    ScreenToClient(popup, &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
}

INT_PTR CALLBACK alarmPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(popup, reinterpret_cast<const PopupRequest*>(lParam));
    case WM_PAINT:
        onPaint(popup);
        return FALSE;
    case WM_NCPAINT:
        // No frame: nothing to paint outside the client area, where the default handling
        // would take a surface of the whole window and so of the whole hatch.
        SetWindowLongPtrW(popup, DWLP_MSGRESULT, 0);
        return TRUE;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlType == ODT_BUTTON) drawOkButton(popup, item);
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
        return onCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        return onCommand(popup, LOWORD(wParam));
    case WM_CONTEXTMENU:
        openSnoozeMenu(popup, reinterpret_cast<HWND>(wParam), lParam);
        return TRUE;
    case WM_ENTERIDLE:
        if (wParam == MSGF_MENU) keepMenuAbove(popup, reinterpret_cast<HWND>(lParam));
        return FALSE;
    case WM_GETOBJECT:
        SetWindowLongPtrW(popup, DWLP_MSGRESULT, answerGetObject(popup, wParam, lParam, popupName));
        return TRUE;
    case WM_DESTROY:
        onDestroy(popup);
        return FALSE;
    }
    return FALSE;
}

bool isAlarmPopup(HWND window) {
    // The wide call: on a wide dialog the ANSI one may answer a stand-in for
    // the procedure.
    return window && GetWindowLongPtrW(window, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(alarmPopupProc);
}

void showAlarmPopup(HWND owner, HINSTANCE instance, const char* text, int32_t layered, COLORREF color,
                    const PopupSound* sound) {
    // A small cursor move ends a running screen saver and wakes a display
    // that has gone to sleep, so the alarm is seen.
    POINT at{0, 0};
    popupCursor.getCursorPos(&at);
    popupCursor.setCursorPos(at.x + CursorNudge, at.y + CursorNudge);
    popupCursor.setCursorPos(at.x, at.y);

    if (!text || text[0] == '\0') return;
    openPopup(owner, instance, PopupRequest{text, color, layered, sound, nullptr});
}

void showMissedAlarmPopup(HWND owner, HINSTANCE instance, const char* text, int32_t layered, COLORREF color,
                          const PopupSound* sound, const ClockTime& due) {
    openPopup(owner, instance, PopupRequest{text ? text : "", color, layered, sound, &due});
}

namespace {

BOOL CALLBACK takeNewer(HWND w, LPARAM param) {
    HWND* newest = reinterpret_cast<HWND*>(param);
    if (isAlarmPopup(w) && IsWindowVisible(w) && alarmPopupNumber(w) > alarmPopupNumber(*newest)) *newest = w;
    return TRUE;
}

}  // namespace

uint32_t alarmPopupNumber(HWND popup) {
    const PopupState* state = popup && isAlarmPopup(popup) ? popupStateOf(popup) : nullptr;
    return state ? state->serial : 0;
}

uint32_t alarmPopupsOpened() { return popupsOpened; }

HWND newestAlarmPopup() {
    HWND newest = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), takeNewer, reinterpret_cast<LPARAM>(&newest));
    return newest;
}

void bringAlarmPopupForward(HWND popup) {
    if (!isAlarmPopup(popup)) return;
    SetForegroundWindow(popup);
    // The dialog's own move of the focus, so that OK is its default button and Enter presses it.
    if (HWND ok = GetDlgItem(popup, IDOK)) SendMessageW(popup, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ok), TRUE);
}
