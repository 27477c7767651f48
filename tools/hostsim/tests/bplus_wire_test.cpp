// bplus_wire_test.cpp: the host side of B Plus over the pty, packet by packet against byte sequences worked
// out by hand from the published rules (framing, quoting, checksum and CRC), then whole transfers with a
// small terminal of the test's own, with resume, the send-ahead window, failure packets and injected faults.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "bplus/packet.h"
#include "support/pty_client.h"
#include "world.h"

using hostsim::testing::HostSim;
using namespace hostsim::bplus;

namespace {

std::string hex(const std::string& spaced) {
  std::string out;
  std::istringstream in(spaced);
  std::string b;
  while (in >> b) out.push_back(static_cast<char>(std::stoi(b, nullptr, 16)));
  return out;
}

std::string readExactly(HostSim& sim, size_t n, int timeoutMs = 3000) {
  std::string got;
  while (got.size() < n) {
    int b = sim.readByte(timeoutMs);
    if (b < 0) break;
    got.push_back(static_cast<char>(b));
  }
  return got;
}

std::string printable(const std::string& s) {
  std::string out;
  char buf[8];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

#define EXPECT_WIRE(sim, spaced)                                                    \
  do {                                                                              \
    std::string want_ = hex(spaced);                                                \
    std::string got_ = readExactly(sim, want_.size());                              \
    EXPECT_EQ(printable(got_), printable(want_));                                   \
  } while (0)

const char* kHostPlus =
    "10 42 31 2B 10 41 10 41 10 48 10 41 10 41 10 40 10 54 10 40 D4 10 42 10 40 10 40 50 10 40 10 42 10 40 10 40 03 10 47";
const char* kTerminalPlus =
    "10 42 32 2B 10 40 10 41 10 48 10 41 10 40 10 40 10 54 10 40 D4 10 42 10 40 10 40 50 10 40 10 40 10 40 10 41 03 DE";

void toLibrary(HostSim& sim, const std::string& forum, int library) {
  sim.dial();
  sim.logon();
  sim.command("GO " + forum, "Forum !");
  sim.command("LIB " + std::to_string(library), "LIB " + std::to_string(library) + " !");
}

// The same with DR = UR = 2 (resume allowed): checksum F6.
const char* kTerminalPlusResume =
    "10 42 32 2B 10 40 10 41 10 48 10 41 10 40 10 40 10 54 10 40 D4 10 42 10 40 10 40 50 10 40 10 42 10 42 10 41 03 F6";

// Up to the host's ENQ and through the parameter exchange of the default offer.
void startDownload(HostSim& sim, const std::string& command, const std::string& local,
                   const char* terminalPlus = kTerminalPlus) {
  sim.command(command, "File name on your COMPUTER: ");
  sim.send(local + "\r");
  sim.expect(local + "\r\n\x05");   // the ENQ directly after the line end: the program's cue
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, kHostPlus);
  sim.send(hex(terminalPlus));
  EXPECT_WIRE(sim, "10 32");
}

// A terminal of the test's own, to run whole transfers: ACKs good packets in order, NAKs bad ones,
// re-ACKs duplicates, answers ENQ with the last good digit.
struct Terminal {
  HostSim& sim;
  Reader reader;
  char last = '2';
  int naks = 0;
  std::string data;
  bool closed = false;

  explicit Terminal(HostSim& s, int method) : sim(s) { reader.setMethod(method); }

