// host_transfer.cpp: the host side of B Plus.
//
// Sequence digits form one counter for both directions: every packet either side sends carries the digit
// after the last one sent or received, and an acknowledgement is DLE and the digit of the packet it accepts.
// The sender keeps every unacknowledged packet; an acknowledgement releases it and all before it. A NAK
// resends every outstanding packet; a time-out sends ENQ, and the answer (DLE + the last digit the terminal
// took) releases what arrived before everything left is sent again. Ten errors in a row end the transfer.
#include "bplus/host_transfer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <sstream>

namespace hostsim::bplus {

namespace {
using Clock = std::chrono::steady_clock;
}

// Runs the host's half of a file transfer over a Channel. download and upload both begin with
// start, which takes the digit counter from the terminal and, when the answer holds a plus, lets
// exchangeParameters settle agreed_, with which later packets are coded. download then sends
// control packets one at a time through sendAndWait and the file through sendData, several at a
// time; upload has its own receiving loop. lastSeq_ is shared by all of them and must move with
// each new packet sent or accepted, because nextSeq derives both the next digit to send and the
// next one to expect from it.
std::string Offer::body() const {
  std::string b;
  b.push_back(static_cast<char>(sendWindow));
  b.push_back(static_cast<char>(receiveWindow));
  b.push_back(static_cast<char>(blockUnits));
  b.push_back(static_cast<char>(method));
  b.push_back(static_cast<char>(quoteLevel));
  b.push_back(static_cast<char>(transportLayer));
  for (uint8_t m : quotes.mask) b.push_back(static_cast<char>(m));
  b.push_back(static_cast<char>(downloadResume));
  b.push_back(static_cast<char>(uploadResume));
  b.push_back(static_cast<char>(fileInfo));
  return b;
}

// Reads by position what body() writes: six single bytes, the quote mask at 6 to 13, then three
// bytes at 14 to 16. A body of 14 bytes leaves both resume levels and fileInfo at 0, which agree()
// then keeps as off.
Offer Offer::parse(const std::string& body) {
  auto at = [&](size_t i) { return i < body.size() ? static_cast<uint8_t>(body[i]) : uint8_t{0}; };
  Offer o;
  o.sendWindow = at(0);
  o.receiveWindow = at(1);
  o.blockUnits = at(2);
  o.method = at(3);
  o.quoteLevel = at(4);
  o.transportLayer = at(5);
  uint8_t q[8];
  for (int i = 0; i < 8; ++i) q[i] = at(6 + static_cast<size_t>(i));
  o.quotes = QuoteSet::fromBytes(q);
  o.downloadResume = at(14);
  o.uploadResume = at(15);
  o.fileInfo = at(16);
  return o;
}

// Takes the lower value of each capability, so neither side is asked for more than it offered. The
// host's send window is held against the terminal's receive window, as those two describe the same
// direction.
Agreed agree(const Offer& host, const Offer& terminal) {
  Agreed a;
  a.sendWindow = std::min(host.sendWindow, terminal.receiveWindow);
  // Zero block units count as 4: a host with 8 and a terminal with 0 agree on 4 * 128 = 512 bytes.
  int hostUnits = host.blockUnits ? host.blockUnits : 4;
  int termUnits = terminal.blockUnits ? terminal.blockUnits : 4;
  a.blockSize = static_cast<size_t>(std::min(hostUnits, termUnits)) * 128;
  a.method = std::min(host.method, terminal.method);
  // Quoting is the one setting that grows: a character either side wants quoted is quoted by both.
  a.quotes = host.quotes | terminal.quotes;
  a.downloadResume = std::min(host.downloadResume, terminal.downloadResume);
  a.uploadResume = std::min(host.uploadResume, terminal.uploadResume);
  a.fileInfo = std::min(host.fileInfo, terminal.fileInfo);
  return a;
}

// Feeds bytes to reader_ until one completes an event. The deadline is fixed on entry, so stray
// bytes or a slow packet do not extend the wait; at the deadline the result is an empty event, and
// a half-read packet stays in reader_ for the next call.
Event HostTransfer::waitEvent(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return Event{};
    int b = channel_.readByte(left);
    if (b < 0) continue;
    Event ev = reader_.feed(static_cast<uint8_t>(b));
    if (ev.kind != Event::None) return ev;
  }
}

