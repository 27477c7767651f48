// bplus_packet_test.cpp: B Plus check values, quoting, framing, the reader and the parameter agreement,
// against byte sequences worked out by hand from the published rules.
#include <gtest/gtest.h>

#include "bplus/host_transfer.h"
#include "bplus/packet.h"

using namespace hostsim::bplus;

namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

const uint8_t kHostMasks[8] = {0x14, 0x00, 0xD4, 0x02, 0x00, 0x00, 0x50, 0x00};

}  // namespace

TEST(BPlusCheck, ChecksumAndCrcValues) {
  // "A", "B": 0x41 doubled is 0x82, plus 0x42 gives 0xC4.
  EXPECT_EQ(checksum("AB"), 0xC4);
  // Packet '7', type T, body "DAS.C", ETX: checksum 2A, CRC 57FF (the CRC's preset is FFFF, not 0).
  EXPECT_EQ(checksum("7TDAS.C\x03"), 0x2A);
  EXPECT_EQ(crc16("7TDAS.C\x03"), 0x57FF);
  EXPECT_EQ(crc16(bytes({'7', 'T', 'D', 'A', 'S', '.', 'C', 3, 0x57, 0xFF})), 0x0000) << "the residue of a good packet";
  // The catalogue check value, and the rule that 84 CF brings a register started at 0 to FFFF.
  EXPECT_EQ(crc16("123456789"), 0x29B1);
  EXPECT_EQ(crc16(bytes({0x84, 0xCF}) + "123456789", 0), 0x29B1);
  EXPECT_EQ(crc16(bytes({0x84, 0xCF}), 0), 0xFFFF);
}

TEST(BPlusCheck, EndAroundCarryWorkedByHand) {
  // sum 0: double 0, add FF -> FF. Double FF -> 1FE -> FE + 1 = FF; add 01 -> 100 -> 00 + 1 = 01.
  EXPECT_EQ(checksumUpdate(checksumUpdate(0, 0xFF), 0x01), 0x01);
  // sum 0x80: double -> 100 -> 00 + 1 = 01; add 0xFF -> 100 -> 01.
  EXPECT_EQ(checksumUpdate(0x80, 0xFF), 0x01);
}

TEST(BPlusQuote, TheQuotingRules) {
  QuoteSet standard = QuoteSet::standard();
  struct Case {
    uint8_t byte;
    const QuoteSet& set;
    std::string wire;
  };
  QuoteSet host = QuoteSet::fromBytes(kHostMasks);
  const Case cases[] = {
      {0x03, standard, bytes({0x10, 'C'})},   // ETX
      {0x05, standard, bytes({0x10, 'E'})},   // ENQ
      {0x10, standard, bytes({0x10, 'P'})},   // DLE
      {0x11, standard, bytes({0x10, 'Q'})},   // XON
      {0x13, standard, bytes({0x10, 'S'})},   // XOFF
      {0x15, standard, bytes({0x10, 'U'})},   // NAK
      {0x00, standard, bytes({0x00})},        // not in the default set
      {0x0D, standard, bytes({0x0D})},
      {0x93, standard, bytes({0x93})},        // with the default set 0x93 goes unchanged
      {0x93, host, bytes({0x10, 's'})},       // the host's set marks 0x91 and 0x93
      {0x91, host, bytes({0x10, 'q'})},
      {0x1E, host, bytes({0x10, '^'})},
      {0x80, QuoteSet::everything(), bytes({0x10, '`'})},
      {0x00, QuoteSet::everything(), bytes({0x10, '@'})},
      {0xA0, QuoteSet::everything(), bytes({0xA0})},   // 160-255 are never quoted
      {0x7F, QuoteSet::everything(), bytes({0x7F})},
  };
  for (const auto& c : cases) {
    std::string out;
    appendQuoted(out, c.byte, c.set);
    EXPECT_EQ(out, c.wire) << "byte " << int(c.byte);
  }
  // DLE and ETX frame packets: they are quoted even by a set that does not mark them.
  std::string out;
  appendQuoted(out, 0x03, QuoteSet{});
  appendQuoted(out, 0x10, QuoteSet{});
  EXPECT_EQ(out, bytes({0x10, 'C', 0x10, 'P'}));
  // Unquoting: below 0x60 the low five bits, else the low five bits plus 0x80.
  EXPECT_EQ(unquote('C'), 0x03);
  EXPECT_EQ(unquote('s'), 0x93);
  EXPECT_EQ(unquote('`'), 0x80);
}

TEST(BPlusFrame, PacketsOnTheWire) {
  // "5TC" with the CRC: 10 42 35 54 43 03 FE 9E.
  EXPECT_EQ(encodePacket('5', 'T', "C", kCrc, QuoteSet::standard()), bytes({0x10, 0x42, 0x35, 0x54, 0x43, 0x03, 0xFE, 0x9E}));
  // The terminal's answer to the host's "+" (resume off), every control character quoted, checksum DE.
  std::string terminal = bytes({0x00, 0x01, 0x08, 0x01, 0x00, 0x00, 0x14, 0x00, 0xD4, 0x02, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x01});
  EXPECT_EQ(encodePacket('2', '+', terminal, kChecksum, QuoteSet::everything()),
            bytes({0x10, 0x42, 0x32, 0x2B, 0x10, 0x40, 0x10, 0x41, 0x10, 0x48, 0x10, 0x41, 0x10, 0x40, 0x10, 0x40,
                   0x10, 0x54, 0x10, 0x40, 0xD4, 0x10, 0x42, 0x10, 0x40, 0x10, 0x40, 0x50, 0x10, 0x40, 0x10, 0x40,
                   0x10, 0x40, 0x10, 0x41, 0x03, 0xDE}));
  // With DR = UR = 2 the checksum becomes F6.
  terminal[14] = terminal[15] = 2;
  std::string wire = encodePacket('2', '+', terminal, kChecksum, QuoteSet::everything());
  EXPECT_EQ(static_cast<uint8_t>(wire.back()), 0xF6);
  // A check byte that is a control character is quoted too: the host's own "+" ends 03 10 47 (checksum 07).
  Offer host;
  host.quotes = QuoteSet::fromBytes(kHostMasks);
  std::string hostWire = encodePacket('1', '+', host.body(), kChecksum, QuoteSet::everything());
  EXPECT_EQ(hostWire.substr(hostWire.size() - 3), bytes({0x03, 0x10, 0x47}));
  // An ETX and a DLE in the data.
  EXPECT_EQ(encodePacket('4', 'N', bytes({0x03, 0x10}), kChecksum, QuoteSet::standard()).substr(4, 4),
            bytes({0x10, 'C', 0x10, 'P'}));
}

