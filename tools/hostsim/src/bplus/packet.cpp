// packet.cpp: B Plus check values, quoting, packet encoding and the byte reader of the host side.
#include "bplus/packet.h"

#include <cstring>

namespace hostsim::bplus {

namespace {
// Turns packets into wire bytes and wire bytes back into events. encodePacket frames a body and
// quotes it through appendQuoted as a QuoteSet demands; Reader::feed undoes this a byte at a time,
// and finishCheckByte closes the packet. Both sides compute the check over the digit, type,
// unquoted body and ETX, so the choice of quoted characters does not change it.
int maskIndex(uint8_t c) {
  if (c < 0x20) return c / 8;
  if (c >= 0x80 && c < 0xA0) return 4 + (c - 0x80) / 8;
  return -1;
}
// The highest bit stands for the lowest character of its group of eight: 0x13 falls in mask byte
// 2, with bit 0x80 >> 3 = 0x10.
uint8_t maskBit(uint8_t c) { return static_cast<uint8_t>(0x80 >> (c % 8)); }
}  // namespace

// Only 0x00 to 0x1F and 0x80 to 0x9F have a bit in the mask; other characters are reported as
// unmarked, and mark() ignores them.
bool QuoteSet::marks(uint8_t c) const {
  int i = maskIndex(c);
  return i >= 0 && (mask[i] & maskBit(c)) != 0;
}

void QuoteSet::mark(uint8_t c) {
  int i = maskIndex(c);
  if (i >= 0) mask[i] |= maskBit(c);
}

QuoteSet QuoteSet::operator|(const QuoteSet& other) const {
  QuoteSet r;
  for (int i = 0; i < 8; ++i) r.mask[i] = mask[i] | other.mask[i];
  return r;
}

bool QuoteSet::operator==(const QuoteSet& other) const { return std::memcmp(mask, other.mask, 8) == 0; }

QuoteSet QuoteSet::fromBytes(const uint8_t* eight) {
  QuoteSet q;
  std::memcpy(q.mask, eight, 8);
  return q;
}

QuoteSet QuoteSet::standard() {
  const uint8_t m[8] = {0x14, 0x00, 0xD4, 0x00, 0, 0, 0, 0};
  return fromBytes(m);
}

QuoteSet QuoteSet::everything() {
  QuoteSet q;
  std::memset(q.mask, 0xFF, 8);
  return q;
}

// Doubles the sum and adds the byte, folding each carry out of eight bits back in at the bottom.
// For sum 0x81 and byte 0xFE, 0x102 folds to 0x03, then 0x101 folds to 0x02.
uint8_t checksumUpdate(uint8_t sum, uint8_t byte) {
  unsigned s = static_cast<unsigned>(sum) << 1;
  if (s > 255) s = (s & 0xFF) + 1;
  s += byte;
  if (s > 255) s = (s & 0xFF) + 1;
  return static_cast<uint8_t>(s);
}

uint8_t checksum(const std::string& bytes) {
  uint8_t sum = 0;
  for (unsigned char c : bytes) sum = checksumUpdate(sum, c);
  return sum;
}

uint16_t crc16Update(uint16_t crc, uint8_t byte) {
  crc ^= static_cast<uint16_t>(byte) << 8;
  for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
  return crc;
}

// Passing an earlier result as start continues the CRC over a further piece.
uint16_t crc16(const std::string& bytes, uint16_t start) {
  uint16_t crc = start;
  for (unsigned char c : bytes) crc = crc16Update(crc, c);
  return crc;
}

void appendQuoted(std::string& out, uint8_t c, const QuoteSet& quotes) {
  // DLE and ETX are quoted whatever the mask says, because the reader would take them for framing
  // inside a body.
  if (!quotes.marks(c) && c != DLE && c != ETX) {
    out.push_back(static_cast<char>(c));
    return;
  }
  out.push_back(static_cast<char>(DLE));
  // 0x03 becomes DLE 0x43 and 0x83 becomes DLE 0x63; unquote() tells the two ranges apart by
  // whether the second byte is below 0x60.
  out.push_back(static_cast<char>(c < 0x20 ? c + 0x40 : (c & 0x1F) + 0x60));
}

uint8_t unquote(uint8_t d) { return d < 0x60 ? (d & 0x1F) : static_cast<uint8_t>((d & 0x1F) + 0x80); }

std::string encodePacket(char sequence, char type, const std::string& body, int method, const QuoteSet& quotes) {
  std::string covered;
  covered.reserve(body.size() + 3);
  covered.push_back(sequence);
  covered.push_back(type);
  covered += body;
  covered.push_back(static_cast<char>(ETX));

  std::string wire;
  wire.reserve(body.size() * 2 + 8);
  wire.push_back(static_cast<char>(DLE));
  wire.push_back('B');
  wire.push_back(sequence);
  wire.push_back(type);
  for (unsigned char c : body) appendQuoted(wire, c, quotes);
  wire.push_back(static_cast<char>(ETX));
  if (method == kCrc) {
    uint16_t crc = crc16(covered);
    appendQuoted(wire, static_cast<uint8_t>(crc >> 8), quotes);
    appendQuoted(wire, static_cast<uint8_t>(crc & 0xFF), quotes);
  } else {
    appendQuoted(wire, checksum(covered), quotes);
  }
  return wire;
}

// Takes one byte and returns an event with a kind only when that byte completes something. Between
// packets, unknown bytes are dropped; inside a body, ENQ and NAK are plain data.
Event Reader::feed(uint8_t c) {
  Event ev;
  switch (state_) {
    case Idle:
      if (c == DLE) state_ = AfterDle;
      else if (c == ENQ) ev.kind = Event::Enq;
      else if (c == NAK) ev.kind = Event::Nak;
      return ev;
    case AfterDle:
      state_ = Idle;
      if (c == 'B') {
        packet_ = Packet{};
        overlong_ = false;
        check_.clear();
        state_ = Sequence;
      } else if (c >= '0' && c <= '9') {
        ev.kind = Event::Ack;
        ev.digit = static_cast<char>(c);
      } else if (c == ';') {
        ev.kind = Event::Wait;
      } else if (c == '+') {
        ev.kind = Event::DlePlus;
      } else if (c == DLE) {
        state_ = AfterDle;
      }
      return ev;
    case Sequence:
      packet_.sequence = static_cast<char>(c);
      state_ = Type;
      return ev;
    case Type:
      packet_.type = static_cast<char>(c);
      state_ = Data;
      return ev;
    case Data:
      if (c == ETX) state_ = Check;
      else if (c == DLE) state_ = DataQuote;
      else if (packet_.body.size() < limit_) packet_.body.push_back(static_cast<char>(c));
      else overlong_ = true;
      return ev;
    case DataQuote:
      if (packet_.body.size() < limit_) packet_.body.push_back(static_cast<char>(unquote(c)));
      else overlong_ = true;
      state_ = Data;
      return ev;
    case Check:
      if (c == DLE) {
        state_ = CheckQuote;
        return ev;
      }
      return finishCheckByte(c);
    case CheckQuote:
      // Set before the call because finishCheckByte moves on to Idle when the value is complete;
      // the other order would undo that.
      state_ = Check;
      return finishCheckByte(unquote(c));
  }
  return ev;
}

// Collects the check value, two bytes for a CRC with the high one first, and compares it with one
// computed from the decoded packet. A mismatch is still reported as Received with good false,
// leaving the answer to the transfer.
Event Reader::finishCheckByte(uint8_t value) {
  Event ev;
  check_.push_back(static_cast<char>(value));
  size_t need = method_ == kCrc ? 2 : 1;
  if (check_.size() < need) return ev;
  std::string covered;
  covered.push_back(packet_.sequence);
  covered.push_back(packet_.type);
  covered += packet_.body;
  covered.push_back(static_cast<char>(ETX));
  if (method_ == kCrc) {
    uint16_t crc = crc16(covered);
    packet_.good = static_cast<uint8_t>(check_[0]) == (crc >> 8) && static_cast<uint8_t>(check_[1]) == (crc & 0xFF);
  } else {
    packet_.good = static_cast<uint8_t>(check_[0]) == checksum(covered);
  }
  // The dropped bytes are missing from the body, so an overlong packet counts as bad whatever its
  // check says.
  if (overlong_) packet_.good = false;
  state_ = Idle;
  ev.kind = Event::Received;
  ev.packet = packet_;
  return ev;
}

}  // namespace hostsim::bplus