void HostTransfer::ack(char seq) {
  std::string a;
  a.push_back(static_cast<char>(DLE));
  a.push_back(seq);
  channel_.write(a);
}

// Sends a packet, or plays a line fault on it when faulty is set. Loss is drawn first, so a lost
// packet is not also counted as corrupted. The damage is done to a copy, which leaves the caller's
// wire intact for resending. wire must not be empty.
void HostTransfer::transmit(const std::string& wire, char seq, bool faulty) {
  if (faulty && channel_.chance(faults_.loseRate)) {
    channel_.note(std::string("fault: B Plus packet ") + seq + " lost");
    return;
  }
  if (faulty && channel_.chance(faults_.corruptRate)) {
    channel_.note(std::string("fault: B Plus packet ") + seq + " corrupted");
    std::string bad = wire;
    // The last wire byte belongs to the check value, so flipping one bit there spoils the packet
    // without touching its framing.
    uint8_t last = static_cast<uint8_t>(bad.back()) ^ 0x01;
    // The flip must not produce a control byte the terminal would act on: 0x11 becomes 0x10, which
    // is DLE and would make it wait for another byte, so it is sent as 0x50 instead.
    if (last == ETX || last == DLE || last == ENQ || last == NAK) last ^= 0x40;
    bad.back() = static_cast<char>(last);
    channel_.write(bad);
    return;
  }
  channel_.write(wire);
}

void HostTransfer::terminalEnded(Outcome& outcome, const std::string& packetText) {
  outcome.reason = "the terminal ended the transfer: " + packetText;
  channel_.note("bplus: " + outcome.reason);
}

bool HostTransfer::terminalStopped(const Event& ev, Outcome& outcome) {
  // The digit is not compared with the expected one, and the acknowledgement carries the packet's
  // own digit, so a terminal can give up at whatever point of the window it has reached.
  if (ev.kind == Event::Received && ev.packet.type == 'F' && ev.packet.good) {
    ack(ev.packet.sequence);
    terminalEnded(outcome, ev.packet.body);
    return true;
  }
  if (ev.kind == Event::DlePlus) {
    terminalLeftProtocol(outcome);
    return true;
  }
  return false;
}

void HostTransfer::terminalLeftProtocol(Outcome& outcome) { outcome.reason = "the terminal went back to terminal mode"; }

void HostTransfer::fail(Outcome& outcome, const std::string& reason, char code) {
  outcome.completed = false;
  outcome.reason = reason;
  // A failure packet tells the terminal to leave protocol mode; its digit is not checked.
  std::string body(1, code);
  body += reason;
  // The digit is not stored in lastSeq_ and no answer is awaited; the next transfer takes a new
  // digit in start().
  channel_.write(encodePacket(nextSeq(), 'F', body, agreed_.method, agreed_.quotes));
  channel_.note("bplus: failed: " + reason);
}

