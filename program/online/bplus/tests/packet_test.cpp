// packet_test.cpp: packet framing on the wire, and the reader's packets and control sequences.
#include "sample_bytes.h"

#include "zephyn/bplus/packet.h"
#include "zephyn/bplus/parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zephyn::bplus;
using bplus_test::bytes;
using bplus_test::kHostSet;

namespace {

// Writes down what the reader reports, one line per event.
struct Recorder : ReaderListener {
    // One line per callback in the order they came, so a single comparison checks both which
    // events arrived and their order.
    std::vector<std::string> events;
    // Whole packets, kept because the event lines give just the size of the data and not the
    // bytes.
    std::vector<ReceivedPacket> packets;
    void onPacket(const ReceivedPacket& p) override
    {
        packets.push_back(p);
        // The line reads verdict, sequence digit, type and data length, so a good packet 5 of type
        // T with one byte is "packet 5 T 1".
        events.push_back(std::string(p.good ? "packet " : "bad ") + std::to_string(p.sequence) + " "
                         + char(p.type) + " " + std::to_string(p.data.size()));
    }
    void onAck(int digit) override { events.push_back("ack " + std::to_string(digit)); }
    void onNak() override { events.push_back("nak"); }
    void onEnquiry() override { events.push_back("enq"); }
    void onWait() override { events.push_back("wait"); }
    void onFallback() override { events.push_back("fallback"); }
};

// Goes by the string's length, so NUL bytes in the wire data are passed on too.
void feed(PacketReader& reader, const std::string& wire)
{
    reader.feed(reinterpret_cast<const uint8_t*>(wire.data()), wire.size());
}

} // namespace

// The frame is DLE 'B', the digit, the type, the quoted data, ETX and the check value. The check
// runs over the digit, type, data and closing ETX. For the last case: 31 doubled is 62, plus 4E is
// B0; doubled with its carry it is 61, plus 03 is 64; doubled it is C8, plus 03 is CB.
TEST(PacketWriter, FramesQuotesAndChecksAsWorkedOutByHand)
{
    // "5TC" + ETX has the CRC FE9E, high byte first.
    EXPECT_EQ(encodePacket(5, 'T', "C", {CheckMethod::Crc, QuoteSet::standard()}),
              bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9E}));
    // "7TDAS.C" with the checksum 2A.
    EXPECT_EQ(encodePacket(7, 'T', "DAS.C", {CheckMethod::Checksum, QuoteSet::standard()}),
              "\x10" "B7TDAS.C\x03\x2A");
    // Data ETX goes as DLE 'C'; the check value covers the unquoted byte.
    EXPECT_EQ(encodePacket(1, 'N', std::string("\x03", 1), {CheckMethod::Checksum, QuoteSet::standard()}),
              bytes({0x10, 0x42, 0x31, 0x4E, 0x10, 0x43, 0x03, 0xCB}));
}

TEST(PacketWriter, TheProgramsParameterAnswerMatchesTheWorkedExample)
{
    // Sets just the fields the answer depends on. The answer turns our send window to 0 and the
    // quote level to 0, but repeats the host's quote set.
    Parameters host;
    host.windowSend = 1;
    host.windowReceive = 1;
    host.blockSize = 8;
    host.checkMethod = 1;
    host.quoteLevel = 1;
    host.quotes = kHostSet;
    std::string body = encodeParameters(answerFor(host, false));
    EXPECT_EQ(body, bytes({0, 1, 8, 1, 0, 0, 0x14, 0, 0xD4, 2, 0, 0, 0x50, 0, 0, 0, 1}));
    // The set for everything turns 0x00 into DLE '@' and 0x14 into DLE 'T', while 0xD4 and 0x50
    // are no control codes and go as they are.
    EXPECT_EQ(encodePacket(2, '+', body, {CheckMethod::Checksum, QuoteSet::everything()}),
              bytes({0x10, 0x42, 0x32, 0x2B, 0x10, 0x40, 0x10, 0x41, 0x10, 0x48, 0x10, 0x41, 0x10, 0x40, 0x10,
                     0x40, 0x10, 0x54, 0x10, 0x40, 0xD4, 0x10, 0x42, 0x10, 0x40, 0x10, 0x40, 0x50, 0x10, 0x40,
                     0x10, 0x40, 0x10, 0x40, 0x10, 0x41, 0x03, 0xDE}));
    // With resume allowed the answer carries 2 and 2, and the checksum becomes F6.
    std::string resumeBody = encodeParameters(answerFor(host, true));
    std::string wire = encodePacket(2, '+', resumeBody, {CheckMethod::Checksum, QuoteSet::everything()});
    // The cast is needed because a plain char may be signed, and 0xF6 would then compare as a
    // negative number.
    EXPECT_EQ(static_cast<uint8_t>(wire.back()), 0xF6);
}

TEST(PacketWriter, QuotesCheckBytesThatFallInTheSet)
{
    // Find data whose CRC high byte is DLE and check it travels as a DLE pair.
    for (int b = 0; b < 65536; ++b) {
        // The first byte runs from 0x41 to 0x60 and the second through all 256 values, so the
        // search is wide but fixed, and each run finds the same data.
        std::string data{static_cast<char>(0x41 + b / 256 % 32), static_cast<char>(b % 256)};
        uint16_t crc = packetCheck('4', 'N', data, CheckMethod::Crc);
        if ((crc >> 8) != 0x10)
            continue;
        std::string wire = encodePacket(4, 'N', data, {CheckMethod::Crc, QuoteSet::standard()});
        // The high check byte has become DLE 'P', followed by the low one. The pair therefore
        // starts three from the end, provided the low byte travels as a single byte.
        EXPECT_EQ(wire.substr(wire.size() - 3, 2), "\x10" "P");
        return;
    }
    // Reaching this point means the loop checked nothing. The failure keeps the test from passing
    // without a single comparison.
    FAIL() << "no data gives a CRC whose high byte is DLE";
}

