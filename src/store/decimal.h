// Decimal number text as the settings file holds it: atoi-style reading and
// itoa-style writing.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads like msvcrt's atoi: leading white space, one optional sign, then the
// decimal digits up to the first other byte; no digits give 0. Where the
// number does not fit in 32 bits it wraps modulo 2^32, as msvcrt's atoi does
// (it has no overflow check), so the low 16 or 8 bits the narrow fields keep
// are those of the written number.
int32_t parseDecimal(const char* text);

// Decimal text of a number, at most 11 bytes plus the terminator.
void formatSigned(int32_t value, char* out, size_t outSize);
void formatUnsigned(uint32_t value, char* out, size_t outSize);
