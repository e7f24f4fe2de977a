// A helper for the Windows tests: another program that holds a file open
// without sharing until it is told to let go (or its time is up).
//   store_lock_holder <path> <ready event> <release event> [milliseconds]
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, argv[3]);
    if (!ready || !release) return 4;
    SetEvent(ready);
    DWORD hold = argc > 4 ? static_cast<DWORD>(std::atoi(argv[4])) : 60000;
    WaitForSingleObject(release, hold);
    CloseHandle(file);
    return 0;
}
