// The benchmarks' CPU readings: this process's own, and a Linux process's
// (the X server, a wineserver) by its pid through Wine's view of /proc.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// utime + stime in clock ticks (1/100 s) of a Linux process, or -1. Wine's
// wineserver opens files for its clients, so /proc/self would be it, and this
// process reads its own times from the platform instead.
inline long long linuxCpuTicks(int pid) {
    if (pid <= 0) return -1;
    char path[64];
    snprintf(path, sizeof path, "Z:\\proc\\%d\\stat", pid);
    FILE* f = fopen(path, "rb");
    if (!f) return -1;
    char text[1024] = "";
    size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = '\0';
    const char* p = strrchr(text, ')');
    if (!p) return -1;
    // Fields after the name: state is field 3; utime and stime are 14 and 15.
    long long utime = 0, stime = 0;
    int field = 2;
    for (const char* q = p + 1; *q && field < 15;) {
        while (*q == ' ') ++q;
        ++field;
        if (field == 14) utime = atoll(q);
        if (field == 15) stime = atoll(q);
        while (*q && *q != ' ') ++q;
    }
    return utime + stime;
}

// The CPU of all of a Linux process's threads so far in microseconds, or -1: from the
// scheduler's own count in nanoseconds where it keeps one, else from the clock ticks.
inline long long linuxCpuMicroseconds(int pid) {
    if (pid <= 0) return -1;
    char pattern[64];
    snprintf(pattern, sizeof pattern, "Z:\\proc\\%d\\task\\*", pid);
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA(pattern, &entry);
    long long nanoseconds = 0;
    bool counted = false;
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (entry.cFileName[0] < '0' || entry.cFileName[0] > '9') continue;
            char path[MAX_PATH];
            snprintf(path, sizeof path, "Z:\\proc\\%d\\task\\%s\\schedstat", pid, entry.cFileName);
            FILE* f = fopen(path, "rb");
            if (!f) continue;
            long long run = 0;
            if (fscanf(f, "%lld", &run) == 1) {
                nanoseconds += run;
                counted = true;
            }
            fclose(f);
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    if (counted) return nanoseconds / 1000;
    const long long ticks = linuxCpuTicks(pid);
    return ticks < 0 ? -1 : ticks * 10000;
}

// This process's CPU so far in microseconds, all its threads.
inline long long ownCpuMicroseconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
    const unsigned long long k = (static_cast<unsigned long long>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime;
    const unsigned long long u = (static_cast<unsigned long long>(user.dwHighDateTime) << 32) | user.dwLowDateTime;
    return static_cast<long long>((k + u) / 10);  // 100 ns units to microseconds
}

// This process's Linux pid, where the script that started it put it into MIRVANE_OWN_PID
// (a shell that sets it to its own pid and then execs Wine: the pid stays); else 0.
inline int ownLinuxPid() {
    const char* pid = getenv("MIRVANE_OWN_PID");
    return pid ? atoi(pid) : 0;
}

// CPU so far, in microseconds: this process (through its Linux pid where known, to the
// microsecond, else through the platform, to the clock tick), the X server, the wineserver
// (-1 for a pid not given).
struct CpuReading {
    long long own, xserver, wineserver;
};
inline CpuReading readCpu(int xserverPid, int wineserverPid) {
    static const int self = ownLinuxPid();
    const long long own = self ? linuxCpuMicroseconds(self) : -1;
    return CpuReading{own >= 0 ? own : ownCpuMicroseconds(), linuxCpuMicroseconds(xserverPid),
                      linuxCpuMicroseconds(wineserverPid)};
}
