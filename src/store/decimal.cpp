// atoi- and itoa-style decimal text with defined results for every input.
#include "store/decimal.h"

#include <cinttypes>
#include <cstdio>

int32_t parseDecimal(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint32_t value = 0;  // unsigned, so that long numbers wrap instead of overflowing
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + (*p - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

void formatSigned(int32_t value, char* out, size_t outSize) {
    std::snprintf(out, outSize, "%" PRId32, value);
}

void formatUnsigned(uint32_t value, char* out, size_t outSize) {
    std::snprintf(out, outSize, "%" PRIu32, value);
}
