// checks.h: the two check values of a packet (the one-byte checksum and the CRC-16) and the resume check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zephyn::bplus {

// The one-byte checksum, fed one byte at a time: the sum is rotated left by one bit
// (the bit pushed out comes back at the bottom), then the byte is added with end-around carry.
class Checksum {
public:
    void add(uint8_t byte);
    void add(const uint8_t* data, size_t n);
    uint8_t value() const { return sum_; }

private:
    uint8_t sum_ = 0;
};

// CRC-16 with polynomial 0x1021, most significant bit first, no reflection, no final XOR.
// The register starts at 0xFFFF, the value the line's CRC starts from.
class Crc16 {
public:
    static constexpr uint16_t kPreset = 0xFFFF;
    explicit Crc16(uint16_t start = kPreset) : crc_(start) {}
    void add(uint8_t byte);
    void add(const uint8_t* data, size_t n);
    uint16_t value() const { return crc_; }

private:
    uint16_t crc_;
};

// The CRC of a text computed the way a string CRC that starts from 0 would give it: callers
// put the two bytes 0x84 0xCF in front (their CRC from 0 is 0xFFFF) to get the line's CRC.
uint16_t crc16FromZero(std::string_view bytes);

// The prefix whose CRC from 0 is the preset 0xFFFF.
inline constexpr uint8_t kCrcPrefix[2] = {0x84, 0xCF};

} // namespace zephyn::bplus
