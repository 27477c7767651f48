// engine_line.cpp: the line layer: opening, queues, sending, receive translation, look-back text, screen.
// The translation detects a transfer's start and masks the password.
#include "zephyn/online/engine_line.h"

#include "text_util.h"

#include <algorithm>
#include <fstream>

namespace zephyn::online {

namespace {
constexpr char kEnq = 5;
constexpr int kQueueClearRounds = 50;
constexpr size_t kLineLimit = 1024;   // a "line" without an end that reaches this length is taken whole
// The look-back text keeps what nobody has taken yet; past this size its oldest lines are dropped, so a
// host that talks while no step reads lines cannot fill memory.
constexpr size_t kLookBackLimit = 65536;

// How many characters at the end of `text` could be the start of `secret` (a proper prefix of it).
size_t secretPrefixAtEnd(const std::string& text, const std::string& secret) {
  for (size_t k = std::min(text.size(), secret.size() - 1); k > 0; --k)
    if (text.compare(text.size() - k, k, secret, 0, k) == 0) return k;
  return 0;
}
}  // namespace

EngineLine::EngineLine(serial::SerialLine* line, const EngineConfig& config, events::EventLoop& loop,
                       Listener& listener)
    : line_(line), config_(config), loop_(loop), listener_(listener) {
  terminalType_ = config_.options.terminalType == 1 ? 1 : 0;
  screen_ = terminal::makeScreen(terminalType_ == 1 ? terminal::Emulation::Ansi : terminal::Emulation::Tty);
  takeParameters();
}

void EngineLine::takeParameters() { parameters_ = deriveLineParameters(config_.comm); }

void EngineLine::setConnected(bool on) {
  connected_ = on;
  if (on) noCarrierHeard_ = false;
}

bool EngineLine::linkGone() {
  if (!open_) return true;
  serial::LineStatus st = line_->status();
  return !st.open || (!st.carrier && st.linkLost);
}

bool EngineLine::takeOpenDevice() {
  if (!line_->status().open) return false;
  open_ = true;
  return true;
}

int EngineLine::open() {
  const LineParameters& p = parameters_;
  int rc = line_->open(config_.comm.port, serial::LineSettings{p.baudRate, p.parity, p.dataBits, p.stopBits});
  if (rc != 0) return rc;
  line_->setBufferSizes(config_.options.receiveBufferSize, config_.options.transmitBufferSize);
  line_->setDtr(true);
  open_ = true;
  return 0;
}

int EngineLine::change() {
  const LineParameters& p = parameters_;
  return line_->change(serial::LineSettings{p.baudRate, p.parity, p.dataBits, p.stopBits});
}

void EngineLine::close() {
  line_->close();
  open_ = false;
  connected_ = false;
}

int EngineLine::clearReceive() {
  received_.clear();
  int code = 0;
  clearQueueUntilEmpty(true, code);
  return code;
}

int EngineLine::clearTransmit() {
  int code = 0;
  clearQueueUntilEmpty(false, code);
  return code;
}

// Clears a queue again until the line reports it empty (within reason).
void EngineLine::clearQueueUntilEmpty(bool receive, int& code) {
  if (!open_) return;
  for (int round = 0; round < kQueueClearRounds; ++round) {
    code = receive ? line_->clearReceive() : line_->clearTransmit();
    if (code != 0) return;
    serial::BufferStatus st;
    line_->bufferStatus(st);
    if ((receive ? st.receive : st.transmit) == 0) return;
  }
}

int EngineLine::putString(std::string_view text) {
  if (!open_) return 0;
  // A text longer than the transmit buffer goes in buffer-sized pieces, so long lines are never refused.
  size_t piece = line_->transmitBufferSize();
  for (size_t at = 0; at < text.size(); at += piece)
    if (int rc = line_->send(text.substr(at, piece))) return rc;
  return 0;
}

int EngineLine::putChar(std::string_view text) {
  for (char c : text) {
    if (!open_) return 0;
    if (int rc = line_->send(std::string_view(&c, 1))) return rc;
    loop_.sleep(config_.timing.minModemCharDelayMs);
    if (loop_.cancel.requested()) return 0;
  }
  return 0;
}

int EngineLine::read(std::string& fromEnq) {
  fromEnq.clear();
  std::string raw;
  int rc = line_->read(raw, line_->receiveBufferSize());
  if (rc != 0) return rc;
  if (!raw.empty()) fromEnq = receive(raw);
  return 0;
}

// Translates byte by byte so that an ENQ that starts a transfer, and everything after it, reaches the
// transfer untranslated: the transfer's packets are binary.
std::string EngineLine::receive(std::string_view raw) {
  std::string text;
  size_t enqAt = std::string::npos;
  for (size_t i = 0; i < raw.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(raw[i]);
    bool atStart = text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    if (b == kEnq && connected_ && atStart) {
      enqAt = i;
      break;
    }
    filter_.translate(b, text);
  }
  if (!text.empty()) {
    echo(text);
    size_t before = received_.size();
    received_ += text;
    if (connected_) noticeNoCarrier(before);
    if (received_.size() > kLookBackLimit) {
      size_t cut = received_.find('\n', received_.size() - kLookBackLimit / 2);
      received_.erase(0, cut == std::string::npos ? received_.size() - kLookBackLimit / 2 : cut + 1);
    }
  }
  return enqAt == std::string::npos ? std::string() : std::string(raw.substr(enqAt));
}

// The modem's "NO CARRIER" on a line of its own, once connected: the call is over, whatever is waited for.
void EngineLine::noticeNoCarrier(size_t newFrom) {
  const std::string& c = config_.modem.noCarrier;
  std::string noCarrier = trim(c).empty() ? "NO CARRIER" : trim(c);
  size_t from = newFrom > noCarrier.size() + 2 ? newFrom - noCarrier.size() - 2 : 0;
  for (size_t at = findNoCase(received_.substr(from), noCarrier); at != std::string::npos;
       at = findNoCase(received_.substr(from), noCarrier)) {
    size_t start = from + at, end = start + noCarrier.size();
    bool lineStart = start == 0 || received_[start - 1] == '\n' || received_[start - 1] == '\r';
    bool lineEnd = end < received_.size() && (received_[end] == '\r' || received_[end] == '\n');
    if (lineStart && lineEnd) {
      if (!noCarrierHeard_) listener_.carrierLost(noCarrier);
      noCarrierHeard_ = true;
      return;
    }
    from = start + 1;
  }
}

// An echo of the password may come in pieces over several reads: a tail that could be its beginning is
// held back until the next text (or a prompt, or the end of the capture) shows what it was.
void EngineLine::echo(const std::string& text) {
  if (text.empty() || !open_) return;
  std::string shown = masked(heldDisplay_ + text);
  heldDisplay_.clear();
  if (secret().size() >= kShortestMaskedSecret) {
    size_t held = secretPrefixAtEnd(shown, secret());
    heldDisplay_ = shown.substr(shown.size() - held);
    shown.resize(shown.size() - held);
  }
  display(shown);
}

void EngineLine::flushHeld() {
  std::string rest;
  rest.swap(heldDisplay_);
  display(rest);
}

void EngineLine::display(const std::string& shown) {
  if (shown.empty()) return;
  screen_->write(shown);
  listener_.shown(shown);
}

std::string EngineLine::masked(const std::string& text) const { return maskSecret(text, secret()); }

bool EngineLine::hasCompleteLine() const {
  return received_.find_first_of("\r\n") != std::string::npos || received_.size() >= kLineLimit;
}

std::string EngineLine::takeLine() {
  size_t end = received_.find_first_of("\r\n");
  if (end == std::string::npos || end >= kLineLimit) {
    // Text without a line end is taken in pieces of the limit: what follows (a prompt) stays for the next read.
    std::string piece = received_.substr(0, kLineLimit);
    received_.erase(0, piece.size());
    return piece;
  }
  std::string line = received_.substr(0, end);
  size_t skip = end + 1;
  if (received_[end] == '\r' && skip < received_.size() && received_[skip] == '\n') ++skip;
  received_.erase(0, skip);
  return line;
}

void EngineLine::forget(size_t count) { received_.erase(0, std::min(count, received_.size())); }

int EngineLine::setFilter(bool active) {
  if (active)
    filter_.installStandard();
  else
    filter_.clearAll();
  return 0;
}

bool EngineLine::loadFilterFile(const std::string& path) {
  setFilter(true);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string lineText;
  while (std::getline(in, lineText)) {
    lineText = trimRight(lineText);
    if (lineText.empty() || lineText[0] == ';' || lineText.find('=') == std::string::npos) continue;
    unsigned char byte;
    std::string replacement;
    if (serial::parseFilterLine(lineText, byte, replacement)) filter_.set(byte, replacement);
  }
  return true;
}

void EngineLine::setTerminalType(int type) {
  int wanted = type == 1 ? 1 : 0;
  if (wanted != static_cast<int>(screen_->emulation())) {
    screen_ = terminal::makeScreen(wanted == 1 ? terminal::Emulation::Ansi : terminal::Emulation::Tty);
  }
  terminalType_ = wanted;
  screen_->onChange([this](terminal::RowRange rows) { listener_.screenChanged(rows); });
  // Cursor reports and the like go back to the host as typed keys.
  screen_->onAnswer([this](std::string_view bytes) {
    if (open_) line_->send(bytes);
  });
}

}  // namespace zephyn::online
