// A helper for the launcher tests: a program that leaves a trace. The tests
// plant copies of it under the names of system programs where a bare name
// would be looked for first; if a copy ever runs, "<its path>.ran" appears.
#include <windows.h>

int main() {
    wchar_t path[MAX_PATH + 8];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    lstrcatW(path, L".ran");
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 2;
    CloseHandle(f);
    return 0;
}
