// outbox.cpp: reading outgoing files into items, the queued test and the mark written in place.
#include "zephyn/store/outbox.h"

#include "zephyn/files/atomic_write.h"
#include "zephyn/text/ascii.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace zephyn::store {

namespace {

// Treats the outbox as a text file of items: optional blanks, "~", a mark character and a tab
// start an item, and the lines up to the next such line are its body. readOutbox records the byte
// offset of each "~"; the functions that change a mark go back to that offset and check that the
// expected mark still stands there. markOutboxItem overwrites the one byte in place, while
// continueOutboxItem rewrites the whole file with the old item marked sent and a new waiting one
// appended.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Blanks before an item line's "~" (a line end never reaches here).
bool isLeadingBlank(int c) { return text::isBlank(static_cast<char>(c)); }
bool isMark(int c) {
  return c == static_cast<char>(OutboxMark::Waiting) || c == static_cast<char>(OutboxMark::Sent) ||
         c == static_cast<char>(OutboxMark::InDoubt);
}

// Where the "~" of an item line stands, or npos for any other line.
size_t itemMarkAt(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && isLeadingBlank(static_cast<unsigned char>(line[i]))) ++i;
  if (line.size() >= i + 3 && line[i] == '~' && isMark(line[i + 1]) && line[i + 2] == '\t') return i;
  return std::string::npos;
}

}  // namespace

std::vector<OutboxItem> readOutbox(const std::string& outboxPath) {
  std::vector<OutboxItem> items;
  std::ifstream in(outboxPath, std::ios::binary);
  std::string line;
  long offset = 0;
  while (std::getline(in, line)) {
    long lineStart = offset;
    // getline drops the "\n", so 1 is added back, and the size is taken before the "\r" goes:
    // offsets count the file's real bytes, which is also why the file is opened as binary.
    offset += static_cast<long>(line.size()) + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t at = itemMarkAt(line);
    if (at != std::string::npos) {
      OutboxItem item;
      item.mark = static_cast<OutboxMark>(line[at + 1]);
      item.line = line;
      item.markOffset = lineStart + static_cast<long>(at);
      items.push_back(std::move(item));
    } else if (!items.empty()) {
      items.back().body.push_back(line);
    }
  }
  // Blank lines between items belong to no body: the writer puts one before each item line.
  for (OutboxItem& item : items)
    while (!item.body.empty() && text::trimView(item.body.back()).empty()) item.body.pop_back();
  return items;
}

// Reads byte by byte so that lines of any length cost nothing: only each line's first
// non-blank characters matter.
bool outgoingQueued(const std::string& outboxPath) {
  File file(std::fopen(outboxPath.c_str(), "rb"));
  if (!file) return false;
  enum { LineStart, Tilde, TildeX, Rest } state = LineStart;
  int c;
  while ((c = std::fgetc(file.get())) != EOF) {
    if (c == '\n') {
      state = LineStart;
      continue;
    }
    switch (state) {
      // Blanks keep the state at the line start, so an indented "~" counts just as it does in
      // itemMarkAt.
      case LineStart: state = c == '~' ? Tilde : (isLeadingBlank(c) ? LineStart : Rest); break;
      case Tilde: state = c == static_cast<char>(OutboxMark::Waiting) ? TildeX : Rest; break;
      case TildeX:
        if (c == '\t') return true;
        state = Rest;
        break;
      case Rest: break;
    }
  }
  return false;
}

bool markOutboxItem(const std::string& outboxPath, const OutboxItem& item, OutboxMark mark) {
  if (item.markOffset < 0) return false;
  File file(std::fopen(outboxPath.c_str(), "r+b"));
  if (!file || std::fseek(file.get(), item.markOffset, SEEK_SET) != 0) return false;
  char found[2];
  if (std::fread(found, 1, 2, file.get()) != 2 || found[0] != '~' || found[1] != static_cast<char>(item.mark))
    return false;
  // A C stream needs a reposition between a read and a write; this one also steps past the "~" to
  // the mark byte.
  if (std::fseek(file.get(), item.markOffset + 1, SEEK_SET) != 0) return false;
  if (std::fputc(static_cast<char>(mark), file.get()) == EOF) return false;
  // The byte may still sit in the stream's buffer, so a failed write can first show in the flush.
  return std::fflush(file.get()) == 0;
}

