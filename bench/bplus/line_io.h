// line_io.h: the benchmark ends' line: a descriptor pair read with a short wait and written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

struct Line {
    int in = 0;
    int out = 1;
    bool closed = false;

    // Opens a device instead of standard input and output (raw mode).
    bool open(const std::string& path);
    // Waits up to `ms` for bytes; returns how many were read into buffer (0 on none).
    size_t read(uint8_t* buffer, size_t size, int ms);
    void write(const uint8_t* data, size_t n);
};

} // namespace bench
