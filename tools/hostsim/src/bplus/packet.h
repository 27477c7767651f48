// packet.h: B Plus packets on the wire: check values, quote sets, framing and the byte reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace hostsim::bplus {

constexpr uint8_t ETX = 0x03;
constexpr uint8_t ENQ = 0x05;
constexpr uint8_t DLE = 0x10;
constexpr uint8_t NAK = 0x15;

constexpr int kChecksum = 0;
constexpr int kCrc = 1;

// Eight mask bytes: 1-4 cover codes 0-31, 5-8 codes 128-159; the top bit of a byte is the lowest code.
struct QuoteSet {
  uint8_t mask[8] = {};

  bool marks(uint8_t c) const;
  void mark(uint8_t c);
  QuoteSet operator|(const QuoteSet& other) const;
  bool operator==(const QuoteSet& other) const;

  static QuoteSet fromBytes(const uint8_t* eight);
  static QuoteSet standard();      // 14 00 D4 00 00 00 00 00: ETX ENQ DLE XON XOFF NAK
  static QuoteSet everything();    // all of 00-1F and 80-9F, used while "+" packets are in transit
};

// The B checksum: double the sum with end-around carry, add the byte with end-around carry.
uint8_t checksumUpdate(uint8_t sum, uint8_t byte);
uint8_t checksum(const std::string& bytes);
// CRC-16, polynomial 0x1021, most significant bit first, from the given register value.
uint16_t crc16Update(uint16_t crc, uint8_t byte);
uint16_t crc16(const std::string& bytes, uint16_t start = 0xFFFF);

// Appends c to out, quoted when the set marks it; DLE and ETX are always quoted, since raw they frame.
void appendQuoted(std::string& out, uint8_t c, const QuoteSet& quotes);
// Reverses the quoting of the byte that follows a DLE.
uint8_t unquote(uint8_t afterDle);

// The wire form: DLE 'B', sequence digit, type, quoted body, ETX, quoted check value (CRC high byte first).
std::string encodePacket(char sequence, char type, const std::string& body, int method, const QuoteSet& quotes);

struct Packet {
  char sequence = 0;
  char type = 0;
  std::string body;
  bool good = false;   // the check value matched
};

// What the reader makes of the bytes that the terminal sends during a transfer.
struct Event {
  enum Kind { None, Ack, Nak, Enq, Wait, DlePlus, Received } kind = None;
  char digit = 0;      // Ack: the acknowledged sequence digit
  Packet packet;       // Received
};

// Byte-driven reader: feed() returns an event when one completes.
class Reader {
 public:
  void setMethod(int method) { method_ = method; }
  void setLimit(size_t maxBody) { limit_ = maxBody; }
  Event feed(uint8_t byte);
  bool inPacket() const { return state_ != Idle && state_ != AfterDle; }
  void reset() { state_ = Idle; }

 private:
  enum State { Idle, AfterDle, Sequence, Type, Data, DataQuote, Check, CheckQuote };
  Event finishCheckByte(uint8_t value);

  State state_ = Idle;
  int method_ = kChecksum;
  size_t limit_ = 4096;
  Packet packet_;
  bool overlong_ = false;
  std::string check_;
};

}  // namespace hostsim::bplus
