// quoting.h: the quote set (which control codes travel as DLE pairs) and the quoting of packet bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zephyn::bplus {

inline constexpr uint8_t ETX = 0x03;
inline constexpr uint8_t ENQ = 0x05;
inline constexpr uint8_t DLE = 0x10;
inline constexpr uint8_t NAK = 0x15;
inline constexpr uint8_t ESC = 0x1B;

// Eight bit-mapped bytes: bytes 1-4 cover codes 0-31, bytes 5-8 codes 128-159; in each byte
// the most significant bit stands for the lowest code of its group of eight.
class QuoteSet {
public:
    using Bytes = std::array<uint8_t, 8>;

    QuoteSet() = default;
    explicit QuoteSet(const Bytes& bytes) : bytes_(bytes) {}

    static QuoteSet standard();    // 20 0 212 0 0 0 0 0: ETX ENQ DLE XON XOFF NAK
    static QuoteSet everything();  // all of 0-31 and 128-159 (used for the parameter packet)

    bool marks(uint8_t code) const;
    void mark(uint8_t code);
    QuoteSet joined(const QuoteSet& other) const;
    const Bytes& bytes() const { return bytes_; }
    bool operator==(const QuoteSet&) const = default;

private:
    Bytes bytes_{};
};

// Whether a byte goes out as a DLE pair. DLE and ETX always do, whatever the set says: a raw
// ETX would end the packet and a raw DLE would start a quote.
bool mustQuote(uint8_t byte, const QuoteSet& set);

// Appends the byte as it travels: itself, or DLE followed by code + 64 (0-31) or the low five
// bits + 96 (128-159).
void appendQuoted(std::string& out, uint8_t byte, const QuoteSet& set);

// The byte that a DLE pair stands for, given the character after DLE.
inline uint8_t unquote(uint8_t after)
{
    return after < 0x60 ? static_cast<uint8_t>(after & 0x1F) : static_cast<uint8_t>((after & 0x1F) + 0x80);
}

} // namespace zephyn::bplus
