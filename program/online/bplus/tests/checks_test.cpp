// checks_test.cpp: the checksum and CRC-16 against values worked out by hand from the published rules.
#include "zephyn/bplus/checks.h"

#include <gtest/gtest.h>

#include <string>

using namespace zephyn::bplus;

namespace {

uint8_t checksumOf(const std::string& bytes)
{
    Checksum sum;
    sum.add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return sum.value();
}

uint16_t crcOf(const std::string& bytes, uint16_t start = Crc16::kPreset)
{
    Crc16 crc(start);
    crc.add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return crc.value();
}

const std::string kTransferPacket = std::string("7TDAS.C") + '\x03';  // packet 7, "TDA", name S.C, ETX

} // namespace

TEST(Checksum, RotatesAndCarriesAsTheWorkedExamplesShow)
{
    // 0x41 doubled is 0x82, plus 0x42 gives 0xC4.
    EXPECT_EQ(checksumOf("AB"), 0xC4);
    EXPECT_EQ(checksumOf(kTransferPacket), 0x2A);
    EXPECT_EQ(checksumOf(""), 0x00);
    // 0xFF doubled is 0x1FE: keep 0xFE and add the carry, 0xFF; plus 0x01 overflows to 0x100,
    // which wraps to 0x00 plus the carry.
    EXPECT_EQ(checksumOf("\xFF\x01"), 0x01);
    // Byte by byte and all at once agree.
    Checksum sum;
    for (char c : kTransferPacket)
        sum.add(static_cast<uint8_t>(c));
    EXPECT_EQ(sum.value(), 0x2A);
}

TEST(Crc16, StartsFromFfffAndMatchesThePublishedCheckValues)
{
    EXPECT_EQ(crcOf("123456789"), 0x29B1);
    EXPECT_EQ(crcOf(kTransferPacket), 0x57FF);
    EXPECT_EQ(crcOf(kTransferPacket, 0), 0x66C1);  // what a preset of 0 would give instead
    EXPECT_EQ(crcOf(std::string("5TC") + '\x03'), 0xFE9E);
    // Running the CRC over the packet and its two check bytes leaves 0.
    EXPECT_EQ(crcOf(kTransferPacket + "\x57\xFF"), 0x0000);
}

TEST(Crc16, ThePrefixFromZeroGivesTheCrcFromFfff)
{
    const std::string prefix(reinterpret_cast<const char*>(kCrcPrefix), 2);
    EXPECT_EQ(crc16FromZero(prefix), 0xFFFF);
    EXPECT_EQ(crc16FromZero(prefix + "123456789"), 0x29B1);
    EXPECT_EQ(crc16FromZero(prefix + kTransferPacket), crcOf(kTransferPacket));
}
