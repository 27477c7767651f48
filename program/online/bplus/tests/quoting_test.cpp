// quoting_test.cpp: the quote set's bit map and the DLE pairs of quoted control codes.
#include "sample_bytes.h"

#include "zephyn/bplus/quoting.h"

#include <gtest/gtest.h>

#include <string>

using namespace zephyn::bplus;
using bplus_test::kHostSet;

namespace {

// Turns single bytes into their wire form under a given quote set and back again. A quote set is
// eight bytes with one bit for each of the 64 control codes, 0x00 to 0x1F and 0x80 to 0x9F. A
// marked code travels as DLE and a printable letter, and other bytes go unchanged. The helper
// starts from an empty string, so its result is exactly what one byte adds to the wire.
std::string quoted(uint8_t byte, const QuoteSet& set)
{
    std::string out;
    appendQuoted(out, byte, set);
    return out;
}

} // namespace

TEST(QuoteSet, DefaultMarksExactlyEtxEnqDleXonXoffNak)
{
    const QuoteSet set = QuoteSet::standard();
    // Goes through all 256 bytes, so a bit set by mistake is caught as surely as a missing one.
    for (int code = 0; code < 256; ++code) {
        bool expected = code == 0x03 || code == 0x05 || code == 0x10 || code == 0x11 || code == 0x13 || code == 0x15;
        EXPECT_EQ(set.marks(static_cast<uint8_t>(code)), expected) << code;
    }
    EXPECT_TRUE(kHostSet.marks(0x1E));
    EXPECT_TRUE(kHostSet.marks(0x91));
    EXPECT_TRUE(kHostSet.marks(0x93));
    EXPECT_FALSE(kHostSet.marks(0x80));
}

TEST(QuoteSet, MarkAndJoinSetTheBitOfTheCode)
{
    QuoteSet set;
    set.mark(0x00);
    set.mark(0x07);
    set.mark(0x80);
    set.mark(0x41);  // never quoted: ignored
    // The first code of each group of eight has the top bit: 0x00 gives 80 and 0x07 gives 01,
    // together 81. 0x80 is the first code of the upper range and so opens the fifth byte.
    EXPECT_EQ(set.bytes(), (QuoteSet::Bytes{0x81, 0, 0, 0, 0x80, 0, 0, 0}));
    // Joining is a bitwise or: 81 with the standard 14 gives 95.
    EXPECT_EQ(set.joined(QuoteSet::standard()).bytes(), (QuoteSet::Bytes{0x95, 0, 0xD4, 0, 0x80, 0, 0, 0}));
}

TEST(Quoting, ControlCodesTravelAsDlePairs)
{
    struct Case {
        uint8_t byte;
        // A reference, so the sets must be named objects that outlive the table, as the three
        // locals below are.
        const QuoteSet& set;
        std::string wire;
    };
    const QuoteSet standard = QuoteSet::standard();
    const QuoteSet none;
    const QuoteSet all = QuoteSet::everything();
    const Case cases[] = {
        {0x03, standard, "\x10" "C"},
        {0x05, standard, "\x10" "E"},
        {0x10, standard, "\x10" "P"},
        {0x11, standard, "\x10" "Q"},
        {0x93, kHostSet, "\x10" "s"},
        {0x93, standard, "\x93"},
        {0x91, kHostSet, "\x10" "q"},
        {0x00, standard, std::string(1, '\0')},
        {0x00, all, "\x10" "@"},
        {0x80, all, "\x10" "`"},
        {0x9F, all, "\x10\x7F"},
        {0x1F, all, "\x10" "_"},
        {0xA0, all, "\xA0"},
        {0x41, all, "A"},
        // DLE and ETX are quoted even by an empty set: the framing depends on it.
        {0x10, none, "\x10" "P"},
        {0x03, none, "\x10" "C"},
        {0x05, none, "\x05"},
    };
    // Codes below 0x20 get 0x40 added, so ETX becomes 'C'. Codes from 0x80 to 0x9F become 0x60
    // plus their low five bits, so 0x93 becomes 's'.
    for (const auto& c : cases)
        EXPECT_EQ(quoted(c.byte, c.set), c.wire) << int(c.byte);
}

TEST(Quoting, UnquotingReversesEveryQuotedCode)
{
    for (int code = 0; code < 256; ++code) {
        std::string wire = quoted(static_cast<uint8_t>(code), QuoteSet::everything());
        // Two bytes mean the code was quoted and the second one carries it; a single byte has to
        // be the code itself.
        if (wire.size() == 2)
            EXPECT_EQ(unquote(static_cast<uint8_t>(wire[1])), code);
        else
            EXPECT_EQ(static_cast<uint8_t>(wire[0]), code);
    }
    // Below 0x60 the low five bits, otherwise the low five bits plus 0x80.
    EXPECT_EQ(unquote('C'), 0x03);
    // 's' is 0x73: the low five bits give 0x13, plus 0x80 makes 0x93.
    EXPECT_EQ(unquote('s'), 0x93);
    // '#' is 0x23, a letter the writer never uses for ETX; the rule for values below 0x60 still
    // reads it as 0x03.
    EXPECT_EQ(unquote('#'), 0x03);
}