  // Runs a download after the T packet was acknowledged; returns when TC came (true) or time ran out.
  bool receive(int timeoutMs = 5000) {
    for (;;) {
      int b = sim.readByte(timeoutMs);
      if (b < 0) return false;
      Event ev = reader.feed(static_cast<uint8_t>(b));
      if (ev.kind == Event::Enq) sim.send(std::string{char(0x10), last});
      if (ev.kind != Event::Received) continue;
      char expected = last == '9' ? '0' : static_cast<char>(last + 1);
      if (!ev.packet.good) {
        ++naks;
        sim.send("\x15");
      } else if (ev.packet.sequence == expected) {
        last = expected;
        sim.send(std::string{char(0x10), last});
        if (ev.packet.type == 'N') data += ev.packet.body;
        if (ev.packet.type == 'T' && ev.packet.body == "C") return true;
      } else if (ev.packet.sequence == last) {
        sim.send(std::string{char(0x10), last});
      } else {
        ++naks;
        sim.send("\x15");
      }
    }
  }
};

// The terminal's side of an upload after the host's ENQ: the exchange, the host's T U packet (returned),
// then the data in blocks, stop and wait, and T C.
std::string uploadAfterEnq(HostSim& sim, const std::string& content, size_t block = 1024) {
  sim.send(hex("10 2B 2B 10 30"));
  Reader reader;
  Event ev;
  int b;
  while ((b = sim.readByte(3000)) >= 0 && (ev = reader.feed(static_cast<uint8_t>(b))).kind != Event::Received) {
  }
  EXPECT_EQ(ev.packet.type, '+');
  sim.send(hex(kTerminalPlus));
  EXPECT_WIRE(sim, "10 32");
  reader.setMethod(kCrc);
  while ((b = sim.readByte(3000)) >= 0 && (ev = reader.feed(static_cast<uint8_t>(b))).kind != Event::Received) {
  }
  std::string request = ev.packet.body;
  QuoteSet quotes = QuoteSet::fromBytes(reinterpret_cast<const uint8_t*>("\x14\x00\xD4\x02\x00\x00\x50\x00"));
  char seq = '4';
  auto sendPacket = [&](char type, const std::string& body) {
    sim.send(encodePacket(seq, type, body, kCrc, quotes));
    EXPECT_WIRE(sim, std::string("10 ") + (seq == '0' ? "30" : std::to_string(30 + (seq - '0'))));
    seq = seq == '9' ? '0' : static_cast<char>(seq + 1);
  };
  for (size_t at = 0; at < content.size(); at += block) sendPacket('N', content.substr(at, block));
  sendPacket('T', "C");
  return request;
}

}  // namespace

TEST(BPlusWire, DownloadPacketByPacketWithCrc) {
  HostSim sim;
  toLibrary(sim, "WRITERS", 1);
  startDownload(sim, "DOW STYLE.TXT PROTO:QB", "STYLE.TXT");
  // T D A, the name, then size, 0, the date (15-Mar-95) and a time in seconds; CRC E0 AC.
  EXPECT_WIRE(sim, "10 42 33 54 44 41 53 54 59 4C 45 2E 54 58 54 20 31 32 33 20 30 20 31 39 39 35 30 33 31 35 20 34 33 32 30 30 03 E0 AC");
  sim.send(hex("10 33"));
  // The file's 123 bytes in one N packet; CR and LF are not in the agreed quote set. CRC DC C4.
  std::string n = "10 42 34 4E 48 6F 75 73 65 20 73 74 79 6C 65 20 6E 6F 74 65 73 0D 0A 0D 0A 55 73 65 20 64 6F 75 62 6C 65 "
                  "20 71 75 6F 74 61 74 69 6F 6E 20 6D 61 72 6B 73 2E 0D 0A 53 70 65 6C 6C 20 2D 69 7A 65 20 77 6F 72 64 73 "
                  "20 77 69 74 68 20 7A 2E 0D 0A 4D 61 6E 75 73 63 72 69 70 74 73 3A 20 31 32 2D 70 6F 69 6E 74 20 43 6F 75 "
                  "72 69 65 72 2C 20 64 6F 75 62 6C 65 20 73 70 61 63 65 64 2E 0D 0A 03 DC C4";
  // A NAK makes the host send the same packet again.
  EXPECT_WIRE(sim, n);
  sim.send("\x15");
  EXPECT_WIRE(sim, n);
  sim.send(hex("10 34"));
  EXPECT_WIRE(sim, "10 42 35 54 43 03 FE 9E");
  sim.send(hex("10 35"));
  sim.expect("LIB 1 !");
  EXPECT_NE(sim.recorded("downloads.txt").find("Name: STYLE.TXT"), std::string::npos);
  EXPECT_NE(sim.transcript().find("bplus: agreed window 1, block 1024, CRC, resume 0"), std::string::npos);
}