TEST(PacketReader, ReadsPacketsAndControlSequencesBetweenThem)
{
    Recorder rec;
    PacketReader reader(rec);
    reader.setMethod(CheckMethod::Crc);
    // In order: text to skip, DLE '3', a bare ENQ, DLE ';', a bare NAK, DLE '+' and a full packet.
    // The text causes no event, and no sequence may swallow the first byte of the next.
    std::string wire = "noise" + bytes({0x10, 0x33}) + std::string(1, 0x05) + bytes({0x10, 0x3B})
                       + std::string(1, 0x15) + bytes({0x10, 0x2B})
                       + bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9E});
    feed(reader, wire);
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"ack 3", "enq", "wait", "nak", "fallback", "packet 5 T 1"}));
    EXPECT_EQ(rec.packets.back().data, "C");
}

TEST(PacketReader, UnquotesDataAndCheckValueEvenWhenFedByteByByte)
{
    std::string data;
    for (int b = 0; b < 256; ++b)
        data.push_back(static_cast<char>(b));
    // Runs of DLE, ETX and ENQ check that pairs standing next to each other are split correctly:
    // eight DLE bytes travel as eight pairs of DLE and 'P'.
    data += std::string(8, '\x10') + std::string(8, '\x03') + std::string(8, '\x05');
    LineRules rules{CheckMethod::Crc, kHostSet};
    std::string wire = encodePacket(4, 'N', data, rules);
    Recorder rec;
    PacketReader reader(rec);
    reader.setMethod(CheckMethod::Crc);
    // The reader gets the same quote set as the writer, as both sides of a line would after
    // agreeing on it.
    reader.setQuotes(kHostSet);
    // With one byte per call, a DLE and its letter always fall into different calls, so the reader
    // has to keep its state between them.
    for (char c : wire)
        feed(reader, std::string(1, c));
    ASSERT_EQ(rec.packets.size(), 1u);
    EXPECT_TRUE(rec.packets[0].good);
    EXPECT_EQ(rec.packets[0].data, data);
}

TEST(PacketReader, FlagsBadCheckValuesAndOverlongBodies)
{
    Recorder rec;
    PacketReader reader(rec);
    reader.setMethod(CheckMethod::Crc);
    // The limit is four bytes, so the eight bytes of packet 6 exceed it, while the one-byte
    // packets before and after pass.
    reader.setDataLimit(4);
    feed(reader, bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9F}));  // last CRC byte wrong
    feed(reader, "\x10" "B6Nabcdefgh\x03xx");                                  // body too long
    feed(reader, bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9E}));  // then a good one
    EXPECT_EQ(rec.events[0], "bad 5 T 1");
    // Compares just the verdict and the digit, leaving open how much of the overlong body is
    // reported.
    EXPECT_EQ(rec.events[1].substr(0, 6), "bad 6 ");
    // The reader must find the next DLE 'B' after both failures, or one damaged packet would cost
    // the good one behind it.
    EXPECT_EQ(rec.events.back(), "packet 5 T 1");
}

TEST(PacketReader, ParameterPacketsAreCheckedWithTheChecksumWhateverTheMethod)
{
    std::string body = bytes({1, 1, 8, 1, 1, 0, 0x14, 0, 0xD4, 2, 0, 0, 0x50, 0, 0, 0, 0});
    std::string wire = encodePacket(1, '+', body, {CheckMethod::Checksum, QuoteSet::everything()});
    Recorder rec;
    PacketReader reader(rec);
    // The CRC is set on purpose. If the reader applied it to a '+' packet, it would wait for a
    // second check byte that never comes, and no packet would be reported.
    reader.setMethod(CheckMethod::Crc);
    feed(reader, wire);
    ASSERT_EQ(rec.packets.size(), 1u);
    EXPECT_TRUE(rec.packets[0].good);
    EXPECT_EQ(rec.packets[0].data, body);
}

TEST(PacketReader, ARawEnqInsideAPacketAbandonsIt)
{
    Recorder rec;
    PacketReader reader(rec);
    // The first ENQ has two effects: it closes the packet as bad with the three bytes read so far,
    // and it is reported as an enquiry itself. The second one arrives outside any packet.
    feed(reader, "\x10" "B4Nabc\x05\x05");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"bad 4 N 3", "enq", "enq"}));
    EXPECT_FALSE(reader.inPacket());
}

TEST(PacketReader, ShowsTheStateOfThePacketInProgress)
{
    Recorder rec;
    PacketReader reader(rec);
    reader.setMethod(CheckMethod::Crc);
    // Each step is one byte and the state expected right after it. With the CRC the first check
    // byte leaves the state unchanged, and the second one returns the reader to waiting for a
    // packet.
    const std::pair<std::string, State> steps[] = {
        {"\x10", State::AwaitingPacket},   {"B", State::PacketStarted}, {"4", State::ReceivingPacket},
        {"N", State::ReceivingData},       {"x", State::ReceivingData}, {"\x03", State::AwaitingCrc},
        {"\x01", State::AwaitingCrc},      {"\x02", State::AwaitingPacket},
    };
    for (const auto& [byte, state] : steps) {
        feed(reader, byte);
        EXPECT_EQ(reader.state(), state) << stateText(state);
    }
}
