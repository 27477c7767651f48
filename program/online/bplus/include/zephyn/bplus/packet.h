// packet.h: packet framing on the line: the writer that builds a packet and the reader that finds them.
#pragma once

#include "zephyn/bplus/quoting.h"
#include "zephyn/bplus/states.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephyn::bplus {

enum class CheckMethod { Checksum = 0, Crc = 1 };

// How a packet travels: the check method and the set of codes sent quoted.
struct LineRules {
    CheckMethod method = CheckMethod::Checksum;
    QuoteSet quotes = QuoteSet::standard();
};

// DLE 'B', sequence digit, type, quoted data, ETX, quoted check value (CRC high byte first).
// The check value covers the digit, the type, the unquoted data and the ETX.
std::string encodePacket(int sequence, uint8_t type, std::string_view data, const LineRules& rules);

// The check value of a packet's covered bytes, as it is sent (one byte, or CRC high then low).
uint16_t packetCheck(uint8_t sequenceChar, uint8_t type, std::string_view data, CheckMethod method);

// The next sequence digit ('9' wraps to '0').
inline int nextSequence(int sequence) { return (sequence + 1) % 10; }

struct ReceivedPacket {
    int sequence = -1;        // 0-9, or -1 when the sequence character was not a digit
    uint8_t type = 0;
    std::string data;         // unquoted
    bool good = false;        // the check value matched
};

// What the reader found on the line, handed to its listener as it finds it.
class ReaderListener {
public:
    virtual ~ReaderListener() = default;
    virtual void onPacket(const ReceivedPacket& packet) = 0;  // good or bad (check value, length)
    virtual void onAck(int digit) = 0;                        // DLE and a digit
    virtual void onNak() = 0;
    virtual void onEnquiry() = 0;                             // raw ENQ
    virtual void onWait() = 0;                                // DLE ';'
    virtual void onFallback() = 0;                            // DLE '+': the peer is back in terminal mode
};

// The packet reader: a state machine over the received bytes. Between packets it hunts for
// DLE 'B' and reports the short control sequences; inside a packet it unquotes the data up to
// the raw ETX, then takes the check value. Parameter packets ('+') are always checked with the
// checksum, as they travel before the check method is agreed.
class PacketReader {
public:
    explicit PacketReader(ReaderListener& listener) : listener_(listener) {}

    // Reads the bytes; returns how many it took, fewer than n when the listener called stop().
    size_t feed(const uint8_t* data, size_t n);
    void reset();  // back to hunting, dropping a packet in progress
    void stop() { stopped_ = true; }  // from the listener: take no byte after the current one

    void setMethod(CheckMethod method) { method_ = method; }
    void setQuotes(const QuoteSet& quotes) { quotes_ = quotes; }
    void setDataLimit(size_t limit) { limit_ = limit; }
    State state() const;              // the display state of the reader
    bool inPacket() const { return phase_ != Phase::Hunting; }

private:
    enum class Phase { Hunting, AfterDle, Sequence, Type, Data, Check };
    void hunt(uint8_t byte);
    void afterDle(uint8_t byte);
    void data(uint8_t byte);
    void check(uint8_t byte);
    void finishPacket();
    void dropPacket();

    ReaderListener& listener_;
    Phase phase_ = Phase::Hunting;
    CheckMethod method_ = CheckMethod::Checksum;
    QuoteSet quotes_ = QuoteSet::standard();
    size_t limit_ = 512;
    bool quoted_ = false;         // the previous byte was a quoting DLE
    bool stopped_ = false;
    uint8_t sequenceChar_ = 0;
    ReceivedPacket packet_;
    uint16_t checkValue_ = 0;
    int checkBytes_ = 0;          // check value bytes still to come
};

} // namespace zephyn::bplus