// ENQ until the terminal answers DLE [+ [+]] DLE digit; the digit seeds the sequence counter.
bool HostTransfer::start(Outcome& outcome) {
  // One object can run several transfers, so the previous agreement and any half-read packet are
  // dropped. A terminal that answers without a plus gets no parameter exchange and runs on these
  // defaults.
  agreed_ = Agreed{};
  reader_ = Reader{};
  for (int attempt = 0; attempt < 5; ++attempt) {
    channel_.write(std::string(1, static_cast<char>(ENQ)));
    // State 0 looks for DLE, 1 has seen it, 2 has seen a plus. For DLE + + DLE 0 the states run 1,
    // 2, 2, 1 with pluses at 2, then the digit makes lastSeq_ '0', so the host's first packet
    // carries '1'.
    int state = 0, pluses = 0;
    auto deadline = Clock::now() + std::chrono::milliseconds(std::min(timeoutMs_, 3000));
    while (Clock::now() < deadline) {
      int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
      // The time left is cut to whole milliseconds and can come out as 0 just before the deadline,
      // so at least 1 ms is asked for.
      int b = channel_.readByte(std::max(1, left));
      if (b < 0) continue;
      if (state == 0) {
        if (b == DLE) state = 1;
      } else if (state == 1) {
        if (b >= '0' && b <= '9') {
          lastSeq_ = static_cast<char>(b);
          channel_.note(std::string("bplus: terminal answers ") + (pluses == 2 ? "B Plus" : pluses == 1 ? "Quick B" : "B"));
          return pluses == 0 || exchangeParameters(outcome);
        }
        if (b == '+') {
          pluses = 1;
          state = 2;
        } else if (b != DLE) {
          state = 0;
          pluses = 0;
        }
      } else if (state == 2) {
        if (b == '+') pluses = 2;
        else if (b == DLE) state = 1;
        else if (b != 'R') state = 0, pluses = 0;   // 'R' asks for relaxed timing: taken as given
      }
    }
  }
  outcome.reason = "the terminal did not answer the ENQ";
  channel_.note("bplus: " + outcome.reason);
  return false;
}

bool HostTransfer::exchangeParameters(Outcome& outcome) {
  // The "+" packets travel with the checksum and every control character quoted.
  char mine = nextSeq();
  // Nothing is agreed yet, so this packet uses fixed settings instead of agreed_, and the reader
  // is set to the same checksum below. After an answer of '0' the host's packet is '1' and the
  // terminal's must be '2'.
  std::string wire = encodePacket(mine, '+', offer_.body(), kChecksum, QuoteSet::everything());
  lastSeq_ = mine;
  char theirs = nextSeq();
  reader_.setMethod(kChecksum);
  transmit(wire, mine, false);
  for (int errors = 0; errors < kMaxErrors;) {
    Event ev = waitEvent(timeoutMs_);
    if (ev.kind == Event::Ack || ev.kind == Event::Wait) continue;   // an explicit ACK of ours may come first
    if (ev.kind == Event::Received && ev.packet.type == '+' && ev.packet.sequence == theirs) {
      if (!ev.packet.good) {
        ++errors;
        ++outcome.errors;
        // Only the terminal's packet was damaged, so it is asked for again; the host's own is not
        // resent here.
        channel_.write(std::string(1, static_cast<char>(NAK)));
        continue;
      }
      Offer terminal = Offer::parse(ev.packet.body);
      agreed_ = agree(offer_, terminal);
      lastSeq_ = theirs;
      ack(theirs);
      // The reader changes its check method only now, after the terminal's packet was read with
      // the checksum and before the next one arrives under the agreed method.
      reader_.setMethod(agreed_.method);
      // Blocks below 512 bytes still leave room for longer control packets: 128 gives a limit of
      // 576, 1024 gives 1088.
      reader_.setLimit(std::max<size_t>(agreed_.blockSize, 512) + 64);
      std::ostringstream n;
      n << "bplus: agreed window " << agreed_.sendWindow << ", block " << agreed_.blockSize << ", "
        << (agreed_.method == kCrc ? "CRC" : "checksum") << ", resume " << agreed_.downloadResume;
      channel_.note(n.str());
      return true;
    }
    if (ev.kind == Event::Received && ev.packet.type == 'F') {
      ack(ev.packet.sequence);
      outcome.reason = "the terminal sent a failure packet";
      return false;
    }
    ++errors;
    ++outcome.errors;
    // A time-out or an unexpected event sends the same bytes with the same digit again, so the
    // terminal can tell a repeat from a new packet.
    transmit(wire, mine, false);
  }
  fail(outcome, "no parameters from the terminal");
  return false;
}

