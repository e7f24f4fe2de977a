// A helper for the Windows tests: another program that holds a file open
// without sharing until it is told to let go (or its time is up). Its
// arguments are read in UTF-16, so that the file may lie in a folder whose
// name code page 932 cannot hold.
//   store_lock_holder <path> <ready event> <release event> [milliseconds]
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 4) return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[3]);
    if (!ready || !release) return 4;
    SetEvent(ready);
    DWORD hold = argc > 4 ? static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10)) : 60000;
    WaitForSingleObject(release, hold);
    CloseHandle(file);
    LocalFree(argv);
    return 0;
}
