# The platform-free store calls the raw file operations of its platform. On
# Windows these live in the Win32 library (file_io_win32.cpp), which itself
# links the core: the two static libraries lean on each other at link time.
if(WIN32)
  target_link_libraries(mirvane_core INTERFACE mirvane_win32)
endif()
