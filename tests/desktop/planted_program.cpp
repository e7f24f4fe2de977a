// A helper for the launcher tests: a program that leaves a trace. The tests
// plant copies of it under the names of system programs where a bare name
// would be looked for first; if a copy ever runs, "<its path>.ran" appears.
#include <windows.h>

int main() {
    char path[MAX_PATH + 8];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return 1;
    lstrcatA(path, ".ran");
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 2;
    CloseHandle(f);
    return 0;
}
