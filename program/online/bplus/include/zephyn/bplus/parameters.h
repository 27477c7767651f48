// parameters.h: the transport parameters of the "+" packet, the program's answer and what both agree.
#pragma once

#include "zephyn/bplus/packet.h"
#include "zephyn/bplus/quoting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephyn::bplus {

// The parameter bytes by position (1-based in the protocol's description). A short body leaves
// the missing fields 0; bytes beyond the seventeenth are ignored.
struct Parameters {
    uint8_t windowSend = 0;      // 1: packets the sender may have outstanding, minus one
    uint8_t windowReceive = 0;   // 2: packets it accepts ahead, minus one
    uint8_t blockSize = 4;       // 3: in units of 128 bytes (0 is read as 4)
    uint8_t checkMethod = 0;     // 4: 0 checksum, 1 CRC
    uint8_t quoteLevel = 0;      // 5: the old quoting level, used when no quote set is given
    uint8_t transportLayer = 0;  // 6
    QuoteSet quotes;             // 7-14
    uint8_t downloadResume = 0;  // 15: 0 none, 1 "Tr" only, 2 "Tr" and "Tf"
    uint8_t uploadResume = 0;    // 16
    uint8_t fileInfo = 0;        // 17: "TI" packets
};

Parameters parseParameters(std::string_view body);
std::string encodeParameters(const Parameters& parameters);  // the 17 bytes

// The program's answer: send window 0, receive window 1, the host's block size and quote set,
// the host's check method when it is one the program computes (0 or 1) and CRC otherwise,
// resume 2 and 2 when resuming is allowed (0 and 0 otherwise), file information 1.
Parameters answerFor(const Parameters& host, bool resumeAllowed);

// What both sides take from the two bodies: the smaller of each value, windows crossed, the
// union of the quote sets.
struct Agreement {
    int sendWindow = 0;          // packets this side may have outstanding, minus one
    int receiveWindow = 0;
    size_t blockBytes = 512;
    CheckMethod method = CheckMethod::Checksum;
    QuoteSet quotes = QuoteSet::standard();
    int downloadResume = 0;
    int uploadResume = 0;
    bool fileInfo = false;
};

Agreement agree(const Parameters& mine, const Parameters& peer);

} // namespace zephyn::bplus