TEST(BPlusFrame, TheHostOfferBody) {
  Offer host;
  host.quotes = QuoteSet::fromBytes(kHostMasks);
  EXPECT_EQ(host.body(), bytes({1, 1, 8, 1, 1, 0, 0x14, 0x00, 0xD4, 0x02, 0x00, 0x00, 0x50, 0x00, 2, 0, 0}));
  // A short body: missing trailing fields are 0.
  Offer shortOne = Offer::parse(bytes({0, 1, 4, 1}));
  EXPECT_EQ(shortOne.receiveWindow, 1);
  EXPECT_EQ(shortOne.blockUnits, 4);
  EXPECT_EQ(shortOne.downloadResume, 0);
  EXPECT_EQ(shortOne.quotes, QuoteSet{});
}

TEST(BPlusAgree, WindowsCrossAndTheRestTakeTheSmaller) {
  Offer host;
  host.quotes = QuoteSet::fromBytes(kHostMasks);
  Offer terminal = Offer::parse(bytes({0, 1, 8, 1, 0, 0, 0x14, 0x00, 0xD4, 0x00, 0, 0, 0, 0, 2, 2, 1}));
  Agreed a = agree(host, terminal);
  EXPECT_EQ(a.sendWindow, 1) << "min(host WS 1, terminal WR 1)";
  EXPECT_EQ(a.blockSize, 1024u);
  EXPECT_EQ(a.method, kCrc);
  EXPECT_EQ(a.quotes, QuoteSet::fromBytes(kHostMasks)) << "the OR of both sets";
  EXPECT_EQ(a.downloadResume, 2);
  EXPECT_EQ(a.uploadResume, 0);
  EXPECT_EQ(a.fileInfo, 0);
  terminal.blockUnits = 0;   // 0 means 4: 512 bytes
  terminal.method = kChecksum;
  terminal.receiveWindow = 0;
  a = agree(host, terminal);
  EXPECT_EQ(a.blockSize, 512u);
  EXPECT_EQ(a.method, kChecksum);
  EXPECT_EQ(a.sendWindow, 0);
}

TEST(BPlusReader, PacketsAcknowledgementsAndNoise) {
  Reader reader;
  reader.setMethod(kCrc);
  std::string wire = "xyz" + encodePacket('4', 'N', bytes({0x03, 0x10, 0x93, 'a'}), kCrc, QuoteSet::fromBytes(kHostMasks)) +
                     bytes({0x10, '4', 0x15, 0x05, 0x10, ';', 0x10, '+'});
  std::vector<Event> events;
  for (unsigned char c : wire) {
    Event ev = reader.feed(c);
    if (ev.kind != Event::None) events.push_back(ev);
  }
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].kind, Event::Received);
  EXPECT_TRUE(events[0].packet.good);
  EXPECT_EQ(events[0].packet.sequence, '4');
  EXPECT_EQ(events[0].packet.type, 'N');
  EXPECT_EQ(events[0].packet.body, bytes({0x03, 0x10, 0x93, 'a'}));
  EXPECT_EQ(events[1].kind, Event::Ack);
  EXPECT_EQ(events[1].digit, '4');
  EXPECT_EQ(events[2].kind, Event::Nak);
  EXPECT_EQ(events[3].kind, Event::Enq);
  EXPECT_EQ(events[4].kind, Event::Wait);
  EXPECT_EQ(events[5].kind, Event::DlePlus);

  // A damaged byte fails the check; a quoted byte outside the set is still accepted.
  std::string bad = encodePacket('5', 'N', "hello", kCrc, QuoteSet::standard());
  bad[6] = 'j';
  Event last;
  for (unsigned char c : bad) last = reader.feed(c);
  EXPECT_EQ(last.kind, Event::Received);
  EXPECT_FALSE(last.packet.good);
  std::string quotedA = bytes({0x10, 'B', '6', 'N', 0x10, 0x41, 0x03});
  std::string covered = bytes({'6', 'N', 0x01, 0x03});
  uint16_t crc = crc16(covered);
  quotedA += bytes({crc >> 8, crc & 0xFF});
  for (unsigned char c : quotedA) last = reader.feed(c);
  EXPECT_TRUE(last.packet.good);
  EXPECT_EQ(last.packet.body, bytes({0x01}));

  // Over-long bodies are refused.
  reader.setLimit(4);
  for (unsigned char c : encodePacket('7', 'N', "123456", kCrc, QuoteSet::standard())) last = reader.feed(c);
  EXPECT_FALSE(last.packet.good);
}
