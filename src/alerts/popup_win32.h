// The alarm popup: a modeless speech bubble with the date, the message and OK,
// and its snooze menu (alerts/snooze_menu_win32.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "alerts/sound.h"  // SoundPathCapacity
#include "common/clock_time.h"

// The bytes of a message the popup shows: one message field, which may lack
// its terminator.
enum { PopupTextCapacity = 64 };

// The sound of the alarm a popup tells of, kept by the popup so that a snooze
// plays it again: its path (one path field, which may lack its terminator)
// and the device counts that stop and play it; and the number of the alert
// whose sound repeats (0: it plays once), which the popup's OK silences.
struct PopupSound {
    const char* path;
    uint32_t waveDevices;
    uint32_t midiDevices;
    uint32_t repeatingAlert;
};

// Handed to the popup at creation and read only while it is being created.
struct PopupRequest {
    const char* text;  // the message, code page 932, at most PopupTextCapacity bytes read
    COLORREF color;    // the bubble's colour
    int32_t layered;   // nonzero: translucent by layered alpha; zero: hatched
    const PopupSound* sound;  // null: an alarm without a sound
    const ClockTime* due;     // what the date line gives; null: the time it opens
};

// One per open popup, kept with its window (DWLP_USER) until it closes.
struct PopupState {
    HRGN region;  // handed to the window; the platform owns it
    int32_t width;
    int32_t height;
    COLORREF color;
    // What a snooze brings back: the message and the sound, terminated copies.
    char text[PopupTextCapacity + 1];
    char soundPath[SoundPathCapacity + 1];
    uint32_t waveDevices;
    uint32_t midiDevices;
    uint32_t alert;    // its repeating sound's number, 0 for none
    WNDPROC lineProc;  // the edit boxes' own procedure, under the popup's
    uint32_t serial;   // the popups are numbered from 1 as they open
};

// Nudges the cursor, then opens the popup owned by `owner`, announced to
// screen readers as an alert, and returns at once; an empty text opens nothing. `text` is a message as PopupRequest
// reads it; `sound` the alarm's sound, for a snooze (null: none).
void showAlarmPopup(HWND owner, HINSTANCE instance, const char* text, int32_t layered, COLORREF color,
                    const PopupSound* sound = nullptr);

// Opens the popup of an alarm whose minute the machine slept through, as
// showAlarmPopup does but without the nudge (the user has just woken the
// machine), with `due` on its date line, and with an empty message too: its
// date line is then all that tells of the alarm.
void showMissedAlarmPopup(HWND owner, HINSTANCE instance, const char* text, int32_t layered, COLORREF color,
                          const PopupSound* sound, const ClockTime& due);

// The state of an open popup; null before its WM_INITDIALOG and after it closes.
PopupState* popupStateOf(HWND popup);

// A control's rectangle in the popup's client coordinates.
RECT controlClientRect(HWND popup, int controlId);

INT_PTR CALLBACK alarmPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);

// Whether `window` is an open alarm popup, so that the message loop can hand
// it its keyboard messages (Enter presses OK).
bool isAlarmPopup(HWND window);

// The number of an open popup (they are numbered from 1 as they open); 0 for
// any other window.
uint32_t alarmPopupNumber(HWND popup);
// How many popups have opened in this run.
uint32_t alarmPopupsOpened();
// The newest popup of this thread that is on the screen; null when none is.
HWND newestAlarmPopup();
// The popup to the front, active, with the keyboard on its OK.
void bringAlarmPopupForward(HWND popup);

// The cursor calls of the nudge. The program leaves them as they are; a test
// may replace them to watch the nudge, and must put the defaults back.
struct PopupCursorCalls {
    BOOL(WINAPI* getCursorPos)(LPPOINT point);
    BOOL(WINAPI* setCursorPos)(int x, int y);
};
extern PopupCursorCalls popupCursor;
extern const PopupCursorCalls popupCursorDefaults;

// The calls through which the popup hands its shape to its window and takes
// back one the platform refused. The program leaves them as they are; a test
// or benchmark may wrap them, and must put the defaults back.
struct PopupRegionCalls {
    int(WINAPI* setWindowRgn)(HWND window, HRGN region, BOOL redraw);
    BOOL(WINAPI* deleteObject)(HGDIOBJ object);
};
extern PopupRegionCalls popupRegion;
extern const PopupRegionCalls popupRegionDefaults;
