// packet_writer.cpp: builds a packet as it travels on the line.
#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/packet.h"

namespace zephyn::bplus {

uint16_t packetCheck(uint8_t sequenceChar, uint8_t type, std::string_view data, CheckMethod method)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    if (method == CheckMethod::Crc) {
        Crc16 crc;
        crc.add(sequenceChar);
        crc.add(type);
        crc.add(bytes, data.size());
        crc.add(ETX);
        return crc.value();
    }
    Checksum sum;
    sum.add(sequenceChar);
    sum.add(type);
    sum.add(bytes, data.size());
    sum.add(ETX);
    return sum.value();
}

std::string encodePacket(int sequence, uint8_t type, std::string_view data, const LineRules& rules)
{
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
    if (rules.method == CheckMethod::Crc)
        appendQuoted(out, static_cast<uint8_t>(check >> 8), rules.quotes);
    appendQuoted(out, static_cast<uint8_t>(check & 0xFF), rules.quotes);
    return out;
}

} // namespace zephyn::bplus
