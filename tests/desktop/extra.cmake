# The launcher tests plant copies of a program that leaves a trace; it lands
# beside win32_tests.exe, which copies it where it is needed.
if(WIN32)
  add_executable(planted_program ${CMAKE_CURRENT_LIST_DIR}/planted_program.cpp)
  add_dependencies(win32_tests planted_program)
endif()
