// parameters_test.cpp: reading the host's "+" body, the program's answer and the agreed values.
#include "sample_bytes.h"

#include "zephyn/bplus/parameters.h"

#include <gtest/gtest.h>

#include <string>

using namespace zephyn::bplus;
using bplus_test::bytes;

namespace {

// Works on the 17-byte parameter body without any transfer: bytes are parsed into a struct, an
// answer is made from the host's struct, and both are combined into the agreed values. This body
// offers a window of 1 each way, 8 blocks, the CRC, download resume at level 2 and file
// information. The tests take it as a starting point and change single fields. In the agreement
// the order of arguments matters, since ours comes first and the host's second.
const std::string kHostBody = bytes({1, 1, 8, 1, 1, 0, 0x14, 0, 0xD4, 2, 0, 0, 0x50, 0, 2, 0, 1});

} // namespace

TEST(Parameters, ReadsEachFieldByPosition)
{
    Parameters p = parseParameters(kHostBody);
    EXPECT_EQ(p.windowSend, 1);
    EXPECT_EQ(p.windowReceive, 1);
    EXPECT_EQ(p.blockSize, 8);
    EXPECT_EQ(p.checkMethod, 1);
    EXPECT_EQ(p.quoteLevel, 1);
    EXPECT_EQ(p.quotes.bytes(), (QuoteSet::Bytes{0x14, 0, 0xD4, 2, 0, 0, 0x50, 0}));
    EXPECT_EQ(p.downloadResume, 2);
    EXPECT_EQ(p.uploadResume, 0);
    EXPECT_EQ(p.fileInfo, 1);
    // Encoding gives back the whole body, including the sixth byte, which none of the checks above
    // look at.
    EXPECT_EQ(encodeParameters(p), kHostBody);
}

TEST(Parameters, AShortBodyLeavesTheRestZeroAndTakesItsQuoteLevel)
{
    // The body ends after the quote level, so the quote set has to come from the level: 2 marks
    // 0x91, 0x93 and ETX here.
    Parameters p = parseParameters(bytes({0, 0, 0, 0, 2}));
    EXPECT_EQ(p.blockSize, 4);  // 0 means 4
    EXPECT_EQ(p.checkMethod, 0);
    EXPECT_TRUE(p.quotes.marks(0x91));
    EXPECT_TRUE(p.quotes.marks(0x93));
    EXPECT_TRUE(p.quotes.marks(0x03));
    EXPECT_EQ(p.fileInfo, 0);
    EXPECT_TRUE(parseParameters(bytes({0, 0, 0, 0, 0})).quotes.marks(0x00));
    EXPECT_TRUE(parseParameters(bytes({0, 0, 0, 0, 3})).quotes.marks(0x9F));
    // Even an empty body is usable: the block size falls back to 4 just as a sent 0 does.
    EXPECT_EQ(parseParameters("").blockSize, 4);
}

TEST(Parameters, TheAnswerEchoesTheHostButComputesOnlyChecksumOrCrc)
{
    struct Case {
        int hostMethod;
        int answered;
        CheckMethod agreed;
    };
    // Methods 2 and 3 are answered with 1, so both sides settle on the CRC; repeating the host's
    // number would promise a check that is not computed.
    const Case cases[] = {{0, 0, CheckMethod::Checksum}, {1, 1, CheckMethod::Crc}, {2, 1, CheckMethod::Crc},
                          {3, 1, CheckMethod::Crc}};
    for (const auto& c : cases) {
        Parameters host = parseParameters(kHostBody);
        host.checkMethod = static_cast<uint8_t>(c.hostMethod);
        Parameters mine = answerFor(host, false);
        EXPECT_EQ(mine.checkMethod, c.answered) << c.hostMethod;
        EXPECT_EQ(agree(mine, host).method, c.agreed) << c.hostMethod;
    }
}

TEST(Parameters, AgreementTakesTheSmallerValuesAndCrossesTheWindows)
{
    Parameters host = parseParameters(kHostBody);
    Agreement off = agree(answerFor(host, false), host);
    // Our send window meets the host's receive window, so min(0, 1) is 0 although the host offers
    // 1 both ways.
    EXPECT_EQ(off.sendWindow, 0);     // ours 0
    EXPECT_EQ(off.receiveWindow, 1);  // min(our 1, host's send 1)
    // Block size counts units of 128 bytes: 8 times 128 is 1024.
    EXPECT_EQ(off.blockBytes, 1024u);
    EXPECT_EQ(off.downloadResume, 0);
    EXPECT_TRUE(off.fileInfo);
    EXPECT_EQ(off.quotes, host.quotes);
    Agreement on = agree(answerFor(host, true), host);
    EXPECT_EQ(on.downloadResume, 2);
    // Our answer allows upload resume, but the host's body has 0 there, and the smaller value
    // wins.
    EXPECT_EQ(on.uploadResume, 0);
    // File information needs both sides: our answer still offers it, but the host's 0 turns it
    // off.
    host.fileInfo = 0;
    EXPECT_FALSE(agree(answerFor(host, true), host).fileInfo);
}
