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
#define IDD_SETTINGS_ABOUT 107
#define IDD_SETTINGS_GENERAL 108
#define IDD_ALARM_PAGE 109
#define IDD_SETTINGS_SOUND 110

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
// The alarm popup's snooze menu, made at run time: again in 5, 10 or 30 minutes.
#define IDC_SNOOZE_5 40101
#define IDC_SNOOZE_10 40102
#define IDC_SNOOZE_30 40103

// Quick alarm (dialog 105).
#define IDC_QUICK_MINUTES 1090
#define IDC_QUICK_MINUTES_SPIN 1033
#define IDC_QUICK_SECONDS 1091
#define IDC_QUICK_SECONDS_SPIN 1034
#define IDC_QUICK_STOP 1036
#define IDC_QUICK_FILE 1035
#define IDC_QUICK_BROWSE 1006
#define IDC_QUICK_MESSAGE 1020

// Labels and group boxes that no code reaches.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Settings sheet, page "設定" (dialog 106): the face.
#define IDC_DISPLAY_OPAQUE 1015
#define IDC_DISPLAY_HALF 1016
#define IDC_DISPLAY_CLEAR 1017
#define IDC_DISPLAY_GDIP 1037
#define IDC_DISPLAY_ALPHA_LABEL 1039
#define IDC_DISPLAY_ALPHA 1038
#define IDC_DISPLAY_SMALL 1012
#define IDC_DISPLAY_MEDIUM 1013
#define IDC_DISPLAY_LARGE 1014
#define IDC_DISPLAY_12_HOUR 1007
#define IDC_DISPLAY_24_HOUR 1008
#define IDC_DISPLAY_TEXT_COLOR 1011
#define IDC_DISPLAY_BACK_COLOR 1010
#define IDC_DISPLAY_POPUP_COLOR 1018

// Settings sheet, page "設定 2" (dialog 108): the chime and the window.
#define IDC_GENERAL_NO_CHIME 1004
#define IDC_GENERAL_CHIME_60 1000
#define IDC_GENERAL_CHIME_30 1001
#define IDC_GENERAL_CHIME_15 1002
#define IDC_GENERAL_CHIME_10 1003
#define IDC_GENERAL_CHIME_5 1007
#define IDC_GENERAL_CHIME_FILE 1005
#define IDC_GENERAL_BROWSE 1006
#define IDC_GENERAL_TOP 1009
#define IDC_GENERAL_TRAY 1029
#define IDC_GENERAL_SHOW 1031
#define IDC_GENERAL_STARTUP 1030

// Settings sheet, page "鳴らし方" (dialog 110): how alerts sound. Each
// number box is followed by its up-down.
#define IDC_SOUND_REPEAT 1120
#define IDC_SOUND_REPEAT_MINUTES 1121
#define IDC_SOUND_REPEAT_SPIN 1122
#define IDC_SOUND_QUIET 1123
#define IDC_SOUND_QUIET_FROM 1124
#define IDC_SOUND_QUIET_FROM_SPIN 1125
#define IDC_SOUND_QUIET_TO 1126
#define IDC_SOUND_QUIET_TO_SPIN 1127
#define IDC_SOUND_QUIET_FULL 1128

// The tray icon and its callback message.
#define TRAY_ICON_ID 1
#define WM_TRAY_CALLBACK 0x8001

// The sequencer opened off the clock's thread: wParam the open's number,
// lParam the device (0: it did not open).
#define WM_SEQUENCER_OPENED 0x8011

// Alarm sheet pages (dialog 109): one group of controls per slot, top to
// bottom, each slot's numbers in the order check box, weekday list, hour edit
// and spinner, minute edit and spinner, alarm-file button, message edit.
#define IDC_ALARM_SET_0 1021
#define IDC_ALARM_WEEKDAY_0 1018
#define IDC_ALARM_HOUR_0 1088
#define IDC_ALARM_HOUR_SPIN_0 1089
#define IDC_ALARM_MINUTE_0 1090
#define IDC_ALARM_MINUTE_SPIN_0 1091
#define IDC_ALARM_FILE_0 1027
#define IDC_ALARM_MESSAGE_0 1020
#define IDC_ALARM_SET_1 1022
#define IDC_ALARM_WEEKDAY_1 1019
#define IDC_ALARM_HOUR_1 1092
#define IDC_ALARM_HOUR_SPIN_1 1093
#define IDC_ALARM_MINUTE_1 1094
#define IDC_ALARM_MINUTE_SPIN_1 1095
#define IDC_ALARM_FILE_1 1007
#define IDC_ALARM_MESSAGE_1 1023
#define IDC_ALARM_SET_2 1024
#define IDC_ALARM_WEEKDAY_2 1025
#define IDC_ALARM_HOUR_2 1096
#define IDC_ALARM_HOUR_SPIN_2 1097
#define IDC_ALARM_MINUTE_2 1098
#define IDC_ALARM_MINUTE_SPIN_2 1099
#define IDC_ALARM_FILE_2 1008
#define IDC_ALARM_MESSAGE_2 1026

// Alarm file dialog (dialog 103); OK and ｷｬﾝｾﾙ are IDOK and IDCANCEL.
#define IDC_ALARM_FILE_PATH 1104
#define IDC_ALARM_FILE_BROWSE 1006
