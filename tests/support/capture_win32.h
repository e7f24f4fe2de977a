// Test helpers for the sound capture: the Wine runner points ALSA's default
// device at a file, named in MIRVANE_CAPTURE, that grows while a sound plays.
// Paths cross to the platform in UTF-16; a path given as a std::string is a
// code page 932 text, as the program's are.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/wide_text_win32.h"

namespace testsupport {

// Size of the capture file, -1 when the runner did not set one up.
inline long long captureSize() {
    const std::wstring path = environmentValue(L"MIRVANE_CAPTURE");
    if (path.empty()) return -1;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Empties the capture file, so that any size seen afterwards is new sound.
inline bool resetCapture() {
    const std::wstring path = environmentValue(L"MIRVANE_CAPTURE");
    if (path.empty()) return false;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
    return true;
}

// Writes an 8 kHz, 8-bit mono square wave of `milliseconds` to `path`.
inline bool writeTestWave(const wchar_t* path, DWORD milliseconds) {
    const DWORD samples = 8 * milliseconds;
    BYTE header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                       16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0,
                       1, 0, 8, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    DWORD riff = 36 + samples;
    memcpy(header + 4, &riff, 4);
    memcpy(header + 40, &samples, 4);
    HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written;
    WriteFile(f, header, sizeof header, &written, nullptr);
    BYTE* data = static_cast<BYTE*>(malloc(samples));
    for (DWORD i = 0; i < samples; ++i) data[i] = (i / 10) % 2 ? 0xC0 : 0x40;
    WriteFile(f, data, samples, &written, nullptr);
    free(data);
    CloseHandle(f);
    return written == samples;
}
inline bool writeTestWave(const char* path, DWORD milliseconds) {
    return writeTestWave(toWide(path).c_str(), milliseconds);
}

}  // namespace testsupport
