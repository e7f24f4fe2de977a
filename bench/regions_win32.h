// The benchmarks' measure of a region: how many rectangles it is made of.
#pragma once
#include <windows.h>

#include <cstdlib>

inline int regionRectangles(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (!size) return 0;
    char* buffer = static_cast<char*>(malloc(size));
    int count = 0;
    if (buffer && GetRegionData(region, size, reinterpret_cast<RGNDATA*>(buffer)))
        count = static_cast<int>(reinterpret_cast<RGNDATA*>(buffer)->rdh.nCount);
    free(buffer);
    return count;
}