// Keeps one packet in flight and resends it on a NAK, a time-out or an unusable packet, up to
// kMaxErrors times. When it returns false the outcome already holds the reason. On a plain
// acknowledgement reply is left as it was, so the caller must be able to tell that from an answer.
bool HostTransfer::sendAndWait(char type, const std::string& body, Outcome& outcome, Packet* reply) {
  char seq = nextSeq();
  std::string wire = encodePacket(seq, type, body, agreed_.method, agreed_.quotes);
  lastSeq_ = seq;
  char answerSeq = nextSeq();
  transmit(wire, seq, true);
  for (int errors = 0; errors < kMaxErrors;) {
    Event ev = waitEvent(timeoutMs_);
    if (terminalStopped(ev, outcome)) return false;
    switch (ev.kind) {
      case Event::Ack:
        if (ev.digit == seq) return true;
        continue;   // an old acknowledgement
      case Event::Wait:
        continue;
      case Event::Received:
        // A good packet with the digit after ours shows that ours arrived, so it stands for the
        // acknowledgement as well.
        if (reply && ev.packet.good && ev.packet.sequence == answerSeq) {
          lastSeq_ = answerSeq;
          ack(answerSeq);
          *reply = ev.packet;
          return true;
        }
        break;
      default:
        break;
    }
    ++errors;
    ++outcome.errors;
    transmit(wire, seq, true);
  }
  fail(outcome, "too many errors");
  return false;
}

// Sends content from offset on, keeping up to a window of packets in flight, and returns true only
// once the last is acknowledged. An offset at the end of content, or empty content, sends nothing
// and succeeds.
bool HostTransfer::sendData(const std::string& content, uint64_t offset, Outcome& outcome) {
  struct Outstanding {
    char seq;
    std::string wire;
  };
  std::deque<Outstanding> outstanding;
  // A sendWindow of 1 allows two packets in flight. Digits repeat after ten, so no more than nine
  // may be outstanding if an old acknowledgement is not to match a new packet.
  size_t window = static_cast<size_t>(agreed_.sendWindow) + 1;
  uint64_t next = offset;
  bool enquired = false;
  int errors = 0;
  auto resendAll = [&]() {
    for (auto& o : outstanding) transmit(o.wire, o.seq, true);
  };
  while (next < content.size() || !outstanding.empty()) {
    while (outstanding.size() < window && next < content.size()) {
      // Testing next > offset lets at least one packet go out first. With dropAt 0.5, 2048 bytes
      // and 512-byte blocks, the carrier drops before the third packet, when next is 1024.
      // dropCarrier does not return.
      if (faults_.dropAt >= 0 && content.size() > 0 &&
          static_cast<double>(next) >= faults_.dropAt * static_cast<double>(content.size()) && next > offset)
        channel_.dropCarrier();
      size_t n = std::min<uint64_t>(agreed_.blockSize, content.size() - next);
      char seq = nextSeq();
      lastSeq_ = seq;
      // The encoded packet is queued before it is sent, so one lost by transmit can still be
      // resent with the same digit.
      outstanding.push_back({seq, encodePacket(seq, 'N', content.substr(next, n), agreed_.method, agreed_.quotes)});
      transmit(outstanding.back().wire, seq, true);
      next += n;
    }
    Event ev = waitEvent(timeoutMs_);
    if (terminalStopped(ev, outcome)) return false;
    switch (ev.kind) {
      case Event::Ack: {
        auto it = std::find_if(outstanding.begin(), outstanding.end(), [&](const Outstanding& o) { return o.seq == ev.digit; });
        if (it != outstanding.end()) {
          // With packets 3, 4 and 5 outstanding, an acknowledgement of 4 releases 3 and 4. A digit
          // that matches none releases nothing and leaves the error count alone.
          outstanding.erase(outstanding.begin(), it + 1);
          // Progress clears the run of errors, while outcome.errors keeps the total for the
          // report.
          errors = 0;
        }
        // After an ENQ the acknowledgement names the last packet the terminal took, so whatever is
        // still queued did not arrive and goes out again.
        if (enquired) {
          enquired = false;
          resendAll();
        }
        continue;
      }
      case Event::Nak:
        ++errors;
        ++outcome.errors;
        resendAll();
        break;
      case Event::Wait:
        continue;
      case Event::Received:   // other than a failure packet
      case Event::DlePlus:    // taken above
      case Event::Enq:
        continue;
      case Event::None:
        // Time-out: ask where the terminal is; a second time-out in a row resends without asking.
        ++errors;
        ++outcome.errors;
        if (enquired) {
          enquired = false;
          resendAll();
        } else {
          enquired = true;
          channel_.write(std::string(2, static_cast<char>(ENQ)));
        }
        break;
    }
    // Reached only after a NAK or a time-out; the other events continue the loop without counting.
    if (errors >= kMaxErrors) {
      fail(outcome, "too many errors");
      return false;
    }
  }
  return true;
}

