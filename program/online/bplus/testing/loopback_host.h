// loopback_host.h: a small host side of B Plus for the loopback tests and the benchmark, with faults on demand.
#pragma once

#include "zephyn/bplus/checks.h"
#include "zephyn/bplus/packet.h"
#include "zephyn/bplus/parameters.h"
#include "zephyn/bplus/transfer.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace bplus_test {

using namespace zephyn::bplus;

// The host: offers its parameters, then sends a file ('D') or asks for one ('U'). It keeps a
// send-ahead window, answers ENQ, resynchronises after NAK or time-out with ENQ ENQ.
class LoopbackHost : private ReaderListener {
public:
    Parameters offer;            // what the host's "+" carries
    char direction = 'D';
    std::string requestName = "PROG.ZIP";
    std::string requestFacts;    // appended to the "TD" data, e.g. " 1234 0 19950301 3600"
    std::string fileInformation; // a "TI" packet's data to send after "TD" (when not empty)
    std::string file;            // the file the host sends, or what it received
    std::vector<std::string> received;  // every good packet from the program: type + data
    std::function<bool(int index, uint8_t type)> drop;     // packet not sent at all
    std::function<bool(int index, uint8_t type)> corrupt;  // one byte of it damaged
    bool acknowledgeParameters = true;
    bool done = false;
    bool failed = false;
    int packetsSent = 0;
    std::string out;             // bytes for the program

    LoopbackHost() : reader_(*this)
    {
        offer.windowSend = 1;
        offer.windowReceive = 1;
        offer.blockSize = 8;
        offer.checkMethod = 1;
        offer.quotes = QuoteSet(QuoteSet::Bytes{0x14, 0x00, 0xD4, 0x02, 0x00, 0x00, 0x50, 0x00});
        reader_.setDataLimit(4096);
    }

