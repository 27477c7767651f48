// packet_reader.cpp: the state machine that finds packets and control sequences in received bytes.
#include "zephyn/bplus/packet.h"

namespace zephyn::bplus {

// Runs received bytes one at a time through a state machine and reports packets, acknowledgements
// and other control sequences to the listener. A packet opens with DLE and 'B', then passes
// through sequence, type, data and check phases. The phase and the partly filled packet outlast
// the call, so a packet may be split over several feeds. If stopped_ gets set while a byte is
// handled, feed returns at once with the count consumed, and the caller must offer the remaining
// bytes again.
size_t PacketReader::feed(const uint8_t* bytes, size_t n)
{
    stopped_ = false;
    for (size_t i = 0; i < n; ++i) {
        uint8_t byte = bytes[i];
        switch (phase_) {
        case Phase::Hunting: hunt(byte); break;
        case Phase::AfterDle: afterDle(byte); break;
        case Phase::Sequence:
            sequenceChar_ = byte;
            // A character that is no digit does not end the packet: it is read to its close, and
            // finishPacket then marks it bad because of the -1.
            packet_.sequence = (byte >= '0' && byte <= '9') ? byte - '0' : -1;
            phase_ = Phase::Type;
            break;
        case Phase::Type:
            packet_.type = byte;
            phase_ = Phase::Data;
            break;
        case Phase::Data: data(byte); break;
        case Phase::Check: check(byte); break;
        }
        if (stopped_) {
            stopped_ = false;
            return i + 1;
        }
    }
    return n;
}

void PacketReader::reset()
{
    phase_ = Phase::Hunting;
    quoted_ = false;
}

State PacketReader::state() const
{
    switch (phase_) {
    case Phase::Hunting:
    case Phase::AfterDle: return State::AwaitingPacket;
    case Phase::Sequence: return State::PacketStarted;
    case Phase::Type: return State::ReceivingPacket;
    case Phase::Data: return State::ReceivingData;
    case Phase::Check: break;
    }
    // A '+' packet carries the one-byte checksum whichever method is in force.
    return method_ == CheckMethod::Crc && packet_.type != '+' ? State::AwaitingCrc : State::AwaitingChecksum;
}

void PacketReader::hunt(uint8_t byte)
{
    if (byte == DLE)
        phase_ = Phase::AfterDle;
    else if (byte == ENQ)
        listener_.onEnquiry();
    else if (byte == NAK)
        listener_.onNak();
    // Anything else between packets is line noise.
}

void PacketReader::afterDle(uint8_t byte)
{
    phase_ = Phase::Hunting;
    if (byte == 'B') {
        packet_.data.clear();
        packet_.good = false;
        quoted_ = false;
        phase_ = Phase::Sequence;
    } else if (byte >= '0' && byte <= '9') {
        listener_.onAck(byte - '0');
    } else if (byte == ';') {
        listener_.onWait();
    } else if (byte == '+') {
        listener_.onFallback();
    } else if (byte == DLE) {
        phase_ = Phase::AfterDle;  // a run of DLEs: the last one counts
    } else {
        // The byte may mean something by itself, so it is looked at again: DLE followed by ENQ
        // still reports an enquiry.
        hunt(byte);
    }
}

void PacketReader::data(uint8_t byte)
{
    // Tested before everything else, so the byte after a DLE is taken as data even if its value is
    // that of ETX or ENQ.
    if (quoted_) {
        quoted_ = false;
        packet_.data.push_back(static_cast<char>(unquote(byte)));
    } else if (byte == DLE) {
        quoted_ = true;
        return;
    } else if (byte == ETX) {
        bool crc = method_ == CheckMethod::Crc && packet_.type != '+';
        checkBytes_ = crc ? 2 : 1;
        checkValue_ = 0;
        phase_ = Phase::Check;
        return;
    } else if (byte == ENQ && quotes_.marks(ENQ)) {
        // A raw ENQ cannot be data under this quote set: the sender gave up on this packet.
        dropPacket();
        // The listener hears of the bad packet first and of the enquiry second.
        listener_.onEnquiry();
        return;
    } else {
        packet_.data.push_back(static_cast<char>(byte));
    }
    // The limit counts unquoted bytes, and a packet of exactly limit_ bytes still passes. After a
    // drop, the rest of it is read as bytes between packets.
    if (packet_.data.size() > limit_)
        dropPacket();
}

void PacketReader::check(uint8_t byte)
{
    // Check bytes are quoted like data; a DLE and its partner make one check byte, so the DLE does
    // not lower checkBytes_.
    if (!quoted_ && byte == DLE) {
        quoted_ = true;
        return;
    }
    if (quoted_) {
        byte = unquote(byte);
        quoted_ = false;
    }
    // The high byte comes first: 0x12 then 0x34 gives 0x1234.
    checkValue_ = static_cast<uint16_t>((checkValue_ << 8) | byte);
    if (--checkBytes_ == 0)
        finishPacket();
}

void PacketReader::finishPacket()
{
    // Set before the listener is called, so state() already answers AwaitingPacket inside
    // onPacket.
    phase_ = Phase::Hunting;
    CheckMethod method = packet_.type == '+' ? CheckMethod::Checksum : method_;
    uint16_t expected = packetCheck(sequenceChar_, packet_.type, packet_.data, method);
    packet_.good = expected == checkValue_ && packet_.sequence >= 0;
    listener_.onPacket(packet_);
}

void PacketReader::dropPacket()
{
    phase_ = Phase::Hunting;
    quoted_ = false;
    packet_.good = false;
    listener_.onPacket(packet_);
}

} // namespace zephyn::bplus
