// quoting.cpp: the quote set's bit map and the DLE quoting of control codes.
#include "zephyn/bplus/quoting.h"

namespace zephyn::bplus {

namespace {

// The byte of the map and the bit within it that stand for a code, or -1 for codes never quoted.
int mapIndex(uint8_t code)
{
    if (code < 0x20)
        return code / 8;
    if (code >= 0x80 && code < 0xA0)
        return 4 + (code - 0x80) / 8;
    return -1;
}

uint8_t mapBit(uint8_t code) { return static_cast<uint8_t>(0x80 >> (code % 8)); }

} // namespace

QuoteSet QuoteSet::standard() { return QuoteSet(Bytes{20, 0, 212, 0, 0, 0, 0, 0}); }

QuoteSet QuoteSet::everything() { return QuoteSet(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); }

bool QuoteSet::marks(uint8_t code) const
{
    int index = mapIndex(code);
    return index >= 0 && (bytes_[index] & mapBit(code)) != 0;
}

void QuoteSet::mark(uint8_t code)
{
    int index = mapIndex(code);
    if (index >= 0)
        bytes_[index] |= mapBit(code);
}

QuoteSet QuoteSet::joined(const QuoteSet& other) const
{
    Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = bytes_[i] | other.bytes_[i];
    return QuoteSet(bytes);
}

bool mustQuote(uint8_t byte, const QuoteSet& set)
{
    return byte == DLE || byte == ETX || set.marks(byte);
}

void appendQuoted(std::string& out, uint8_t byte, const QuoteSet& set)
{
    if (!mustQuote(byte, set)) {
        out.push_back(static_cast<char>(byte));
        return;
    }
    out.push_back(static_cast<char>(DLE));
    out.push_back(static_cast<char>(byte < 0x20 ? byte + 0x40 : (byte & 0x1F) + 0x60));
}

} // namespace zephyn::bplus
