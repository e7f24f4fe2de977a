// The recovery files a clock leaves in the local application data for the
// two files of a test's folder: removed, so that no later clock of the same
// folder takes them up.
#pragma once
#include <windows.h>

#include <string>

#include "app/recovery_win32.h"
#include "common/text_win32.h"

namespace testsupport {

// `folder` in code page 932, ending in a backslash.
inline void removeRecoveryFiles(const char* folder) {
    for (const char* name : {"mirvane.ini", "alarm.dat"}) {
        const std::string path = std::string(folder) + name;
        wchar_t wide[MAX_PATH], where[MAX_PATH];
        if (cp932ToWide(path.c_str(), path.size() + 1, wide, MAX_PATH) && recoveryFileFor(wide, where, MAX_PATH))
            DeleteFileW(where);
    }
}

}  // namespace testsupport