TEST(BPlusWire, ChecksumAndANonDefaultQuoteSet) {
  // The host offers the checksum and a set that also quotes LF and CR; no size in the T packet.
  HostSim sim({"--bplus-check", "checksum", "--bplus-quote", "1424D40000000000", "--bplus-size-in-t", "no"});
  toLibrary(sim, "WRITERS", 3);
  sim.command("DOW LIGHT.TXT/PROTO:QB", "File name on your COMPUTER: ");
  sim.send("LIGHT.TXT\r");
  sim.expect("LIGHT.TXT\r\n\x05");
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, "10 42 31 2B 10 41 10 41 10 48 10 40 10 41 10 40 10 54 24 D4 10 40 10 40 10 40 10 40 10 40 10 42 10 40 10 40 03 4B");
  sim.send(hex("10 42 32 2B 10 40 10 41 10 48 10 40 10 40 10 40 10 54 24 D4 10 40 10 40 10 40 10 40 10 40 10 40 10 40 10 41 03 23"));
  EXPECT_WIRE(sim, "10 32");
  EXPECT_WIRE(sim, "10 42 33 54 44 41 4C 49 47 48 54 2E 54 58 54 03 87");
  sim.send(hex("10 33"));
  // CR LF travel as DLE M, DLE J.
  EXPECT_WIRE(sim, "10 42 34 4E 54 68 65 20 4C 69 67 68 74 68 6F 75 73 65 20 4B 65 65 70 65 72 10 4D 10 4A 10 4D 10 4A 54 68 "
                   "65 20 6C 61 6D 70 20 68 61 64 20 6E 6F 74 20 66 61 69 6C 65 64 20 69 6E 20 66 6F 72 74 79 20 79 65 61 72 "
                   "73 2E 10 4D 10 4A 03 FD");
  sim.send(hex("10 34"));
  EXPECT_WIRE(sim, "10 42 35 54 43 03 84");
  sim.send(hex("10 35"));
  sim.expect("LIB 3 !");
}

TEST(BPlusWire, ResumeMatchingAndFailing) {
  const std::string style = hostsim::testing::readFile(zephyn::testing::simulatedServiceWorld() + "/forums/WRITERS/files/STYLE.TXT");
  ASSERT_EQ(style.size(), 123u);
  ASSERT_EQ(crc16(style.substr(0, 50)), 19052);
  const char* td = "10 42 33 54 44 41 53 54 59 4C 45 2E 54 58 54 20 31 32 33 20 30 20 31 39 39 35 30 33 31 35 20 34 33 32 30 30 03 E0 AC";
  HostSim sim;
  toLibrary(sim, "WRITERS", 1);
  // The terminal holds the first 50 bytes: "Tr" with their CRC (preset FFFF) in decimal, each number followed by a blank.
  startDownload(sim, "DOW STYLE.TXT PROTO:QB", "STYLE.TXT", kTerminalPlusResume);
  EXPECT_WIRE(sim, td);
  sim.send(hex("10 42 34 54 72 35 30 20 31 39 30 35 32 20 03 8D 99"));
  EXPECT_WIRE(sim, "10 34");
  EXPECT_WIRE(sim, "10 42 35 4E 53 70 65 6C 6C 20 2D 69 7A 65 20 77 6F 72 64 73 20 77 69 74 68 20 7A 2E 0D 0A 4D 61 6E 75 73 "
                   "63 72 69 70 74 73 3A 20 31 32 2D 70 6F 69 6E 74 20 43 6F 75 72 69 65 72 2C 20 64 6F 75 62 6C 65 20 73 70 "
                   "61 63 65 64 2E 0D 0A 03 F4 A4");
  sim.send(hex("10 35"));
  EXPECT_WIRE(sim, "10 42 36 54 43 03 65 42");
  sim.send(hex("10 36"));
  sim.expect("LIB 1 !");

  // A check value that does not match: with DR 2 the host answers "Tf" and sends the whole file.
  startDownload(sim, "DOW STYLE.TXT PROTO:QB", "STYLE.TXT", kTerminalPlusResume);
  EXPECT_WIRE(sim, td);
  sim.send(encodePacket('4', 'T', "r50 12345 ", kCrc, QuoteSet::standard()));
  EXPECT_WIRE(sim, "10 34");
  EXPECT_WIRE(sim, "10 42 35 54 66 03 07 8D");
  sim.send(hex("10 35"));
  std::string whole = readExactly(sim, 4);
  EXPECT_EQ(printable(whole), printable(hex("10 42 36 4E")));
  std::string rest = readExactly(sim, 123 + 3);
  EXPECT_EQ(rest.substr(0, 123), style);
  EXPECT_EQ(printable(rest.substr(123)), printable(hex("03 5C 38")));
  sim.send(hex("10 36"));
  // The CRC of "7TC" ETX is 1353: its 0x13 (XOFF) byte travels quoted.
  EXPECT_WIRE(sim, "10 42 37 54 43 03 10 53 F6");
  sim.send(hex("10 37"));
  sim.expect("LIB 1 !");

  // Resume that was not agreed (the terminal's DR 0) is refused with a failure packet.
  startDownload(sim, "DOW STYLE.TXT PROTO:QB", "STYLE.TXT");
  EXPECT_WIRE(sim, td);
  sim.send(hex("10 42 34 54 72 35 30 20 31 39 30 35 32 20 03 8D 99"));
  EXPECT_WIRE(sim, "10 34");
  std::string failure = sim.expect("LIB 1 !");
  EXPECT_EQ(failure.substr(0, 5), hex("10 42 35 46 4E")) << "F, code N";
}

