// The fuzz input read byte by byte, as the choices of a course of
// operations; past its end every choice is 0.
#pragma once
#include <cstddef>
#include <cstdint>

struct InputReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};
