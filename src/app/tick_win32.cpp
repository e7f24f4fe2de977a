// The tick on the clock window: reads the platform, asks planTick what to do,
// does it in the program's fixed order and arms the timer for the next tick.
#include "app/tick_win32.h"

#include <mmsystem.h>

#include "alerts/popup_win32.h"
#include "alerts/snooze.h"
#include "alerts/sound.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/data_folder_win32.h"
#include "app/face_window_win32.h"
#include "app/held_files_win32.h"
#include "app/tick.h"
#include "common/cp932.h"
#include "common/local_time_win32.h"
#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "desktop/full_screen_win32.h"
#include "desktop/user_state_win32.h"
#include "face/face_win32.h"
#include "store/alarms.h"
#include "store/settings.h"

const TickCalls tickCallsDefaults = {SetTimer, SetThreadExecutionState};
TickCalls tickCalls = tickCallsDefaults;

namespace {

// play reads no further than one path field, terminated or not.
static_assert(sizeof(AlarmEntry::soundFile) == SoundPathCapacity && sizeof(ClockSettings::signalFile) == SoundPathCapacity &&
                  sizeof(ClockSettings::ezaFile) == SoundPathCapacity,
              "sound paths are one field wide");
// A headset, or a USB or HDMI output, connected after the start plays the
// next sound: the devices are counted at each one (a cheap call).
uint32_t playField(HWND window, const char* field, uint32_t repeatMs = 0, uint32_t timeNow = 0) {
    appState.waveDevices = winmmCalls.waveOutGetNumDevs();
    appState.midiDevices = winmmCalls.midiOutGetNumDevs();
    return play(window, field, appState.waveDevices, appState.midiDevices, repeatMs, timeNow);
}

// Messages come from files; the copy is terminated whatever the field holds.
// The popup keeps the alarm's sound for a snooze, and the number of its
// repeating sound for its OK. A missed alarm's popup opens without its sound
// and with the time it was due (null: an alarm of now).
void popupField(HWND window, const char* field, size_t fieldSize, const char* soundField, uint32_t alert,
                const ClockTime* due = nullptr) {
    char text[64 + 1];
    copyField(text, sizeof text, field, fieldSize);
    const PopupSound sound{soundField, appState.waveDevices, appState.midiDevices, alert};
    if (due) showMissedAlarmPopup(window, appState.instance, text, liveSettings.gdip, liveSettings.msgColor, &sound, *due);
    else showAlarmPopup(window, appState.instance, text, liveSettings.gdip, liveSettings.msgColor, &sound);
}

// A weekly alarm, the quick alarm or a snooze's return: the display is asked
// once to be on (not continuously: it may go dark again), so that the popup
// is seen; the sound goes on for REPEAT minutes unless answered.
void soundAlert(HWND window, const char* soundField, const char* message, size_t messageSize, uint32_t timeNow) {
    tickCalls.setThreadExecutionState(ES_DISPLAY_REQUIRED);
    const uint32_t alert = playField(window, soundField, repeatLengthMs(liveSettings.repeat), timeNow);
    popupField(window, message, messageSize, soundField, alert);
}

// The tip is the tray record's whether or not the icon is shown, so that an
// icon added later shows it.
void showTip(const TickPlan& plan) {
    if (!plan.tipChanged) return;
    // A tip of 63 bytes is at most 63 characters: the wide tip holds it whole.
    static_assert(sizeof plan.tip <= sizeof appState.trayData.szTip / sizeof appState.trayData.szTip[0],
                  "the wide tip holds every code page 932 tip");
    cp932ToWide(plan.tip, sizeof plan.tip, appState.trayData.szTip,
                sizeof appState.trayData.szTip / sizeof appState.trayData.szTip[0]);
    if (plan.notifyTray) clockShell.shellNotifyIcon(NIM_MODIFY, trayRecord());
}

// Asked by the tick at a chime's minute with QUIETFULL on, and then only.
PresenceFacts lookAtPresence() { return PresenceFacts{otherWindowFillsAMonitor(), shellUserState()}; }

void onMinuteChange(HWND window, const TickPlan& plan, const ClockTime& now, uint32_t timeNow) {
    const ClockSettings& s = liveSettings;
    if (plan.redraw) redrawClockFace(window, now);
    showTip(plan);
    // Not written to the user profile: the setting lasts only while we run.
    if (plan.suppressScreenSaver) SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    for (int i = 0; i < plan.missedCount; ++i) {
        const AlarmEntry& row = liveAlarms.entries[plan.missed[i].row];
        popupField(window, row.message, sizeof row.message, row.soundFile, 0, &plan.missed[i].due);
    }
    if (plan.alarmRow != NoAlarmRow) {
        const AlarmEntry& row = liveAlarms.entries[plan.alarmRow];
        soundAlert(window, row.soundFile, row.message, sizeof row.message, timeNow);
    }
    if (plan.chime) playField(window, s.signalFile);
    if (plan.savePosition) savePositionAndSettings(window, SaveReason::Routine, SaveAttempts);
    // A redraw repaints only the digits that turned.
    if (plan.redraw) invalidateFaceChange(window);
    else InvalidateRect(window, nullptr, FALSE);
    lookAgainAtMinuteChange(window);
}

}  // namespace

void onTimer(HWND window, TickCause cause) {
    const ClockTime now = readLocalTime();
    // The plan updates the clock's own counters in place.
    TickCounters& counters = appState;
    // A file held since start-up is read again first, so that its alarms
    // are the ones this minute's scan sees; it leaves the minute's counters
    // alone.
    const bool minuteChange = isMinuteChange(now, counters, cause);
    if (minuteChange) catchUpHeldFiles(window);
    // Only an armed quick alarm, waiting snoozes, a repeating sound and a
    // minute change (its alarm starts the spacing of the alerts after it,
    // and its chime keeps to that of one before) need the millisecond counter.
    const bool counting =
        counters.quickRemainingMs != 0 || waitingSnoozes.count > 0 || soundRepeat.active || minuteChange;
    const uint32_t timeNow = counting ? winmmCalls.timeGetTime() : 0;
    const TickPlan plan = planTick(now, timeNow, liveSettings, liveAlarms, counters, cause, &waitingSnoozes,
                                   &soundRepeat, lookAtPresence);

    // Unanswered for its minutes: the sound stops, and its popup stays.
    if (plan.endRepeat) stop(appState.waveDevices, appState.midiDevices);
    if (plan.minuteChanged) onMinuteChange(window, plan, now, timeNow);
    if (plan.quickFired)
        soundAlert(window, liveSettings.ezaFile, liveSettings.ezaMsg, sizeof liveSettings.ezaMsg, timeNow);
    if (plan.snoozeFired)
        soundAlert(window, plan.snooze.sound, plan.snooze.message, sizeof plan.snooze.message, timeNow);
    // Outside a minute change the tip changes only with the quick alarm's line.
    if (!plan.minuteChanged) showTip(plan);
    // One wake-up a minute instead of sixty: nothing happens in between. A
    // refused re-arm keeps the timer that runs, so the clock never stops.
    if (appState.timerId != 0) {
        const UINT_PTR id = tickCalls.setTimer(window, ClockTimerId, plan.nextTickMs, nullptr);
        if (id != 0) appState.timerId = id;
    }
    // Last, once the tick's saves are made and the next tick is armed.
    tellOfDataFileMove(window);
}