TEST(BPlusWire, ResumeWithOnlyTrAgreedFailsWithCodeR) {
  HostSim sim({"--bplus-resume", "1"});
  toLibrary(sim, "WRITERS", 1);
  sim.command("DOW STYLE.TXT PROTO:QB", "File name on your COMPUTER: ");
  sim.send("STYLE.TXT\r");
  sim.expect("\r\n\x05");
  sim.send(hex("10 2B 2B 10 30"));
  readExactly(sim, 38);   // the host's "+" (DR 1 changes its checksum)
  sim.send(hex(kTerminalPlusResume));
  EXPECT_WIRE(sim, "10 32");
  readExactly(sim, 39);
  sim.send(encodePacket('4', 'T', "r50 1 ", kCrc, QuoteSet::standard()));
  EXPECT_WIRE(sim, "10 34");
  std::string failure = sim.expect("LIB 1 !");
  EXPECT_EQ(failure.substr(0, 5), hex("10 42 35 46 72")) << "F, code r";
}

TEST(BPlusWire, SendAheadWindowAndCumulativeAcknowledgement) {
  const std::string comet = hostsim::generatedBytes(5000, 77);
  HostSim sim;
  toLibrary(sim, "ASTRO", 4);
  startDownload(sim, "DOW COMET.GIF PROTO:QB", "/home/pat/dl/COMET.GIF");
  Terminal term(sim, kCrc);
  // The T packet names the path answered at COMPUTER:, B for binary, then the size.
  Event ev;
  int b;
  while ((b = sim.readByte(3000)) >= 0 && (ev = term.reader.feed(static_cast<uint8_t>(b))).kind != Event::Received) {
  }
  EXPECT_EQ(ev.packet.body, "DB/home/pat/dl/COMET.GIF 5000 0 19950405 43200");
  sim.send(hex("10 33"));
  // Window 1: two packets come before any acknowledgement.
  std::vector<Packet> early;
  while (early.size() < 2 && (b = sim.readByte(3000)) >= 0)
    if ((ev = term.reader.feed(static_cast<uint8_t>(b))).kind == Event::Received) early.push_back(ev.packet);
  ASSERT_EQ(early.size(), 2u);
  EXPECT_EQ(early[0].sequence, '4');
  EXPECT_EQ(early[1].sequence, '5');
  EXPECT_EQ(early[0].body.size(), 1024u);
  EXPECT_EQ(sim.readFor(200), "") << "no third packet while two are outstanding";
  term.data = early[0].body + early[1].body;
  // One acknowledgement of '5' releases both.
  term.last = '5';
  sim.send(hex("10 35"));
  ASSERT_TRUE(term.receive());
  EXPECT_EQ(term.data, comet);
  sim.expect("LIB 4 !");
}

