// call.cpp: pacing, the guarded "+++" escape to the modem's command state, and the carrier faults.
#include "call.h"

#include <algorithm>
#include <thread>

#include "modem.h"

namespace hostsim {

// Carries the host's bytes between the cable and a connected call. Wire paces and logs what goes
// out and cuts the carrier once the call's byte budget is spent; Call queues what comes in,
// holding back plus signs that may begin an escape. Input runs from Wire::read() through fill()
// and take() into input_, which readByte() empties. The end of a call travels as a thrown
// CallEnded, so no return value reports it.
int Wire::read(uint8_t* buffer, size_t capacity, int timeoutMs) {
  int n = line_.read(buffer, capacity, timeoutMs);
  if (n < 0) throw CallEnded{CallEnded::PeerGone};
  if (n > 0) transcript_.received(buffer, static_cast<size_t>(n), secret_);
  return n;
}

void Wire::write(const std::string& bytes) {
  if (bytes.empty()) return;
  size_t allowed = bytes.size();
  bool dropping = false;
  // Reaching the limit exactly also drops the call. With a limit of 1000 and 990 bytes already
  // sent, a 20-byte write sends 10 and then throws.
  if (inCall_ && !dropped_ && options_.dropAfterBytes >= 0 && callBytes_ + static_cast<long>(bytes.size()) >= options_.dropAfterBytes) {
    allowed = static_cast<size_t>(std::max(0L, options_.dropAfterBytes - callBytes_));
    dropping = true;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // Pace in small slices: a byte is ten bits on an asynchronous line.
  size_t slice = options_.lineRate > 0 ? std::max<size_t>(1, static_cast<size_t>(options_.lineRate / 10 / 50)) : allowed;
  for (size_t done = 0; done < allowed;) {
    size_t n = std::min(slice, allowed - done);
    // paceUntil_ outlives a single write(), so a run of short writes is held to the line rate too.
    // At 2400 a slice is 2400 / 10 / 50 = 4 bytes and takes 16666 microseconds.
    if (options_.lineRate > 0) {
      auto now = Clock::now();
      if (paceUntil_ > now) std::this_thread::sleep_until(paceUntil_);
      auto start = std::max(now, paceUntil_);
      paceUntil_ = start + std::chrono::microseconds(static_cast<long long>(n) * 10 * 1000000 / options_.lineRate);
    }
    if (!line_.write(data + done, n)) throw CallEnded{CallEnded::PeerGone};
    transcript_.sent(data + done, n);
    done += n;
  }
  callBytes_ += static_cast<long>(allowed);
  if (dropping) {
    dropped_ = true;
    transcript_.note("fault: carrier dropped after " + std::to_string(callBytes_) + " bytes");
    throw CallEnded{CallEnded::CarrierDropped};
  }
}

Call::Call(Wire& wire, Modem& modem, const Options& options, std::mt19937& rng)
    : wire_(wire), modem_(modem), options_(options), rng_(rng) {
  connectedAt_ = Clock::now();
  lastByte_ = connectedAt_;
}

void Call::releaseHeldPluses() {
  for (; heldPluses_ > 0; --heldPluses_) input_.push_back('+');
}

// A plus is held only after guardMs of silence. A fourth plus, or another byte, shows the run was
// data: the held ones enter input_ ahead of it, so the order is kept.
void Call::take(uint8_t byte, Clock::time_point now) {
  auto guard = std::chrono::milliseconds(options_.guardMs);
  if (heldPluses_ > 0) {
    if (byte == '+' && heldPluses_ < 3) {
      ++heldPluses_;
      lastByte_ = now;
      return;
    }
    releaseHeldPluses();
  } else if (byte == '+' && now - lastByte_ >= guard) {
    heldPluses_ = 1;
    lastByte_ = now;
    return;
  }
  input_.push_back(byte);
  lastByte_ = now;
}

void Call::fill(int timeoutMs) {
  auto guard = std::chrono::milliseconds(options_.guardMs);
  auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (heldPluses_ > 0) {
      int guardLeft = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(lastByte_ + guard - Clock::now()).count());
      // Wakes when the guard time after the last plus runs out. The cast cuts fractions of a
      // millisecond, and the extra 1 keeps the wait from ending early.
      wait = std::max(0, std::min(wait, guardLeft + 1));
    }
    uint8_t buffer[4096];
    int n = wire_.read(buffer, sizeof buffer, std::max(wait, 0));
    auto now = Clock::now();
    for (int i = 0; i < n; ++i) take(buffer[i], now);
    if (heldPluses_ > 0 && now - lastByte_ >= guard) {
      if (heldPluses_ == 3) {
        heldPluses_ = 0;
        wire_.transcript().note("modem: escape to command state");
        modem_.escapeFromCall(*this);   // returns on ATO; hang-up throws
        lastByte_ = Clock::now();
      } else {
        releaseHeldPluses();
      }
    }
    if (!input_.empty() || now >= deadline || g_stopping) return;
  }
}

int Call::readByte(int timeoutMs) {
  if (input_.empty()) fill(timeoutMs);
  if (g_stopping) throw CallEnded{CallEnded::PeerGone};
  if (input_.empty()) return -1;
  uint8_t b = input_.front();
  input_.pop_front();
  return b;
}

void Call::write(const std::string& bytes) { wire_.write(bytes); }

void Call::discardInput() {
  input_.clear();
  heldPluses_ = 0;
}

void Call::hangUp() { throw CallEnded{CallEnded::LoggedOff}; }

void Call::dropCarrier() {
  wire_.transcript().note("fault: carrier dropped");
  throw CallEnded{CallEnded::CarrierDropped};
}

bool Call::chance(double rate) {
  // A zero rate draws no number, so a fault that is turned off leaves the random sequence as it
  // was.
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < rate;
}

}  // namespace hostsim
