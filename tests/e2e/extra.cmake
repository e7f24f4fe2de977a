# End-to-end tests of the real Mirvane.exe: e2e_tests starts the exe as a
# process of its own from fresh folders, one instance at a time (the
# one-instance mutex is shared by the whole Wine prefix).
#   e2e_tests             on a 1024 x 768 display and in a prefix of its own,
#                         so that it runs beside win32_tests
#   e2e_tests_800x600     the edge corrections, on an 800 x 600 display of its
#                         own with a prefix of its own (a prefix takes its
#                         desktop size from the display of its first process)
#   e2e_tests_144dpi      the clock at 150 % display scaling, in a prefix of
#                         its own whose LogPixels is 144; win32_tests_144dpi
#                         runs the in-process Dpi144 suite and the sheets'
#                         fit in the same prefix
#   e2e_tests_monitors_right, e2e_tests_monitors_left
#                         the place at start on two monitors, and the chime
#                         quiet while a window fills the second one, the
#                         second at the right and at the left of the primary one: a
#                         2048 x 768 screen cut in two (run_on_screen
#                         --monitors), each in a prefix of its own
#   win32_tests_face_redraws
#                         the in-process test that redraws the face ten
#                         thousand times in each look, in a prefix of its own
#                         beside win32_tests, which leaves it out
#   e2e_package           the release zip made from the built exe, unpacked
#                         into a fresh folder and started from there
#   win32_tests_cp1252    the suites below at the system code pages of an
#   win32_tests_cp65001   English Windows and of Windows' UTF-8 option, each
#   e2e_tests_cp1252      in a prefix of its own (scripts/wine-run takes the
#   e2e_tests_cp65001     code page from MIRVANE_WINE_CODEPAGE): in-process
#                         and with the real exe, side by side
# The long entries carry a COST, so that CTest starts them first (it has no
# times of its own on a fresh tree) and they run side by side.
# The full-screen tests start full_screen_program.exe from beside themselves.
# The planted-DLL test copies the DLLs of planted_dlls/ (beside e2e_tests.exe)
# next to the exe under test.
if(WIN32)
  foreach(dll winmm comctl32 oleacc oleaut32)
    add_library(planted_${dll} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/e2e/planted_dll.cpp)
    set_target_properties(planted_${dll} PROPERTIES PREFIX "" OUTPUT_NAME ${dll}
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/planted_dlls)
  endforeach()
  file(GLOB e2e_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/e2e/*_test.cpp)
  add_executable(e2e_tests ${e2e_sources})
  # oleacc: the tests read names as a screen reader does.
  target_link_libraries(e2e_tests PRIVATE mirvane_win32 oleacc oleaut32 gtest_main)
  target_include_directories(e2e_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(e2e_tests Mirvane planted_winmm planted_comctl32 planted_oleacc planted_oleaut32)

  # The other program of the full-screen tests, beside e2e_tests.exe and
  # win32_tests.exe, which start it as a process of its own.
  add_executable(full_screen_program WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/full_screen_program.cpp)
  target_include_directories(full_screen_program PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_dependencies(e2e_tests full_screen_program)
  add_dependencies(win32_tests full_screen_program)

  set(e2e_exe "MIRVANE_EXE=Z:${CMAKE_BINARY_DIR}/Mirvane.exe")

  # On a display and in a prefix of its own, so that it runs beside win32_tests.
  add_test(NAME e2e_tests
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine_e2e
            $<TARGET_FILE:e2e_tests> --gtest_filter=-Screen800.*:Package.*:Dpi144.*:TwoMonitors*.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_tests.xml)
  set_tests_properties(e2e_tests PROPERTIES TIMEOUT 1500 COST 200 ENVIRONMENT "${e2e_exe}")

  add_test(NAME e2e_tests_800x600
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 800x600 ${CMAKE_BINARY_DIR}/wine800
            $<TARGET_FILE:e2e_tests> --gtest_filter=Screen800.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_tests_800x600.xml)
  set_tests_properties(e2e_tests_800x600 PROPERTIES TIMEOUT 600 ENVIRONMENT "${e2e_exe}")

  # One prefix for both, one run at a time: each ends the prefix's wineserver.
  set(dpi144_prefix ${CMAKE_BINARY_DIR}/wine144)
  add_test(NAME e2e_tests_144dpi
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${dpi144_prefix}
            $<TARGET_FILE:e2e_tests> --gtest_filter=Dpi144.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_tests_144dpi.xml)
  set_tests_properties(e2e_tests_144dpi PROPERTIES RESOURCE_LOCK wine_dpi144 TIMEOUT 600
    ENVIRONMENT "${e2e_exe};MIRVANE_WINE_LOGPIXELS=144")
  add_test(NAME win32_tests_144dpi
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${dpi144_prefix}
            $<TARGET_FILE:win32_tests> --gtest_filter=Dpi144.*:BothSheets/SheetFit.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/win32_tests_144dpi.xml)
  set_tests_properties(win32_tests_144dpi PROPERTIES RESOURCE_LOCK wine_dpi144 TIMEOUT 600
    ENVIRONMENT "MIRVANE_WINE_LOGPIXELS=144")

  # The face redrawn ten thousand times in each look, on a screen and in a
  # prefix of its own, so that it runs beside the other in-process tests.
  add_test(NAME win32_tests_face_redraws
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine_redraws
            $<TARGET_FILE:win32_tests> --gtest_filter=FaceTest.TenThousandRedrawsPerLookLeakNothing
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/win32_tests_face_redraws.xml)
  set_tests_properties(win32_tests_face_redraws PROPERTIES TIMEOUT 900 COST 200)

  foreach(side right left)
    add_test(NAME e2e_tests_monitors_${side}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen --monitors ${side} 2048x768
              ${CMAKE_BINARY_DIR}/wine_monitors_${side}
              $<TARGET_FILE:e2e_tests> --gtest_filter=TwoMonitors*.*
              --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_tests_monitors_${side}.xml)
    set_tests_properties(e2e_tests_monitors_${side} PROPERTIES TIMEOUT 600
      ENVIRONMENT "${e2e_exe};MIRVANE_MONITORS=${side}")
  endforeach()

  # What runs again at code pages 1252 and 65001: the program's texts must
  # mean there what they mean at 932. The suites of the first list run
  # in-process (win32_tests_cp<page>), those of the second with the real exe
  # (e2e_tests_cp<page>).
  set(codepage_win32_suites Rig.AnsiCodePage* Cp932Text.*
    # Paths: the store's files, the exe's folder, the system folder, the
    # Startup link, sounds under Japanese names, the messages naming a file.
    LockedFiles.* Replacement.* UnicodeFolder.* WinmmTable.* SystemLibrary.* DpiLookup.* Launchers.* Shortcut.*
    WavePlayback.* MidiSequence.* PathMessage.*
    # The dialogs and sheets: their labels, what they show and what is typed
    # into them, the refusals, and the dialogs' font.
    CommonDialogTest.* RealDialogTest.* QuickAlarmDialog.* AlarmSheet.* SettingsSheet.* BothSheets/SheetFit.*
    Faces/DialogFont.*)
  set(codepage_e2e_suites ClockInUnicodeFolder.* DialogsAnyCodePage.*)
  # The clock window and its tray record and tip, the menu, the clock's
  # notices, and the alarm popup.
  list(APPEND codepage_win32_suites ClockWindow.* TickHandlerTest.* MenuResource.* PopupTest.*
       Commands.SettingsChangeFollowsTheVisibilityRows Commands.NoticesShowTheirTextAsItIsAndCountAsAnOpenDialog)
  list(APPEND codepage_e2e_suites PopupText.*)
  # The popup's snooze menu.
  list(APPEND codepage_win32_suites SnoozeMenuTest.*)
  list(APPEND codepage_e2e_suites PopupSnooze.*)
  # The clock as its user meets it: the menu, its commands and the message
  # boxes they open, the quick alarm typed into and confirmed (Commands); both
  # sheets, their OK and Cancel, and the questions about held files (Dialogs);
  # the popup and the sounds of a minute (TickAlarm); an open dialog brought
  # to the front by a second start (SecondStart); the files at the first
  # start and at exit (Startup); the tray tip as the shell holds it (TrayTip).
  list(APPEND codepage_e2e_suites Commands.* Dialogs.* TickAlarm.* SecondStart.* Startup.* TrayTip.*)
  # A settings file saved in Unicode is read by its mark at any code page.
  list(APPEND codepage_win32_suites ProfileFunctions.AgreeOnFilesSavedInUnicode)
  list(APPEND codepage_e2e_suites UnicodeIni.*)
  # The sound page's keys through the real sheet.
  list(APPEND codepage_e2e_suites SoundPage.*)
  foreach(codepage 1252 65001)
    string(REPLACE ";" ":" filter "${codepage_win32_suites}")
    add_test(NAME win32_tests_cp${codepage}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine${codepage}
              $<TARGET_FILE:win32_tests> --gtest_filter=${filter}
              --gtest_output=xml:Z:${MIRVANE_RESULTS}/win32_tests_cp${codepage}.xml)
    set_tests_properties(win32_tests_cp${codepage} PROPERTIES TIMEOUT 600 COST 130
      ENVIRONMENT "MIRVANE_WINE_CODEPAGE=${codepage}")
    string(REPLACE ";" ":" filter "${codepage_e2e_suites}")
    add_test(NAME e2e_tests_cp${codepage}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine${codepage}_e2e
              $<TARGET_FILE:e2e_tests> --gtest_filter=${filter}
              --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_tests_cp${codepage}.xml)
    set_tests_properties(e2e_tests_cp${codepage} PROPERTIES TIMEOUT 900 COST 180
      ENVIRONMENT "${e2e_exe};MIRVANE_WINE_CODEPAGE=${codepage}")
  endforeach()

  add_test(NAME e2e_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_package ${CMAKE_BINARY_DIR} $<TARGET_FILE:e2e_tests>
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/e2e_package.xml)
  set_tests_properties(e2e_package PROPERTIES RESOURCE_LOCK wine_desktop TIMEOUT 300)
endif()
