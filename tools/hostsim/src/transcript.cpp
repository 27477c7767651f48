// transcript.cpp: writes the call transcript, one line per line of text in each direction.
#include "transcript.h"

#include <ctime>

namespace hostsim {

// Turns the raw bytes of a call into printable, time-stamped lines. received() and sent() both
// feed add(), which builds one line in pending_; a line feed, a change of direction, excess
// length, a note or flush() writes it out. Without an open file the calls do nothing.
Transcript::~Transcript() {
  flush();
  if (file_) std::fclose(file_);
}

bool Transcript::open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

std::string Transcript::stamp() const {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

void Transcript::endLine() {
  if (!file_ || pending_.empty()) {
    pending_.clear();
    return;
  }
  std::fputs(pending_.c_str(), file_);
  std::fputc('\n', file_);
  pending_.clear();
}

void Transcript::note(const std::string& text) {
  if (!file_) return;
  endLine();
  direction_ = 0;
  std::fprintf(file_, "%s #  %s\n", stamp().c_str(), text.c_str());
  std::fflush(file_);
}

void Transcript::add(char direction, const uint8_t* data, size_t size, bool secret) {
  if (!file_) return;
  if (direction != direction_) {
    endLine();
    direction_ = direction;
  }
  for (size_t i = 0; i < size; ++i) {
    // The stamp is taken at a line's first byte, not when the line is written.
    if (pending_.empty()) pending_ = stamp() + " " + direction + "  ";
    uint8_t c = data[i];
    if (secret && c != '\r' && c != '\n') {
      pending_ += '*';   // the password never reaches the transcript
    } else if (c == '\r') {
      pending_ += "\\r";
    } else if (c == '\n') {
      pending_ += "\\n";
      endLine();
      continue;
    } else if (c == '\\') {
      // Doubling the backslash keeps a typed "\r" distinct from a real carriage return.
      pending_ += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      pending_ += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      pending_ += hex;
    }
    // Tested after a whole character, so an escape is not split. The prefix takes 16 characters,
    // so plain text breaks after 145.
    if (pending_.size() > 160) endLine();
  }
}

void Transcript::received(const uint8_t* data, size_t size, bool secret) { add('<', data, size, secret); }
void Transcript::sent(const uint8_t* data, size_t size) { add('>', data, size, false); }

void Transcript::flush() {
  if (!file_) return;
  endLine();
  direction_ = 0;
  std::fflush(file_);
}

}  // namespace hostsim
