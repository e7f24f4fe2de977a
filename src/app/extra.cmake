# Mirvane.exe: the entry file and every resource script of res/ (each compiled
# on its own and linked in) on top of the Win32 layer. It lands at the top of
# the Windows tree, stripped, GUI subsystem, with no DLL beyond the system's.
if(WIN32)
  # Sources name their resource numbers as "res/resource.h".
  target_include_directories(mirvane_win32 PUBLIC ${CMAKE_SOURCE_DIR})

  mirvane_resource_scripts(mirvane_resource_scripts)
  add_executable(Mirvane WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/app/main_win32.cpp ${mirvane_resource_scripts})
  target_link_libraries(Mirvane PRIVATE mirvane_win32)
  target_link_options(Mirvane PRIVATE -mwindows -s)
  target_compile_options(Mirvane PRIVATE ${MIRVANE_NO_UNWIND})
  set_target_properties(Mirvane PROPERTIES
    OUTPUT_NAME Mirvane
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
