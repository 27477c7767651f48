// sample_bytes.h: what the B Plus tests build their wire bytes from: raw bytes, the host's quote set, test files.
#pragma once

#include "zephyn/bplus/quoting.h"

#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>

namespace bplus_test {

inline std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The host set the protocol notes report: the default plus 1E, 91 and 93.
inline const zephyn::bplus::QuoteSet kHostSet(zephyn::bplus::QuoteSet::Bytes{0x14, 0x00, 0xD4, 0x02, 0x00, 0x00, 0x50, 0x00});

// Deterministic binary with every byte value and runs of DLE, ETX and ENQ.
inline std::string testFile(size_t size, unsigned seed = 1)
{
    std::string data(size, '\0');
    std::mt19937 random(seed);
    for (auto& c : data)
        c = static_cast<char>(random());
    for (size_t i = 0; i < size && i < 256; ++i)
        data[i] = static_cast<char>(i);
    const char runs[] = {'\x10', '\x03', '\x05'};
    for (size_t r = 0; r < 3; ++r)
        for (size_t i = 300 + r * 40; i < size && i < 330 + r * 40; ++i)
            data[i] = runs[r];
    return data;
}

} // namespace bplus_test