// The steps are fixed: the request, a possible resume answer, the optional file information, the
// data, then the closing packet. Each must succeed before the next, and completed is set only
// after the closing packet is acknowledged.
Outcome HostTransfer::download(const std::string& name, bool binary, const std::string& content, const std::string& info,
                               const std::string& stamp) {
  Outcome outcome;
  if (!start(outcome)) return outcome;
  Packet reply;
  std::string t = std::string("D") + (binary ? 'B' : 'A') + name + info;
  if (!sendAndWait('T', t, outcome, &reply)) return outcome;
  uint64_t offset = 0;
  // A resume answer is 'r', the number of bytes the terminal holds and their CRC in decimal, as in
  // "r1024 4660". With any other good answer, or a plain acknowledgement, offset stays 0.
  if (reply.type == 'T' && !reply.body.empty() && reply.body[0] == 'r') {
    std::istringstream in(reply.body.substr(1));
    uint64_t held = 0;
    unsigned long check = 0;
    in >> held >> check;
    if (agreed_.downloadResume == 0) {
      fail(outcome, "Resume was not agreed", 'N');
      return outcome;
    }
    // The length is tested before the CRC is taken, so a terminal holding more than the file has
    // counts as a mismatch. If it holds the whole file, the match leaves sendData nothing to send.
    bool match = in && held <= content.size() && crc16(content.substr(0, held)) == check;
    channel_.note("bplus: resume offered at " + std::to_string(held) + (match ? ", check value matches" : ", check value differs"));
    if (match) {
      offset = held;
      outcome.resumedFrom = held;
    } else if (agreed_.downloadResume >= 2) {
      // At level 2 a mismatch does not end the transfer: offset is still 0, so the whole file is
      // sent after this packet is acknowledged.
      if (!sendAndWait('T', "f", outcome, nullptr)) return outcome;
    } else {
      fail(outcome, "resume check failed", 'r');
      return outcome;
    }
  } else if (reply.type == 'F') {
    return outcome;
  }
  if (agreed_.fileInfo) {
    // The zero byte is added as a char because inside a literal it would end the text. upload()
    // skips the same three leading bytes before it reads the size.
    std::string fi = std::string("I") + (binary ? 'B' : 'A') + '\0' + std::to_string(content.size()) + " 0 " +
                     (stamp.empty() ? "0 0" : stamp) + " 0 0 ";
    std::string title = name.substr(name.find_last_of("\\/:") == std::string::npos ? 0 : name.find_last_of("\\/:") + 1);
    // One byte holds the title's length, so both the length and the title are cut at 255.
    fi.push_back(static_cast<char>(std::min<size_t>(title.size(), 255)));
    fi += title.substr(0, 255);
    if (!sendAndWait('T', fi, outcome, nullptr)) return outcome;
  }
  if (!sendData(content, offset, outcome)) return outcome;
  if (!sendAndWait('T', "C", outcome, nullptr)) return outcome;
  outcome.completed = true;
  channel_.note("bplus: sent " + std::to_string(content.size() - offset) + " bytes, " + std::to_string(outcome.errors) + " errors");
  return outcome;
}