std::optional<OutboxMark> outboxMarkAt(const std::string& outboxPath, long markOffset) {
  if (markOffset < 0) return std::nullopt;
  File file(std::fopen(outboxPath.c_str(), "rb"));
  char head[3];
  if (!file || std::fseek(file.get(), markOffset, SEEK_SET) != 0 || std::fread(head, 1, 3, file.get()) != 3)
    return std::nullopt;
  if (head[0] != '~' || !isMark(static_cast<unsigned char>(head[1])) || head[2] != '\t') return std::nullopt;
  return static_cast<OutboxMark>(head[1]);
}

int outboxInDoubtCount(const std::string& outboxPath) {
  int count = 0;
  for (const OutboxItem& item : readOutbox(outboxPath)) count += item.inDoubt() ? 1 : 0;
  return count;
}

std::string itemLineWith(const std::string& line, const std::vector<ItemFieldChange>& changes) {
  std::vector<std::string> fields;
  size_t from = 0;
  while (from < line.size()) {
    size_t at = line.find('\t', from);
    if (at == std::string::npos) at = line.size();
    // Empty fields are skipped, so indexes count only the non-empty ones: "A\t\tB\t" splits into
    // "A" and "B", with "B" as field 1.
    if (at > from) fields.push_back(line.substr(from, at - from));
    from = at + 1;
  }
  // Field 0, where the mark stands, is never replaced, and an index beyond the last field is
  // ignored.
  for (const auto& [index, value] : changes)
    if (index > 0 && static_cast<size_t>(index) < fields.size()) fields[static_cast<size_t>(index)] = value;
  std::string out;
  for (const std::string& f : fields) out += f + "\t";
  return out;
}

std::optional<OutboxItem> continueOutboxItem(const std::string& outboxPath, const OutboxItem& item,
                                             const std::vector<ItemFieldChange>& changes,
                                             const std::vector<std::string>& rest) {
  std::string bytes;
  {
    std::ifstream in(outboxPath, std::ios::binary);
    if (!in) return std::nullopt;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
  }
  const size_t at = static_cast<size_t>(item.markOffset);
  // An offset of -1 would become a huge number whose + 2 wraps to 1 and passes the length test, so
  // the sign is tested first.
  if (item.markOffset < 0 || bytes.size() < at + 2 || bytes[at] != '~' || bytes[at + 1] != static_cast<char>(item.mark))
    return std::nullopt;
  // Changed in the buffer only: the old item's mark and the new item go to the file in a single
  // write.
  bytes[at + 1] = static_cast<char>(OutboxMark::Sent);
  // The last line may lack its line end; without this the blank line meant to stand before the new
  // item would merely end that line.
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  OutboxItem next;
  // Only the blanks before the mark go: a trailing blank field (an empty section name) is a field.
  next.line = itemLineWith(item.line.substr(std::min(item.line.find('~'), item.line.size())), changes);
  if (next.line.size() < 2) return std::nullopt;   // no item line was read into `item`
  next.line[1] = static_cast<char>(OutboxMark::Waiting);
  bytes += "\r\n";
  // Taken after the blank line is added, so it is the offset of the new "~", which stands first in
  // its line.
  next.markOffset = static_cast<long>(bytes.size());
  bytes += next.line + "\r\n";
  for (const std::string& l : rest) bytes += l + "\r\n";
  next.body = rest;
  if (files::writeFileAtomically(outboxPath, bytes)) return std::nullopt;
  return next;
}

}  // namespace zephyn::store
