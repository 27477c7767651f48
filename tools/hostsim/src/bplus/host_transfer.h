// host_transfer.h: the host's side of a B Plus transfer: the ENQ start, the "+" parameter exchange, then a
// download (T D, N packets in a send-ahead window, T C, with resume) or an upload (T U, receiving N packets).
#pragma once

#include <cstdint>
#include <string>

#include "bplus/packet.h"

namespace hostsim::bplus {

// What the transfer needs from the call.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual int readByte(int timeoutMs) = 0;   // -1 when nothing came in time
  virtual void write(const std::string& bytes) = 0;
  virtual bool chance(double rate) = 0;
  virtual void note(const std::string& text) = 0;
  [[noreturn]] virtual void dropCarrier() = 0;
};

// The host's transport parameters, as sent in its "+" packet (positions 1 to 17).
struct Offer {
  uint8_t sendWindow = 1, receiveWindow = 1, blockUnits = 8, method = kCrc, quoteLevel = 1, transportLayer = 0;
  QuoteSet quotes;
  uint8_t downloadResume = 2, uploadResume = 0, fileInfo = 0;
  std::string body() const;
  static Offer parse(const std::string& body);   // missing trailing bytes are 0
};

// What both sides agreed, seen from the host.
struct Agreed {
  int sendWindow = 0;        // packets beyond the first that the host may have unacknowledged
  size_t blockSize = 512;
  int method = kChecksum;
  QuoteSet quotes = QuoteSet::standard();
  int downloadResume = 0, uploadResume = 0, fileInfo = 0;
};
Agreed agree(const Offer& host, const Offer& terminal);

struct Faults {
  double corruptRate = 0, loseRate = 0;
  double dropAt = -1;        // fraction of the file after which the carrier drops; <0 never
};

struct Outcome {
  bool completed = false;
  std::string reason;        // why not, for the transcript and the caller
  std::string data;          // an upload's bytes
  uint64_t resumedFrom = 0;
  int errors = 0;
};

class HostTransfer {
 public:
  HostTransfer(Channel& channel, const Offer& offer, const Faults& faults, int timeoutMs)
      : channel_(channel), offer_(offer), faults_(faults), timeoutMs_(timeoutMs) {}

  // `info` follows the name in "TD" (" size 0 yyyymmdd seconds" or nothing); `stamp` ("yyyymmdd seconds",
  // or empty) is the file's date in "TI".
  Outcome download(const std::string& name, bool binary, const std::string& content, const std::string& info,
                   const std::string& stamp = "");
  Outcome upload(const std::string& name, bool binary);
  const Agreed& agreed() const { return agreed_; }

 private:
  bool start(Outcome& outcome);
  bool exchangeParameters(Outcome& outcome);
  Event waitEvent(int timeoutMs);
  char nextSeq() const { return lastSeq_ == '9' ? '0' : static_cast<char>(lastSeq_ + 1); }
  void transmit(const std::string& wire, char seq, bool faulty);
  void ack(char seq);
  // Sends one packet and waits for its acknowledgement; a packet answer comes back in reply.
  bool sendAndWait(char type, const std::string& body, Outcome& outcome, Packet* reply);
  bool sendData(const std::string& content, uint64_t offset, Outcome& outcome);
  void fail(Outcome& outcome, const std::string& reason, char code = 'E');
  // The terminal's failure packet ended the transfer: its text becomes the outcome's reason.
  void terminalEnded(Outcome& outcome, const std::string& packetText);
  void terminalLeftProtocol(Outcome& outcome);
  // While the host sends: the terminal's good failure packet (acknowledged) or its DLE + ends the
  // transfer; true then, with the outcome's reason set.
  bool terminalStopped(const Event& ev, Outcome& outcome);

  Channel& channel_;
  Offer offer_;
  Faults faults_;
  int timeoutMs_;
  Agreed agreed_;
  Reader reader_;
  char lastSeq_ = '0';
  static constexpr int kMaxErrors = 10;
};

}  // namespace hostsim::bplus
