// purge.cpp: the purge of a message file: a ".$$$" copy without deleted messages, flushed, then ".BAK" and rename.
#include "zephyn/review/purge.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/review/message.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zephyn::review {
namespace {

constexpr size_t kMessagesPerSlice = 512;
constexpr size_t kFlushBytes = 1 << 20;
// The text loader cuts a body at its 32,000-byte buffer; a body this long is copied as it
// stands in the file instead, so that nothing of it is lost.
constexpr size_t kLongestLoadedBody = 31000;

std::string withExtension(const std::string& path, const char* extension) {
  return std::filesystem::path(path).replace_extension(extension).string();
}

std::string crlfLine(const std::string& text) { return text + "\r\n"; }

std::string canonicalHeader(const Message& m, MessageKind kind) {
  if (kind == MessageKind::Forum) {
    std::string head = "#: " + std::to_string(m.messageNumber);
    if (m.hasNote) head += " (" + m.note + ")";
    head += " S" + std::to_string(m.section) + "/" + m.sectionName + "\r\n";
    return head + crlfLine("   " + m.date + " " + m.time) + crlfLine("Sb: " + m.subject) +
           crlfLine("Fr: " + m.sender) + crlfLine("To: " + m.recipient) + "\r\n";
  }
  return crlfLine("Date: " + m.date + " " + m.time) + crlfLine("From: " + m.sender) +
         crlfLine("Subj: " + m.subject) + "\r\n";
}

// The message number of a forum header line as it stands ("#: 123 ..."), -1 when none.
long headerNumber(const std::string& firstLine) {
  if (firstLine.compare(0, 2, "#:") != 0) return -1;
  char* end = nullptr;
  long n = std::strtol(firstLine.c_str() + 2, &end, 10);
  return end == firstLine.c_str() + 2 ? -1 : n;
}

}  // namespace

Purger::Purger(std::string path, MessageKind kind, Test remove)
    : path_(std::move(path)), kind_(kind), remove_(std::move(remove)), loader_(path_, kind, "", IndexOrder::File) {}

Purger::~Purger() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temporaryPath().c_str());
  }
}

std::string Purger::temporaryPath() const { return withExtension(path_, ".$$$"); }
std::string Purger::backupPath() const { return withExtension(path_, ".BAK"); }

std::string Purger::progressText() const {
  if (!writing_ && !finished_) return loader_.progressText();
  size_t total = positions_.size();
  size_t percent = total == 0 ? 100 : at_ * 100 / total;
  return std::to_string(percent) + "% Complete, " + std::to_string(written_) + " Records Written," +
         std::to_string(deleted_) + " Records Deleted.";
}

bool Purger::step() {
  if (finished_) return false;
  if (!writing_) {
    if (!loader_.step()) startWriting();
  } else if (at_ < positions_.size()) {
    writeSlice();
  } else {
    finish();
  }
  return !finished_;
}

void Purger::fail(const std::string& why) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  ::unlink(temporaryPath().c_str());
  std::string name = std::filesystem::path(path_).filename().string();
  error_ = PurgeError{"PURGE ERROR: " + name, "Operation aborted due to:\n" + why};
  finished_ = true;
}

void Purger::startWriting() {
  writing_ = true;
  if (!loader_.readable()) return fail(std::string("cannot read ") + path_);
  for (const IndexEntry& e : loader_.index().entries()) positions_.push_back(e.position);
  std::vector<uint32_t> deleted = findAll(path_, "\n~D\t", true);
  deleted_ = deleted.size();
  markers_ = beginMarkers(path_);
  // A message's bytes end where the next message, deleted message or capture begins.
  for (uint32_t lf : deleted) boundaries_.push_back(lf + 1);
  for (const Marker& m : markers_) boundaries_.push_back(m.position);
  boundaries_.insert(boundaries_.end(), positions_.begin(), positions_.end());
  std::sort(boundaries_.begin(), boundaries_.end());
  fd_ = ::open(temporaryPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd_ < 0) return fail(std::strerror(errno));
}