TEST(BPlusWire, TerminalFailurePacketEndsTheTransfer) {
  HostSim sim;
  toLibrary(sim, "WRITERS", 1);
  startDownload(sim, "DOW STYLE.TXT PROTO:QB", "STYLE.TXT");
  readExactly(sim, 39);   // the T packet
  // "F" "A" and the text: the user cancelled. The host acknowledges it and is back at its prompt.
  sim.send(hex("10 42 34 46 41 46 69 6C 65 20 74 72 61 6E 73 66 65 72 20 61 62 6F 72 74 65 64 03 31 F3"));
  EXPECT_WIRE(sim, "10 34");
  sim.expect("LIB 1 !");
  EXPECT_EQ(sim.recorded("downloads.txt"), "") << "a cancelled download is not recorded as sent";
}

TEST(BPlusWire, NoAnswerToTheEnqIsGivenUp) {
  HostSim sim({"--bplus-timeout-ms", "100"});
  toLibrary(sim, "WRITERS", 1);
  sim.command("DOW STYLE.TXT PROTO:QB", "File name on your COMPUTER: ");
  sim.send("STYLE.TXT\r");
  std::string said = sim.expect("LIB 1 !", 5000);
  int enqs = 0;
  for (char c : said) enqs += c == 5 ? 1 : 0;
  EXPECT_EQ(enqs, 5);
}

TEST(BPlusWire, UploadPacketByPacket) {
  HostSim sim;
  sim.dial();
  sim.logon();
  sim.command("GO CIS:MAIL", "Enter choice !");
  sim.command("SET MODE COMMAND", "Mail!");
  sim.command("Upload/Type:Ascii/Proto:QB C:\\NOTE.TXT", "\x05");
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, kHostPlus);
  sim.send(hex(kTerminalPlus));
  EXPECT_WIRE(sim, "10 32");
  // T U A and the name as the program gave it: CRC 34 5D.
  EXPECT_WIRE(sim, "10 42 33 54 55 41 43 3A 5C 4E 4F 54 45 2E 54 58 54 03 34 5D");
  // The terminal's first packet is the acknowledgement of TU.
  sim.send(hex("10 42 34 4E 48 65 6C 6C 6F 0D 0A 03 39 47"));
  EXPECT_WIRE(sim, "10 34");
  // A damaged packet is refused with NAK; a repeated one is acknowledged again.
  sim.send(hex("10 42 35 4E 58 03 00 00"));
  EXPECT_WIRE(sim, "15");
  sim.send(hex("10 42 34 4E 48 65 6C 6C 6F 0D 0A 03 39 47"));
  EXPECT_WIRE(sim, "10 34");
  sim.send(hex("10 42 35 54 43 03 FE 9E"));
  EXPECT_WIRE(sim, "10 35");
  sim.expect("File received, 7 bytes.");
  sim.expect("(/Exit When Done)\r\n");
  sim.command("/Send", "Send to (Name or User ID): ");
  sim.command("70000,222", "Subject: ");
  sim.command("A note", "Your Name: ");
  sim.command("Pat Example [71234,567]", "Send message (Y or N)? ");
  sim.command("Y", "Mail!");
  std::string mail = sim.recorded("mail.txt");
  EXPECT_NE(mail.find("To: 70000,222"), std::string::npos) << mail;
  EXPECT_NE(mail.find("Subject: A note"), std::string::npos);
  EXPECT_NE(mail.find("\nHello\n"), std::string::npos);
}

TEST(BPlusWire, OneMegabyteDownloadArrivesWhole) {
  HostSim sim({"--bplus-window", "3", "--bplus-block", "2048"});
  toLibrary(sim, "WRITERS", 6);
  sim.command("DOW MANUS.ZIP PROTO:QB", "File name on your COMPUTER: ");
  sim.send("MANUS.ZIP\r");
  sim.expect("\r\n\x05");
  sim.send(hex("10 2B 2B 10 30"));
  Terminal term(sim, kChecksum);
  Event ev;
  int b;
  while ((b = sim.readByte(3000)) >= 0 && (ev = term.reader.feed(static_cast<uint8_t>(b))).kind != Event::Received) {
  }
  ASSERT_EQ(ev.packet.type, '+');
  // This terminal takes three packets ahead and 2048-byte blocks, with the CRC.
  sim.send(encodePacket('2', '+', hex("00 03 10 01 00 00 14 00 D4 02 00 00 50 00 00 00 00"), kChecksum, QuoteSet::everything()));
  EXPECT_WIRE(sim, "10 32");
  term.reader.setMethod(kCrc);
  ASSERT_TRUE(term.receive());
  EXPECT_EQ(term.data, hostsim::generatedBytes(1048576, 1));
  EXPECT_EQ(term.naks, 0);
  EXPECT_NE(sim.transcript().find("bplus: agreed window 3, block 2048, CRC"), std::string::npos);
}

