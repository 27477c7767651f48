// catalog_entry.cpp: reading catalog entries back: the library, file and detail lines of an entry, or its lines as text.
#include "zephyn/store/catalog_entry.h"

#include "zephyn/text/ascii.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/host/string_space.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>

namespace zephyn::store {

namespace {

constexpr size_t kMaxLine = 32 * 1024;  // a longer physical line keeps only its beginning
constexpr size_t kMaxField = kMaxLine;  // so does a field joined from more lines than that
constexpr int kStageTitle = 3, kStageKeywords = 4, kStageDescription = 5;

// An entry searched as text is a few short lines; a longer line is searched only in its first
// part, so a damaged capture with no line ends cannot make one entry take the whole file.
constexpr size_t kMaxSearchedLine = 4096;
constexpr int kMaxSearchedLines = 200;

}  // namespace

// The capture's lines from a position on, read in blocks with pread: a new position starts with
// nothing buffered, so an entry is read from the file as it is now.
class CatalogEntryReader::Lines {
 public:
  explicit Lines(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Lines() {
    if (fd_ >= 0) ::close(fd_);
  }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;
  bool open() const { return fd_ >= 0; }

  bool start(uint32_t position) {
    if (fd_ < 0 || position == 0) return false;
    next_ = static_cast<off_t>(position) - 1;
    length_ = 0;
    at_ = 0;
    return true;
  }

  // Reads one line without its line end, keeping at most `longest` bytes of it; false at the end
  // of the file.
  bool readLine(std::string& line, size_t longest = kMaxLine) {
    line.clear();
    bool any = false;
    for (int c; (c = get()) != -1;) {
      any = true;
      if (c == '\n') break;
      if (line.size() < longest) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
  }

  bool nextNonEmptyLine(std::string& line) {
    while (readLine(line))
      if (!text::trimView(line).empty()) return true;
    return false;
  }

 private:
  static constexpr size_t kBlock = 8192;  // an entry is a few short lines

  int get() {
    if (at_ == length_) {
      block_.resize(kBlock);
      ssize_t got;
      do got = ::pread(fd_, block_.data(), kBlock, next_);
      while (got < 0 && errno == EINTR);
      if (got <= 0) return -1;
      length_ = static_cast<size_t>(got);
      at_ = 0;
      next_ += got;
    }
    return static_cast<unsigned char>(block_[at_++]);
  }

  int fd_;
  std::string block_;
  size_t length_ = 0, at_ = 0;
  off_t next_ = 0;  // the file offset after the block
};

namespace {

// The fields of a line of the given shape, split by the library's PATTERNMATCH.
std::vector<std::string> matchFields(std::string_view pattern, std::string_view line) {
  std::string p(pattern), l(line);
  std::array<HostString, 10> handles{};
  int count = host::lib().PATTERNMATCH(p.data(), l.data(), handles.data());
  std::vector<std::string> fields;
  for (size_t i = 0; i < handles.size(); ++i) {
    host::OwnedString owned(handles[i]);
    if (static_cast<int>(i) < count) fields.push_back(owned.str());
  }
  return fields;
}

long number(const std::string& digits) { return std::strtol(digits.c_str(), nullptr, 10); }

bool readLibraryLine(std::string_view line, CatalogEntry& entry) {
  if (line.empty() || line.front() != '[') return false;
  std::vector<std::string> f = matchFields("[%*] Lib: %d", line);
  if (f.size() != 2) return false;
  entry.uploader = std::string(text::trimView(f[0]));
  entry.library = static_cast<int>(number(f[1]));
  return true;
}

bool readLongFileLine(std::string_view line, CatalogEntry& entry) {
  std::vector<std::string> f = matchFields("%*/%* Bytes: %d, Count: %d, %*", line);
  if (f.size() != 5) return false;
  entry.fileName = std::string(text::trimView(f[0]));
  entry.fileType = std::string(text::trimView(f[1]));
  entry.size = static_cast<uint64_t>(std::max(0L, number(f[2])));
  entry.count = static_cast<uint32_t>(std::max(0L, number(f[3])));
  entry.date = std::string(text::trimView(f[4]));
  return true;
}

// "NAME.EXT lib sizeK dd-Mon-yy title": gives the library as well.
bool readShortFileLine(std::string_view line, CatalogEntry& entry) {
  std::vector<std::string> f = matchFields("%s %d %dK %d-%*-%d %*", line);
  if (f.size() != 6 && f.size() != 7) return false;
  entry.fileName = f[0];
  entry.library = static_cast<int>(number(f[1]));
  entry.size = static_cast<uint64_t>(std::max(0L, number(f[2]))) * 1024;
  entry.date = f[3] + "-" + std::string(text::trimView(f[4])) + "-" + f[5];
  if (f.size() == 7) entry.title = std::string(text::trimView(f[6]));
  return true;
}

void joinWithBlank(std::string& field, std::string_view more) {
  if (field.size() >= kMaxField) return;
  if (!field.empty() && !more.empty()) field += ' ';
  field.append(more.substr(0, kMaxField - std::min(field.size(), kMaxField)));
}

// The detail lines after the file line: "Title:" and "Keywords:" start their fields, a line
// without ":" continues the field being read, other lines make the description. An empty line
// closes the field being read, so the description that follows it stays the description.
class DetailReader {
 public:
  DetailReader(CatalogEntry& entry, int depth) : entry_(entry), depth_(depth) {}

  // false when the line ends the entry (it lies beyond the depth).
  bool take(std::string_view line) {
    std::string_view trimmed = text::trimView(line);
    if (trimmed.empty()) {
      current_ = nullptr;
      return true;
    }
    size_t colon = trimmed.find(':');
    if (colon == std::string_view::npos && current_) return continueField(trimmed);
    std::string_view key =
        colon == std::string_view::npos ? std::string_view() : text::trimView(trimmed.substr(0, colon));
    std::string_view value = colon == std::string_view::npos ? trimmed : text::trimView(trimmed.substr(colon + 1));
    if (text::equalsNoCase(key, "TITLE")) return start(kStageTitle, entry_.title, value, true);
    if (text::equalsNoCase(key, "KEYWORDS")) return start(kStageKeywords, entry_.keywords, value, true);
    return start(kStageDescription, entry_.description, trimmed, false);
  }

 private:
  bool start(int stage, std::string& field, std::string_view value, bool replace) {
    if (stage > depth_) return false;
    if (replace) field.assign(value);
    else joinWithBlank(field, value);
    current_ = &field;
    stage_ = stage;
    return true;
  }
  bool continueField(std::string_view more) {
    if (stage_ > depth_) return false;
    joinWithBlank(*current_, more);
    return true;
  }

  CatalogEntry& entry_;
  int depth_;
  std::string* current_ = nullptr;
  int stage_ = 0;
};

}  // namespace

std::optional<CatalogEntry> readCatalogEntry(const std::string& catalogPath, uint32_t position, int depth) {
  if (position == 0) return std::nullopt;
  return CatalogEntryReader(catalogPath).read(position, depth);
}

CatalogEntryReader::CatalogEntryReader(const std::string& catalogPath) : lines_(std::make_unique<Lines>(catalogPath)) {}
CatalogEntryReader::~CatalogEntryReader() = default;
CatalogEntryReader::CatalogEntryReader(CatalogEntryReader&&) noexcept = default;
CatalogEntryReader& CatalogEntryReader::operator=(CatalogEntryReader&&) noexcept = default;

bool CatalogEntryReader::ok() const { return lines_ && lines_->open(); }

std::optional<CatalogEntry> CatalogEntryReader::read(uint32_t position, int depth) {
  if (!lines_ || !lines_->start(position)) return std::nullopt;
  Lines& file = *lines_;
  CatalogEntry entry;
  std::string line;
  if (!file.nextNonEmptyLine(line)) return std::nullopt;
  // An entry of the short form may stand without a library line: its file line names the library.
  bool fileLineRead = false;
  if (!readLibraryLine(line, entry)) {
    if (!readShortFileLine(line, entry)) return std::nullopt;
    fileLineRead = true;
  }
  if (!fileLineRead) {
    if (!file.nextNonEmptyLine(line)) return std::nullopt;
    std::string uploader = entry.uploader;
    int library = entry.library;
    if (!readLongFileLine(line, entry) && !readShortFileLine(line, entry)) return std::nullopt;
    entry.uploader = uploader;
    entry.library = library;  // the library line names the library
  }
  if (entry.library <= 0 || entry.fileName.find('.') == std::string::npos) return std::nullopt;

  DetailReader details(entry, depth);
  while (file.readLine(line)) {
    if (!line.empty() && line.front() != ' ') break;
    if (!details.take(line)) break;
  }
  return entry;
}

std::string CatalogEntryReader::entryText(uint32_t position) {
  std::string text, line;
  if (!lines_ || !lines_->start(position) || !lines_->readLine(line, kMaxSearchedLine)) return text;
  text = line;
  bool fileLineDue = !line.empty() && line[0] == '[';  // a library line: its file line follows
  for (int n = 0; n < kMaxSearchedLines && lines_->readLine(line, kMaxSearchedLine); ++n) {
    if (text::trimView(line).empty()) continue;
    bool indented = line[0] == ' ' || line[0] == '\t';
    bool nextEntry = line[0] == '[' || line.compare(0, 6, "<1BOF;") == 0;
    if (nextEntry || (!indented && !fileLineDue)) break;
    fileLineDue = false;
    text += '\n';
    text += line;
  }
  return text;
}

}  // namespace zephyn::store
