// call.h: the byte path of a connected call: pacing, the "+++" escape, the carrier faults, the transcript.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "line.h"
#include "options.h"
#include "transcript.h"

namespace hostsim {

// Thrown through the host's code when the call is over, whoever ended it.
struct CallEnded {
  enum Reason { PeerGone, HungUp, CarrierDropped, LoggedOff } reason;
};

using Clock = std::chrono::steady_clock;

// The raw cable with the transcript, the pacing to the line rate and the byte-count fault.
class Wire {
 public:
  Wire(Line& line, Transcript& transcript, const Options& options) : line_(line), transcript_(transcript), options_(options) {}
  // Bytes that arrived within timeoutMs (0: none). Throws PeerGone.
  int read(uint8_t* buffer, size_t capacity, int timeoutMs);
  // Sends everything, paced; throws PeerGone, or CarrierDropped once the call's byte budget is spent.
  void write(const std::string& bytes);
  void startCall() { callBytes_ = 0; inCall_ = true; }
  void endCall() { inCall_ = false; }
  void setSecret(bool on) { secret_ = on; }
  Transcript& transcript() { return transcript_; }
  Line& line() { return line_; }

 private:
  Line& line_;
  Transcript& transcript_;
  const Options& options_;
  bool secret_ = false;
  bool inCall_ = false;
  long callBytes_ = 0;
  bool dropped_ = false;   // --drop-after-bytes strikes in one call only
  Clock::time_point paceUntil_{};
};

class Modem;

// What the host reads and writes while the modem is on line.
class Call {
 public:
  Call(Wire& wire, Modem& modem, const Options& options, std::mt19937& rng);
  // The next byte, or -1 when none came within timeoutMs. Throws CallEnded.
  int readByte(int timeoutMs);
  void write(const std::string& bytes);
  // Bytes the modem had already taken from the cable when the call came up.
  void preload(const std::deque<uint8_t>& bytes) { input_.insert(input_.end(), bytes.begin(), bytes.end()); }
  // Drops whatever the program typed ahead.
  void discardInput();
  void setSecret(bool on) { wire_.setSecret(on); }
  void note(const std::string& text) { wire_.transcript().note(text); }
  // The host hangs up (after OFF): the modem reports NO CARRIER.
  [[noreturn]] void hangUp();
  // A fault: the carrier goes in the middle of things.
  [[noreturn]] void dropCarrier();
  // Fault dice for the B Plus packets.
  bool chance(double rate);
  Clock::time_point connectedAt() const { return connectedAt_; }
  const Options& options() const { return options_; }

 private:
  void fill(int timeoutMs);
  void take(uint8_t byte, Clock::time_point now);
  void releaseHeldPluses();

  Wire& wire_;
  Modem& modem_;
  const Options& options_;
  std::mt19937& rng_;
  std::deque<uint8_t> input_;
  Clock::time_point connectedAt_;
  Clock::time_point lastByte_;
  int heldPluses_ = 0;
};

}  // namespace hostsim
