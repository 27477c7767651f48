// parameters.cpp: reading and writing the "+" packet body and the outcome of the exchange.
#include "zephyn/bplus/parameters.h"

#include <algorithm>

namespace zephyn::bplus {

namespace {

// The quote set an old-style quoting level stands for, when a body carries no set of its own.
QuoteSet quotesForLevel(uint8_t level)
{
    // Level 1 is the standard set as it stands; level 0 adds code 0x00, level 2 adds 0x91 and
    // 0x93, and anything from 3 up quotes every code the map can hold.
    if (level >= 3)
        return QuoteSet::everything();
    QuoteSet set = QuoteSet::standard();
    if (level == 0)
        set.mark(0x00);
    if (level == 2) {
        set.mark(0x91);
        set.mark(0x93);
    }
    return set;
}

// Positions count from 1, and 0 must not be passed. A position past the end reads as 0, which is
// how a short body parses without failing.
uint8_t at(std::string_view body, size_t position)
{
    return position <= body.size() ? static_cast<uint8_t>(body[position - 1]) : 0;
}

// Sizes come in units of 128 bytes and 0 counts as 4, so both 0 and 4 give 512 bytes.
size_t blockBytes(uint8_t blockSize) { return (blockSize == 0 ? 4u : blockSize) * 128u; }

} // namespace

Parameters parseParameters(std::string_view body)
{
    Parameters p;
    p.windowSend = at(body, 1);
    p.windowReceive = at(body, 2);
    p.blockSize = at(body, 3) == 0 ? 4 : at(body, 3);
    p.checkMethod = at(body, 4);
    p.quoteLevel = at(body, 5);
    p.transportLayer = at(body, 6);
    // The quote map fills bytes 7 to 14. A body that ends sooner has no complete map, so the level
    // decides instead.
    if (body.size() >= 14) {
        QuoteSet::Bytes bytes{};
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = at(body, 7 + i);
        p.quotes = QuoteSet(bytes);
    } else {
        p.quotes = quotesForLevel(p.quoteLevel);
    }
    p.downloadResume = at(body, 15);
    p.uploadResume = at(body, 16);
    p.fileInfo = at(body, 17);
    return p;
}

// The order of the bytes must match the positions parseParameters reads: six single bytes, the
// eight of the map, then three more.
std::string encodeParameters(const Parameters& p)
{
    std::string body;
    body.push_back(static_cast<char>(p.windowSend));
    body.push_back(static_cast<char>(p.windowReceive));
    body.push_back(static_cast<char>(p.blockSize));
    body.push_back(static_cast<char>(p.checkMethod));
    body.push_back(static_cast<char>(p.quoteLevel));
    body.push_back(static_cast<char>(p.transportLayer));
    for (uint8_t byte : p.quotes.bytes())
        body.push_back(static_cast<char>(byte));
    body.push_back(static_cast<char>(p.downloadResume));
    body.push_back(static_cast<char>(p.uploadResume));
    body.push_back(static_cast<char>(p.fileInfo));
    return body;
}

Parameters answerFor(const Parameters& host, bool resumeAllowed)
{
    Parameters mine;
    // agree takes the smaller figure, so this 0 makes the agreed send window 0, and the 1 below
    // caps the receive window at 1.
    mine.windowSend = 0;
    mine.windowReceive = 1;
    mine.blockSize = host.blockSize;
    // Echoing a method the program cannot compute would break every packet that follows.
    mine.checkMethod = host.checkMethod <= 1 ? host.checkMethod : 1;
    mine.quoteLevel = 0;
    mine.transportLayer = 0;
    // Returning the host's own set means that joining the two in agree adds nothing to it.
    mine.quotes = host.quotes;
    mine.downloadResume = resumeAllowed ? 2 : 0;
    mine.uploadResume = resumeAllowed ? 2 : 0;
    mine.fileInfo = 1;
    return mine;
}

Agreement agree(const Parameters& mine, const Parameters& peer)
{
    Agreement a;
    // The windows are compared crosswise, as what one side sends the other must receive. With
    // windowReceive 1 here and windowSend 2 at the peer, the receive window is 1.
    a.sendWindow = std::min(mine.windowSend, peer.windowReceive);
    a.receiveWindow = std::min(mine.windowReceive, peer.windowSend);
    a.blockBytes = std::min(blockBytes(mine.blockSize), blockBytes(peer.blockSize));
    // CRC needs a nonzero method from both sides; a single 0 brings both down to the checksum.
    a.method = std::min(mine.checkMethod, peer.checkMethod) == 0 ? CheckMethod::Checksum : CheckMethod::Crc;
    // The union, so a code that either side wants quoted is quoted.
    a.quotes = mine.quotes.joined(peer.quotes);
    a.downloadResume = std::min(mine.downloadResume, peer.downloadResume);
    a.uploadResume = std::min(mine.uploadResume, peer.uploadResume);
    a.fileInfo = std::min(mine.fileInfo, peer.fileInfo) != 0;
    return a;
}

} // namespace zephyn::bplus