TEST(BPlusFaults, CorruptedAndLostPacketsAreRecovered) {
  HostSim sim({"--corrupt-rate", "15%", "--lose-rate", "10%", "--seed", "7", "--bplus-timeout-ms", "200"});
  toLibrary(sim, "ASTRO", 4);
  startDownload(sim, "DOW COMET.GIF PROTO:QB", "COMET.GIF");
  Terminal term(sim, kCrc);
  ASSERT_TRUE(term.receive());
  // The T packet was answered by the first ACK from the terminal loop, then the data came through.
  EXPECT_EQ(term.data, hostsim::generatedBytes(5000, 77));
  std::string t = sim.transcript();
  EXPECT_NE(t.find("fault: B Plus packet"), std::string::npos);
  sim.expect("LIB 4 !");
}

TEST(BPlusFaults, CarrierDropsHalfwayAndTheResumedDownloadFinishes) {
  HostSim sim({"--drop-in-transfer", "0.5"});
  toLibrary(sim, "ASTRO", 4);
  startDownload(sim, "DOW COMET.GIF PROTO:QB", "COMET.GIF");
  Terminal term(sim, kCrc);
  EXPECT_FALSE(term.receive(1000));
  size_t held = term.data.size();
  EXPECT_GT(held, 0u);
  EXPECT_LT(held, 5000u);
  EXPECT_EQ(sim.recorded("downloads.txt"), "");
  // The link now names a fresh line: dial again and resume with what arrived.
  sim.reopen();
  toLibrary(sim, "ASTRO", 4);
  sim.command("DOW COMET.GIF PROTO:QB", "File name on your COMPUTER: ");
  sim.send("COMET.GIF\r");
  sim.expect("\r\n\x05");
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, kHostPlus);
  sim.send(encodePacket('2', '+', hex("00 01 08 01 00 00 14 00 D4 02 00 00 50 00 02 02 01"), kChecksum, QuoteSet::everything()));
  EXPECT_WIRE(sim, "10 32");
  Terminal again(sim, kCrc);
  Event ev;
  int b;
  while ((b = sim.readByte(3000)) >= 0 && (ev = again.reader.feed(static_cast<uint8_t>(b))).kind != Event::Received) {
  }
  ASSERT_EQ(ev.packet.body.substr(0, 11), "DBCOMET.GIF");
  uint16_t crc = crc16(term.data);
  sim.send(encodePacket('4', 'T', "r" + std::to_string(held) + " " + std::to_string(crc) + " ", kCrc, QuoteSet::standard()));
  EXPECT_WIRE(sim, "10 34");
  again.last = '4';
  again.data = term.data;
  ASSERT_TRUE(again.receive());
  EXPECT_EQ(again.data, hostsim::generatedBytes(5000, 77));
  sim.expect("LIB 4 !");
  EXPECT_NE(sim.recorded("downloads.txt").find("Name: COMET.GIF"), std::string::npos);
}