// Each message and marker starts on a line of its own; no empty line is added between
// them, which the reader would take into the body before.
bool Purger::put(const std::string& bytes) {
  if (!buffer_.empty() ? buffer_.back() != '\n' : !lineStart_) buffer_ += "\r\n";
  buffer_ += bytes;
  lineStart_ = !bytes.empty() && bytes.back() == '\n';
  if (buffer_.size() < kFlushBytes) return true;
  return flush();
}

bool Purger::flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? std::strerror(errno) : "the disk is full");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return true;
}

uint32_t Purger::boundaryAfter(uint32_t position) const {
  auto it = std::upper_bound(boundaries_.begin(), boundaries_.end(), position);
  if (it != boundaries_.end()) return *it;
  return static_cast<uint32_t>(std::min<uint64_t>(loader_.fileSize(), 0xFFFFFFFEull) + 1);
}

void Purger::writeMarkersBefore(uint32_t position) {
  while (nextMarker_ < markers_.size() && markers_[nextMarker_].position < position && !error_)
    put(markers_[nextMarker_++].line + "\r\n");
}

std::string Purger::rawBytes(uint32_t from, uint32_t to) {
  std::string bytes(to > from ? to - from : 0, '\0');
  int fd = ::open(path_.c_str(), O_RDONLY);
  if (fd < 0) {
    fail(std::strerror(errno));
    return {};
  }
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(from - 1 + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// The canonical shapes when the library read the whole message; else the message's own
// bytes, so that a message the loader cannot read back in full is never cut.
void Purger::writeMessage(uint32_t position) {
  Message m = loadMessage(path_, position, kind_);
  uint32_t end = boundaryAfter(position);
  bool whole = m.state == 5 || m.state == 6 || m.state == 99;
  bool fits = m.body.size() < kLongestLoadedBody;
  if (remove_ && whole && remove_(m, position)) {
    ++deleted_;
    return;
  }
  if (kind_ == MessageKind::Outbox) {
    std::string raw = rawBytes(position, end);
    std::string itemLine = raw.substr(0, raw.find('\n'));
    if (!itemLine.empty() && itemLine.back() == '\r') itemLine.pop_back();
    if (whole && fits) put(itemLine + "\r\n" + m.body);
    else put(raw);
  } else {
    std::string raw = whole && fits && kind_ == MessageKind::Forum ? rawBytes(position, std::min(end, position + 64)) : "";
    bool same = kind_ != MessageKind::Forum || headerNumber(raw) == m.messageNumber;
    if (whole && fits && same) put(canonicalHeader(m, kind_) + m.body);
    else put(rawBytes(position, end));
  }
  ++written_;
}

void Purger::writeSlice() {
  for (size_t n = 0; n < kMessagesPerSlice && at_ < positions_.size() && !error_; ++n, ++at_) {
    writeMarkersBefore(positions_[at_]);
    if (!error_) writeMessage(positions_[at_]);
  }
}

void Purger::finish() {
  writeMarkersBefore(0xFFFFFFFFu);
  if (error_ || !flush()) return;
  if (::fsync(fd_) != 0) return fail(std::strerror(errno));
  if (::close(fd_) != 0) {
    fd_ = -1;
    return fail(std::strerror(errno));
  }
  fd_ = -1;
  std::string backup = backupPath(), temporary = temporaryPath();
  // The old file stays under its name until the new one replaces it in one rename.
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return fail(std::strerror(errno));
  if (::link(path_.c_str(), backup.c_str()) != 0) {
    std::error_code copied;
    std::filesystem::copy_file(path_, backup, copied);
    if (copied) return fail(copied.message());
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) return fail(std::strerror(errno));
  std::string folder = std::filesystem::path(path_).parent_path().string();
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  finished_ = true;
}

}  // namespace zephyn::review