    void feed(const std::string& bytes)
    {
        reader_.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    void tick()
    {
        if (done || ++quietTicks_ < 10)
            return;
        quietTicks_ = 0;
        if (!window_.empty()) {
            ++timeouts;
            out += "\x05\x05";
            resyncing_ = true;
        }
    }

    int timeouts = 0;
    int naks = 0;

private:
    struct Sent {
        int sequence;
        uint8_t type;
        std::string data;
    };

    void onPacket(const ReceivedPacket& p) override
    {
        quietTicks_ = 0;
        if (!p.good) {
            out += "\x15";
            return;
        }
        if (p.type == 'F') {
            received.push_back("F" + p.data);
            out += std::string{'\x10', char('0' + p.sequence)};
            failed = done = true;
            return;
        }
        if (p.sequence == last_) {  // a repeat: acknowledge again
            out += std::string{'\x10', char('0' + p.sequence)};
            return;
        }
        if (p.sequence != nextSequence(last_)) {
            out += "\x15";
            return;
        }
        last_ = p.sequence;
        window_.clear();  // the program has seen all we sent
        received.push_back(std::string(1, char(p.type)) + p.data);
        if (p.type == '+')
            parameters(p);
        else if (p.type == 'T' && !p.data.empty() && p.data[0] == 'r')
            resumeRequest(p);
        else if (direction == 'U')
            uploaded(p);
    }

    void onAck(int digit) override
    {
        quietTicks_ = 0;
        if (startPending_) {
            if (digit == 0) {  // the end of the B Plus answer to ENQ
                startPending_ = false;
                send('+', encodeParameters(offer), {CheckMethod::Checksum, QuoteSet::everything()});
            }
            return;
        }
        for (size_t i = 0; i < window_.size(); ++i) {
            if (window_[i].sequence != digit)
                continue;
            bool closing = window_[i].type == 'T' && window_[i].data == "C";
            bool request = window_[i].type == 'T' && window_[i].data[0] == 'D';
            window_.erase(window_.begin(), window_.begin() + static_cast<long>(i) + 1);
            if (closing)
                done = true;
            if (request) {
                if (!fileInformation.empty())
                    queue('T', fileInformation);
                queueFile(0);
            }
            if (resyncing_) {
                resyncing_ = false;
                resend();
            }
            pump();
            return;
        }
        if (resyncing_) {  // the program holds none of what is outstanding
            resyncing_ = false;
            resend();
        }
    }

    void onNak() override
    {
        quietTicks_ = 0;
        ++naks;
        if (!window_.empty()) {
            out += "\x05\x05";
            resyncing_ = true;
        }
    }

    void onEnquiry() override { out += std::string{'\x10', char('0' + last_)}; }
    void onWait() override {}
    void onFallback() override {}

    void parameters(const ReceivedPacket& p)
    {
        Parameters theirs = parseParameters(p.data);
        Agreement a = agree(offer, theirs);
        if (acknowledgeParameters)
            out += std::string{'\x10', char('0' + p.sequence)};
        rules_ = {a.method, a.quotes};
        reader_.setMethod(a.method);
        reader_.setQuotes(a.quotes);
        window_size_ = static_cast<size_t>(a.sendWindow) + 1;
        block_ = a.blockBytes;
        agreement = a;
        // After "TD" the host waits for the program's answer: an ACK, or a resume request.
        send('T', std::string(1, direction) + "B" + requestName + requestFacts);
    }

public:
    Agreement agreement;

private:
    void resumeRequest(const ReceivedPacket& p)
    {
        unsigned long long held = 0;
        unsigned check = 0;
        std::sscanf(p.data.c_str() + 1, "%llu %u", &held, &check);
        resumeAsked = p.data;
        Crc16 crc;
        crc.add(reinterpret_cast<const uint8_t*>(file.data()), std::min<size_t>(held, file.size()));
        out += std::string{'\x10', char('0' + p.sequence)};
        pending_.clear();
        if (held <= file.size() && crc.value() == check) {
            queueFile(held);
        } else if (agreement.downloadResume >= 2) {
            queue('T', "f");
            queueFile(0);
        } else {
            send('F', "rResume failed");
            done = true;
        }
        pump();
    }

public:
    std::string resumeAsked;

private:
    void uploaded(const ReceivedPacket& p)
    {
        out += std::string{'\x10', char('0' + p.sequence)};
        if (p.type == 'N')
            file += p.data;
        if (p.type == 'T' && p.data == "C")
            done = true;
    }

    void queueFile(size_t from)
    {
        for (size_t at = from; at < file.size(); at += block_)
            queue('N', file.substr(at, block_));
        queue('T', "C");
        pump();
    }

    void queue(uint8_t type, const std::string& data) { pending_.push_back({0, type, data}); }

    void pump()
    {
        while (window_.size() < window_size_ && !pending_.empty()) {
            Sent next = pending_.front();
            pending_.pop_front();
            send(next.type, next.data);
        }
    }

    void send(uint8_t type, const std::string& data) { send(type, data, rules_); }

    void send(uint8_t type, const std::string& data, const LineRules& rules)
    {
        last_ = nextSequence(last_);
        window_.push_back({last_, type, data});
        transmit(window_.back(), rules);
    }

    void transmit(const Sent& s, const LineRules& rules)
    {
        int index = packetsSent++;
        if (drop && drop(index, s.type))
            return;
        std::string wire = encodePacket(s.sequence, s.type, s.data, rules);
        if (corrupt && corrupt(index, s.type))
            wire[wire.size() / 2] ^= 0x01;
        out += wire;
    }

    void resend()
    {
        for (const auto& s : window_)
            transmit(s, s.type == '+' ? LineRules{CheckMethod::Checksum, QuoteSet::everything()} : rules_);
    }

    PacketReader reader_;
    LineRules rules_;
    int last_ = 0;
    bool startPending_ = true;
    bool resyncing_ = false;
    int quietTicks_ = 0;
    size_t window_size_ = 1;
    size_t block_ = 512;
    std::deque<Sent> window_;
    std::deque<Sent> pending_;
};

} // namespace bplus_test
