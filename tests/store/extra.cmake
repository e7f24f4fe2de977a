# The Windows tests of locked files need a second program that holds a file
# open without sharing; it lands beside win32_tests.exe, which starts it.
if(WIN32)
  add_executable(store_lock_holder ${CMAKE_CURRENT_LIST_DIR}/lock_holder.cpp)
  add_dependencies(win32_tests store_lock_holder)
endif()
