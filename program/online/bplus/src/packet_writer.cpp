// packet_writer.cpp: builds a packet as it travels on the line.
#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/packet.h"

namespace zephyn::bplus {

namespace {

// Runs either check over the covered bytes: the digit, the type, the unquoted data and ETX.
template <class Check>
uint16_t coveredCheck(Check check, uint8_t sequenceChar, uint8_t type, std::string_view data)
{
    // The order is part of the result, since both checks depend on position. The leading DLE and
    // 'B' are not covered.
    check.add(sequenceChar);
    check.add(type);
    check.add(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    check.add(ETX);
    return check.value();
}

} // namespace

// The reader and encodePacket both come through here, so the two directions cannot differ in what
// a check covers.
uint16_t packetCheck(uint8_t sequenceChar, uint8_t type, std::string_view data, CheckMethod method)
{
    return method == CheckMethod::Crc ? coveredCheck(Crc16{}, sequenceChar, type, data)
                                      : coveredCheck(Checksum{}, sequenceChar, type, data);
}

std::string encodePacket(int sequence, uint8_t type, std::string_view data, const LineRules& rules)
{
    // Sequence numbers wrap to one digit, 10 becoming '0'. The caller must not pass a negative
    // number, which would give a character below '0'.
    const auto sequenceChar = static_cast<uint8_t>('0' + sequence % 10);
    std::string out;
    out.reserve(data.size() + data.size() / 16 + 10);
    out.push_back(static_cast<char>(DLE));
    out.push_back('B');
    out.push_back(static_cast<char>(sequenceChar));
    out.push_back(static_cast<char>(type));
    for (char c : data)
        appendQuoted(out, static_cast<uint8_t>(c), rules.quotes);
    out.push_back(static_cast<char>(ETX));
    uint16_t check = packetCheck(sequenceChar, type, data, rules.method);
    // The reader shifts the high byte in first. Check bytes need quoting too: 0x1003 travels as
    // DLE 'P' DLE 'C', where a bare 0x10 would be taken for the start of a quote.
    if (rules.method == CheckMethod::Crc)
        appendQuoted(out, static_cast<uint8_t>(check >> 8), rules.quotes);
    appendQuoted(out, static_cast<uint8_t>(check & 0xFF), rules.quotes);
    return out;
}

} // namespace zephyn::bplus
