// checks.cpp: the one-byte checksum and the table-driven CRC-16 (0x1021) of packets and resume checks.
#include "zephyn/bplus/checks.h"

#include <array>

namespace zephyn::bplus {

// Keeps two running checks over a byte stream: an 8-bit sum that is rotated before each addition,
// and a CRC-16 that works from the top bit down through a 256-entry table. Each carries its state
// from call to call, so bytes fed singly or in blocks give the same result, as long as their order
// is kept. The table is built on first use and shared from then on.
void Checksum::add(uint8_t byte)
{
    unsigned sum = static_cast<unsigned>(sum_) << 1;
    // The bit shifted out comes back at the bottom, a rotation to the left: 0x81 becomes 0x102,
    // then 0x03.
    if (sum > 255)
        sum = (sum & 0xFF) + 1;
    sum += byte;
    // One fold is enough: the largest sum, 255 + 255 = 510, folds to 255.
    if (sum > 255)
        sum = (sum & 0xFF) + 1;
    sum_ = static_cast<uint8_t>(sum);
}

void Checksum::add(const uint8_t* data, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        add(data[i]);
}

namespace {

std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        table[i] = crc;
    }
    return table;
}

const std::array<uint16_t, 256>& crcTable()
{
    static const std::array<uint16_t, 256> table = makeCrcTable();
    return table;
}

} // namespace

void Crc16::add(uint8_t byte)
{
    crc_ = static_cast<uint16_t>((crc_ << 8) ^ crcTable()[((crc_ >> 8) ^ byte) & 0xFF]);
}

void Crc16::add(const uint8_t* data, size_t n)
{
    const auto& table = crcTable();
    uint16_t crc = crc_;
    for (size_t i = 0; i < n; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xFF]);
    crc_ = crc;
}

uint16_t crc16FromZero(std::string_view bytes)
{
    Crc16 crc(0);
    crc.add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return crc.value();
}

} // namespace zephyn::bplus
