# The sheets' fit once more, in a Wine prefix of its own that does not map
# "MS UI Gothic": there the sheets' frame font falls back to a narrower one
# than the pages' font, which is where a page laid out in the frame's units
# would be cut off.
if(WIN32)
  add_test(NAME win32_sheets_narrow_frame_font
    COMMAND ${CMAKE_COMMAND} -E env MIRVANE_WINE_UI_GOTHIC=0
            ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine_narrow_font
            $<TARGET_FILE:win32_tests> --gtest_filter=BothSheets/SheetFit.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/win32_sheets_narrow_frame_font.xml)
  set_tests_properties(win32_sheets_narrow_frame_font PROPERTIES TIMEOUT 600)

  # Every dialog once more in a prefix without the templates' own font, as on
  # a Windows without the Japanese fonts: the dialogs take a Japanese user
  # interface face, the sheets' frames with them, and no label is cut off.
  add_test(NAME win32_dialogs_without_template_font
    COMMAND ${CMAKE_COMMAND} -E env MIRVANE_WINE_TEMPLATE_FONT=0
            ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_on_screen 1024x768 ${CMAKE_BINARY_DIR}/wine_template_font
            $<TARGET_FILE:win32_tests> --gtest_filter=Faces/DialogFont.*:BothSheets/SheetFit.*
            --gtest_output=xml:Z:${MIRVANE_RESULTS}/win32_dialogs_without_template_font.xml)
  set_tests_properties(win32_dialogs_without_template_font PROPERTIES TIMEOUT 600)
endif()