// Sends the request, then takes packets strictly in digit order until the closing 'C' packet. The
// request's bytes are kept, because until the first good packet arrives a time-out may mean the
// request itself was lost.
Outcome HostTransfer::upload(const std::string& name, bool binary) {
  Outcome outcome;
  if (!start(outcome)) return outcome;
  char tSeq = nextSeq();
  std::string tWire = encodePacket(tSeq, 'T', std::string("U") + (binary ? 'B' : 'A') + name, agreed_.method, agreed_.quotes);
  lastSeq_ = tSeq;
  transmit(tWire, tSeq, false);
  bool started = false;
  uint64_t expectedSize = 0;
  int errors = 0;
  for (;;) {
    Event ev = waitEvent(timeoutMs_);
    if (ev.kind == Event::Received) {
      Packet& p = ev.packet;
      char expected = nextSeq();
      // Faults are drawn only for packets that would be accepted. A lost one gets no answer, as if
      // it had not arrived; a corrupted one has good cleared here so that the test below sends the
      // NAK.
      if (p.good && p.sequence == expected) {
        if (channel_.chance(faults_.loseRate)) {
          channel_.note(std::string("fault: received B Plus packet ") + p.sequence + " lost");
          continue;
        }
        if (channel_.chance(faults_.corruptRate)) {
          channel_.note(std::string("fault: received B Plus packet ") + p.sequence + " corrupted");
          p.good = false;
        }
      }
      if (!p.good) {
        ++errors;
        ++outcome.errors;
        channel_.write(std::string(1, static_cast<char>(NAK)));
      } else if (p.sequence == expected) {
        started = true;
        errors = 0;
        // The counter moves before the data is used, so a repeat of this packet no longer matches
        // expected and its bytes are not appended twice.
        lastSeq_ = expected;
        ack(expected);
        if (p.type == 'N') {
          outcome.data += p.body;
          // Without a size from an 'I' packet no fraction can be worked out, so the carrier drops
          // at the first data packet.
          if (faults_.dropAt >= 0 &&
              (expectedSize ? static_cast<double>(outcome.data.size()) >= faults_.dropAt * static_cast<double>(expectedSize)
                            : true))
            channel_.dropCarrier();
        } else if (p.type == 'T' && !p.body.empty() && p.body[0] == 'C') {
          outcome.completed = true;
          channel_.note("bplus: received " + std::to_string(outcome.data.size()) + " bytes, " +
                        std::to_string(outcome.errors) + " errors");
          return outcome;
        } else if (p.type == 'T' && !p.body.empty() && p.body[0] == 'I') {
          std::istringstream in(p.body.substr(std::min<size_t>(3, p.body.size())));
          in >> expectedSize;
        } else if (p.type == 'F') {
          terminalEnded(outcome, p.body);
          return outcome;
        }
        continue;
      } else if (p.sequence == lastSeq_ && started) {
        ack(lastSeq_);   // a duplicate: acknowledged again, dropped
        continue;
      } else if (p.type == 'F') {
        ack(p.sequence);
        terminalEnded(outcome, p.body);
        return outcome;
      } else {
        ++errors;
        ++outcome.errors;
        channel_.write(std::string(1, static_cast<char>(NAK)));
      }
    } else if (ev.kind == Event::Enq) {
      // Names the last packet taken, from which the terminal can tell what to send again.
      ack(lastSeq_);
      continue;
    } else if (ev.kind == Event::Ack || ev.kind == Event::Wait) {
      // An acknowledgement of the request is not recorded; the first good packet in order is what
      // sets started.
      continue;
    } else if (ev.kind == Event::DlePlus) {
      terminalLeftProtocol(outcome);
      return outcome;
    } else {
      ++errors;
      ++outcome.errors;
      // Nothing yet: the upload request may have been lost; later, ask for the packet again.
      if (!started) transmit(tWire, tSeq, false);
      else channel_.write(std::string(1, static_cast<char>(NAK)));
    }
    if (errors >= kMaxErrors) {
      fail(outcome, "too many errors");
      return outcome;
    }
  }
}

}  // namespace hostsim::bplus