TEST(BPlusWire, BinaryMailDownloadAndForumAndLibraryUploads) {
  HostSim sim;
  sim.dial();
  sim.logon();
  sim.command("GO MAIL", "Enter choice !");
  sim.command("SET MODE COMMAND", "Mail!");
  sim.command("READ ALL", "Action!");
  sim.command("Next", "Action!");
  sim.command("Next", "Action!");
  // The binary message: Download/Proto:QB, the COMPUTER: question, B Plus, and Action! again.
  sim.command("Download/Proto:QB", "File name on your COMPUTER: ");
  sim.send("CM950405.001\r");
  sim.expect("CM950405.001\r\n\x05");
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, kHostPlus);
  sim.send(hex(kTerminalPlus));
  EXPECT_WIRE(sim, "10 32");
  Terminal term(sim, kCrc);
  term.last = '2';
  ASSERT_TRUE(term.receive());
  EXPECT_EQ(term.data, hostsim::generatedBytes(5000, 77));
  sim.expect("Action!");
  sim.command("Delete", "Mail!");
  EXPECT_NE(sim.recorded("downloads.txt").find("As: CM950405.001"), std::string::npos);

  // A forum message whose text comes from a file: /Upload, COMPUTER:, B Plus, "[Done]".
  sim.command("GO WRITERS", "Forum !");
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("/Upload", "File name on your COMPUTER: ");
  sim.send("/home/pat/notes.txt\r");
  sim.expect("/home/pat/notes.txt\r\n\x05");
  std::string request = uploadAfterEnq(sim, "Line one\r\nLine two\r\n");
  EXPECT_EQ(request, "UA/home/pat/notes.txt");
  sim.expect("[Done]\r\n");
  sim.command("/Exit", "Post action !");
  EXPECT_NE(sim.command("Post To:All Sec:1 Sub:From a file", "Forum !").find("Posted"), std::string::npos);
  EXPECT_NE(sim.recorded("posts.txt").find("\nLine one\nLine two\n.\n"), std::string::npos);

  // A library upload of a binary file larger than one block.
  sim.command("LIB 6", "LIB 6 !");
  sim.command("UPL NEWTOOL.ZIP/TYPE:BIN", "File name on your COMPUTER: ");
  sim.send("C:\\ZEPHYN\\NEWTOOL.ZIP\r");
  sim.expect("\r\n\x05");
  std::string tool = hostsim::generatedBytes(2500, 5);
  EXPECT_EQ(uploadAfterEnq(sim, tool), "UBC:\\ZEPHYN\\NEWTOOL.ZIP");
  sim.command("", "Title: ");
  sim.command("A new tool", "Keywords: ");
  sim.command("tool zip", "Description: ");
  sim.command("Does things.", "(Y or N)? ");
  EXPECT_NE(sim.command("Y", "LIB 6 !").find("File NEWTOOL.ZIP added to library 6."), std::string::npos);
  auto uploads = sim.recorded("uploads.txt");
  EXPECT_NE(uploads.find("Bytes: 2500"), std::string::npos) << uploads;
  EXPECT_EQ(hostsim::testing::readFile(sim.dir() + "/record/uploads/1-NEWTOOL.ZIP"), tool);
  auto listed = sim.command("DIR NEWTOOL.ZIP", "LIB 6 !");
  EXPECT_NE(listed.find("NEWTOOL.ZIP   6     2K"), std::string::npos) << listed;
}

TEST(BPlusFaults, AnUploadWhosePacketsAllArriveDamagedEndsWithAFailurePacket) {
  HostSim sim({"--corrupt-rate", "100%"});
  sim.dial();
  sim.logon();
  sim.command("GO MAIL", "Enter choice !");
  sim.command("Upload/Type:Binary/Proto:QB /tmp/x.bin", "\x05");
  sim.send(hex("10 2B 2B 10 30"));
  EXPECT_WIRE(sim, kHostPlus);   // the "+" packets are never damaged, so the exchange always works
  sim.send(hex(kTerminalPlus));
  EXPECT_WIRE(sim, "10 32");
  readExactly(sim, 4);    // the T U packet's start
  sim.readFor(100);
  std::string n = encodePacket('4', 'N', "data", kCrc, QuoteSet::standard());
  for (int i = 0; i < 9; ++i) {
    sim.send(n);
    EXPECT_WIRE(sim, "15");
  }
  sim.send(n);
  std::string rest = sim.expect("Enter choice !");
  EXPECT_NE(rest.find(hex("10 42 34 46 45") + "too many errors"), std::string::npos) << printable(rest);
  EXPECT_NE(rest.find("Upload failed."), std::string::npos);
  EXPECT_EQ(sim.recorded("mail.txt"), "");
}
