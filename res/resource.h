// Every resource and control number of the program, with its fixed value.
// Shared by the resource script and the code.
#pragma once

#define IDI_MIRVANE 101
#define IDM_MIRVANE 102

// Dialog templates.
#define IDD_ALARM_FILE 103
#define IDD_ALARM_POPUP 104
#define IDD_QUICK_ALARM 105
#define IDD_SETTINGS_DISPLAY 106
#define IDD_SETTINGS_SIGNAL 107
#define IDD_SETTINGS_WINDOW 108
#define IDD_ALARM_PAGE 109

// Menu commands, in the order of the context menu.
#define IDC_CMD_QUICK_ALARM 40037
#define IDC_CMD_NOTEPAD 40036
#define IDC_CMD_SSV_START 40028
#define IDC_CMD_TEMP_HIDE 40034
#define IDC_CMD_SSV_SUPPRESS 40033
#define IDC_CMD_ALARM_SETTINGS 40030
#define IDC_CMD_SETTINGS 40029
#define IDC_CMD_DATE_TIME 40035
#define IDC_CMD_RESET_ALARMS 40032
#define IDC_CMD_RESET_SETTINGS 40005
#define IDC_CMD_EXIT 40001

// Alarm popup (dialog 104). The OK button is IDOK.
#define IDC_POPUP_DATE 1020
#define IDC_POPUP_MESSAGE 1023

// Quick alarm (dialog 105).
#define IDC_QUICK_MINUTES 1090
#define IDC_QUICK_MINUTES_SPIN 1033
#define IDC_QUICK_SECONDS 1091
#define IDC_QUICK_SECONDS_SPIN 1034
#define IDC_QUICK_STOP 1036
#define IDC_QUICK_FILE 1035
#define IDC_QUICK_BROWSE 1006
#define IDC_QUICK_MESSAGE 1020

// The tray icon and its callback message.
#define TRAY_ICON_ID 1
#define WM_TRAY_CALLBACK 0x8001
