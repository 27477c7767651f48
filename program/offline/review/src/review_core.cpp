// review_core.cpp: navigation, deletion flags and deletion in place, find and export of the review window.
#include "zephyn/review/review_core.h"

#include "own_text_end.h"

#include "zephyn/files/read_file.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/store/outbox.h"
#include "zephyn/text/ascii.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <numeric>

namespace zephyn::review {

namespace {
constexpr size_t kHeadersKept = 256;

std::error_code lastError() { return {errno, std::generic_category()}; }

// The message's own tag at its position: what the scan found there when the file was opened.
bool startsWithTag(std::string_view bytes, MessageKind kind) {
  switch (kind) {
    case MessageKind::Forum: return bytes.substr(0, 2) == "#:";
    case MessageKind::Mail: return text::startsWithNoCase(bytes, "Dat");
    case MessageKind::Outbox: return text::startsWithNoCase(bytes, "~X\t");
  }
  return false;
}
}  // namespace

ReviewCore::ReviewCore(std::string path, MessageKind kind, MessageIndex index)
    : path_(std::move(path)), kind_(kind), index_(std::move(index)), flags_(index_.size(), false) {}

const std::vector<uint32_t>& ReviewCore::byPosition() const {
  if (byPosition_.size() != index_.size()) {
    byPosition_.resize(index_.size());
    std::iota(byPosition_.begin(), byPosition_.end(), 0u);
    std::sort(byPosition_.begin(), byPosition_.end(),
              [this](uint32_t a, uint32_t b) { return index_[a].position < index_[b].position; });
  }
  return byPosition_;
}

bool ReviewCore::moveTo(size_t i) {
  if (i >= index_.size()) return false;
  if (i != current_) {
    loaded_.reset();
    replacedAt_.reset();
  }
  current_ = i;
  return true;
}

const Message& ReviewCore::message() {
  if (auto kept = removed_.find(current_); kept != removed_.end()) return kept->second;
  if (!loaded_) loaded_ = loadMessage(path_, index_[current_].position, kind_);
  return *loaded_;
}

const Message& ReviewCore::header(size_t i) {
  if (auto kept = removed_.find(i); kept != removed_.end()) return kept->second;
  for (auto& [at, m] : headers_)
    if (at == i) return m;
  if (headers_.size() >= kHeadersKept) headers_.erase(headers_.begin());
  headers_.emplace_back(i, loadMessage(path_, index_[i].position, kind_, true));
  return headers_.back().second;
}

bool ReviewCore::noteIfDeleted() {
  if (empty()) return false;
  if (!loaded_ || deletedInFile(current_)) return deletedInFile(current_);
  int fd = ::open(path_.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char head[3] = {};
  ssize_t got = ::pread(fd, head, sizeof head, static_cast<off_t>(index_[current_].position) - 1);
  ::close(fd);
  if (got == 3 && std::string_view(head, 3) == "~D\t") {
    setFlagged(current_, false);
    removed_.emplace(current_, *loaded_);
    return true;
  }
  return false;
}

namespace {
// The entry of `fresh` at the largest position that `before` did not hold (fresh.size() if none).
size_t lastNewEntry(const MessageIndex& before, const MessageIndex& fresh) {
  std::vector<uint32_t> held;
  held.reserve(before.size());
  for (const IndexEntry& e : before.entries()) held.push_back(e.position);
  std::sort(held.begin(), held.end());
  size_t newest = fresh.size();
  for (size_t i = 0; i < fresh.size(); ++i) {
    uint32_t at = fresh[i].position;
    if (std::binary_search(held.begin(), held.end(), at)) continue;
    if (newest == fresh.size() || at > fresh[newest].position) newest = i;
  }
  return newest;
}
}  // namespace

void ReviewCore::reload(MessageIndex fresh, std::optional<uint32_t> stayAt) {
  std::vector<uint32_t> flaggedAt;
  for (size_t i = 0; i < flags_.size(); ++i)
    if (flags_[i]) flaggedAt.push_back(index_[i].position);
  std::sort(flaggedAt.begin(), flaggedAt.end());
  size_t place = current_;
  size_t next = stayAt ? fresh.findPosition(*stayAt) : fresh.size();
  std::optional<uint32_t> replacedAt;
  if (next == fresh.size()) {
    next = lastNewEntry(index_, fresh);
    // The current message gave way to the new version: searches go on from where it was.
    std::optional<uint32_t> was = empty() ? std::nullopt : std::optional<uint32_t>(searchStart());
    if (next != fresh.size() && was && fresh.findPosition(index_[current_].position) == fresh.size()) replacedAt = was;
  }
  if (next == fresh.size()) next = fresh.empty() ? 0 : std::min(place, fresh.size() - 1);

  index_ = std::move(fresh);
  current_ = next;
  replacedAt_ = replacedAt;
  loaded_.reset();
  removed_.clear();
  headers_.clear();
  byPosition_.clear();
  lastHit_ = 0;
  flags_.assign(index_.size(), false);
  flaggedCount_ = 0;
  for (size_t i = 0; i < index_.size(); ++i)
    if (std::binary_search(flaggedAt.begin(), flaggedAt.end(), index_[i].position)) setFlagged(i, true);
}

std::string ReviewCore::positionText() {
  if (empty()) return review::positionText(0, 0, 0);
  return review::positionText(current_ + 1, count(), shownNumber(message(), kind_));
}

void ReviewCore::setFlagged(size_t i, bool on) {
  if (i >= flags_.size() || flags_[i] == on || deletedInFile(i)) return;
  flags_[i] = on;
  flaggedCount_ += on ? 1 : static_cast<size_t>(-1);
}

std::error_code ReviewCore::deleteFlagged() {
  if (flaggedCount_ == 0) return {};
  int fd = ::open(path_.c_str(), O_RDWR);
  if (fd < 0) return lastError();
  std::error_code first;
  for (size_t i = 0; i < flags_.size(); ++i) {
    if (!flags_[i]) continue;
    off_t at = static_cast<off_t>(index_[i].position) - 1;
    char head[6] = {};
    ssize_t got = ::pread(fd, head, sizeof head, at);
    if (got < 3 || !startsWithTag(std::string_view(head, static_cast<size_t>(got)), kind_)) continue;
    Message before = loadMessage(path_, index_[i].position, kind_);
    if (::pwrite(fd, "~D\t", 3, at) != 3) {
      if (!first) first = lastError();
      continue;
    }
    setFlagged(i, false);
    removed_.emplace(i, std::move(before));
  }
  if (::fsync(fd) != 0 && !first) first = lastError();
  if (::close(fd) != 0 && !first) first = lastError();
  return first;
}

bool ReviewCore::inDoubt(size_t i) const {
  if (kind_ != MessageKind::Outbox || i >= index_.size()) return false;
  return store::outboxMarkAt(path_, static_cast<long>(index_[i].position) - 1) == store::OutboxMark::InDoubt;
}

std::error_code ReviewCore::queueAgain(size_t i) {
  if (!inDoubt(i)) return std::make_error_code(std::errc::invalid_argument);
  store::OutboxItem item;
  item.mark = store::OutboxMark::InDoubt;
  item.markOffset = static_cast<long>(index_[i].position) - 1;
  if (!store::markOutboxItem(path_, item, store::OutboxMark::Waiting)) return std::make_error_code(std::errc::io_error);
  return {};
}

// How many messages of the index start at or before the byte: the place in file order of the
// first one after it.
size_t ReviewCore::startsUpTo(uint32_t position) const {
  const std::vector<uint32_t>& order = byPosition();
  auto it = std::upper_bound(order.begin(), order.end(), position,
                             [this](uint32_t p, uint32_t entry) { return p < index_[entry].position; });
  return static_cast<size_t>(it - order.begin());
}

// The last message of the index that starts at or before the byte (the index's size if none).
size_t ReviewCore::messageHolding(uint32_t position) const {
  size_t n = startsUpTo(position);
  return n == 0 ? index_.size() : byPosition()[n - 1];
}

// Where the index's next message after the position starts; 0 when none does.
uint32_t ReviewCore::nextStartAfter(uint32_t position) const {
  size_t n = startsUpTo(position);
  return n == byPosition().size() ? 0 : index_[byPosition()[n]].position;
}

uint32_t ReviewCore::searchStart() const { return replacedAt_ ? *replacedAt_ : index_[current_].position; }

bool ReviewCore::find(const std::string& text, bool caseSensitive) {
  search_ = text;
  searchCase_ = caseSensitive;
  return !empty() && findFrom(searchStart());
}

bool ReviewCore::findNext() {
  if (search_.empty() || empty()) return false;
  uint32_t from = searchStart();
  return findFrom(lastHit_ >= from && messageHolding(lastHit_) == current_ ? lastHit_ + 1 : from);
}

namespace {

// The line starts that end the text of the message before them although the index holds no
// message there: a message deleted in the file ("~D" and TAB, as a deletion or a replace leaves
// it), and, where the tag is unambiguous, a message the index left out (a section filter, criteria,
// an item line the index does not take). Mail is left to deletions: an internet mail may quote a
// "Date: " line in its text.
std::vector<std::string_view> endingTags(MessageKind kind) {
  switch (kind) {
    case MessageKind::Forum: return {"\r\n~D\t", "\r\n#: "};
    case MessageKind::Outbox: return {"\r\n~D\t", "\r\n~X\t", "\r\n~x\t"};
    case MessageKind::Mail: break;
  }
  return {"\r\n~D\t"};
}

// Whether one of the tags (each a line end and three bytes) starts a line after `from` and at or
// before `to` (1-based). The bytes are read in blocks, so a long stretch costs no more memory than
// a short one.
class LineStarts {
 public:
  LineStarts(const std::string& path, std::vector<std::string_view> tags)
      : fd_(::open(path.c_str(), O_RDONLY)), tags_(std::move(tags)) {}
  ~LineStarts() {
    if (fd_ >= 0) ::close(fd_);
  }
  LineStarts(const LineStarts&) = delete;
  LineStarts& operator=(const LineStarts&) = delete;

  bool between(uint32_t from, uint32_t to) {
    if (fd_ < 0 || to <= from) return false;
    block_.resize(kBlock);
    // A start at s has its line end at s - 2 (the byte offset s - 3); the first start looked for is from + 1.
    off_t at = std::max<off_t>(0, static_cast<off_t>(from) - 2);
    const off_t end = static_cast<off_t>(to) + 2;  // the byte offset after a tag that starts at `to`
    while (at < end) {
      ssize_t got = ::pread(fd_, block_.data(), std::min<size_t>(kBlock, static_cast<size_t>(end - at)), at);
      if (got < static_cast<ssize_t>(kTagSize)) return false;
      const std::string_view bytes(block_.data(), static_cast<size_t>(got));
      for (std::string_view tag : tags_)
        if (bytes.find(tag) != std::string_view::npos) return true;
      at += got - static_cast<ssize_t>(kTagSize - 1);  // a tag across the blocks' border is read whole
    }
    return false;
  }

 private:
  static constexpr size_t kBlock = 64 * 1024, kTagSize = 5;
  int fd_;
  std::vector<std::string_view> tags_;
  std::string block_;
};

}  // namespace

// A forum message's text ends where the loader stopped reading it: the host's prompt or its "There are
// N Replies." may follow in the capture before the next message, and a hit there is not the message's.
bool ReviewCore::inOwnText(size_t holder, uint32_t hit) const {
  if (kind_ != MessageKind::Forum) return true;
  const uint32_t position = index_[holder].position;
  const Message m = loadMessage(path_, position, kind_);
  if (!m.found()) return true;  // as the loader cannot tell, the hit stays the message's
  const uint32_t end = ownTextEnd(path_, position, m.body, hit);
  return end == 0 || hit < end;
}

// A hit belongs to the last message of the index before it, unless a line between them ends that
// message's text (a message deleted in the file, or one the index left out, or the host's lines
// after the text): such text is no listed message's, and the search goes on at the index's next
// message.
bool ReviewCore::findFrom(uint32_t start) {
  if (search_.empty()) return false;
  FastFindContext context{};
  const auto& api = host::lib();
  if (!api.FASTFINDOPEN(path_.c_str(), &context, ZPHN_FAST_FIND_BLOCK_SIZE)) return false;
  LineStarts ending(path_, endingTags(kind_));
  bool found = false;
  while (!found && start != 0) {
    uint32_t hit = api.FASTFINDSTRING(&context, start, search_.c_str(), searchCase_ ? 1 : 0);
    if (hit == 0) break;
    size_t holder = messageHolding(hit);
    if (holder == index_.size()) {
      start = hit + 1;  // a hit before the first message belongs to none
    } else if (ending.between(index_[holder].position, hit) || !inOwnText(holder, hit)) {
      start = nextStartAfter(index_[holder].position);  // past the hit: no message of the index starts before it
    } else {
      moveTo(holder);
      lastHit_ = hit;
      found = true;
    }
  }
  api.FASTFINDCLOSE(&context);
  return found;
}

std::error_code ReviewCore::exportCurrent(const std::string& file) {
  if (empty()) return {};
  std::string text = exportText(message(), kind_);
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return lastError();
  std::error_code error;
  // Appended whole or not at all: a short write is taken back.
  off_t before = ::lseek(fd, 0, SEEK_END);
  ssize_t wrote = ::write(fd, text.data(), text.size());
  if (wrote != static_cast<ssize_t>(text.size())) {
    error = wrote < 0 ? lastError() : std::make_error_code(std::errc::no_space_on_device);
    if (before >= 0 && ::ftruncate(fd, before) != 0) {
    }
  } else if (::fsync(fd) != 0) {
    error = lastError();
  }
  ::close(fd);
  return error;
}

std::optional<std::string> readImportFile(const std::string& path) {
  std::string text;
  if (files::readWholeFile(path, text)) return std::nullopt;
  return withNativeLineEnds(text);
}

}  // namespace zephyn::review
