// capture_reader.cpp: scans, indexes, sorts and loads captures through the library, copying results out of host strings.
#include "capture_reader.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zephyn::capture {
namespace {

using host::lib;

// The library counts index entries and sorts in 16 bits: larger files go in slices.
constexpr size_t kSlice = 65535;

// Changes only a to z, whatever the locale. The unsigned result makes bytes above 127 compare
// after ASCII instead of as negative numbers.
unsigned char asciiUpper(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 32) : u;
}

// The message index order, to merge slices sorted one by one: section, subject without
// regard to case (a shorter prefix first), then date and time.
bool indexOrder(const MessageIndexEntry& a, const MessageIndexEntry& b) {
  if (a.section != b.section) return a.section < b.section;
  // The entries hold handles to host strings, so the texts are fetched for each comparison and the
  // handles must still be valid.
  std::string x = host::runtime().strings.str(a.subject), y = host::runtime().strings.str(b.subject);
  for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
    if (asciiUpper(x[i]) != asciiUpper(y[i])) return asciiUpper(x[i]) < asciiUpper(y[i]);
  if (x.size() != y.size()) return x.size() < y.size();
  return a.when < b.when;
}

// Sorts each slice through the library and merges it into the sorted front. With 100000 entries
// the first 65535 are sorted, then the other 34465, and one merge joins them.
void sortEntries(std::vector<MessageIndexEntry>& entries) {
  for (size_t at = 0; at < entries.size(); at += kSlice) {
    size_t n = std::min(kSlice, entries.size() - at);
    lib().SORTMSGIDX(entries.data() + at, static_cast<uint16_t>(n));
    // The merge needs both parts in the order indexOrder defines, so that function has to agree
    // with SORTMSGIDX.
    if (at > 0) std::inplace_merge(entries.begin(), entries.begin() + at, entries.begin() + at + n, indexOrder);
  }
}

// True when only blanks and tabs stand between the position and the line's start. Positions count
// from 1 and file offsets from 0, hence the subtraction.
bool atLineStart(std::FILE* f, uint32_t position) {
  long offset = static_cast<long>(position) - 1;
  while (offset > 0) {
    // Reading a byte moves the file forward, so each step back needs its own seek.
    std::fseek(f, offset - 1, SEEK_SET);
    int c = std::fgetc(f);
    if (c == '\n') return true;
    if (c != ' ' && c != '\t') return false;
    --offset;
  }
  return true;
}

// Stops at LF, the end of the file or 1024 characters, so a file without line ends is not read
// whole. A CR before the LF stays in the result.
std::string lineAt(std::FILE* f, uint32_t position) {
  std::fseek(f, static_cast<long>(position) - 1, SEEK_SET);
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n' && line.size() < 1024) line += static_cast<char>(c);
  return line;
}

}  // namespace

std::vector<uint32_t> scanMessageStarts(const std::string& path, const Kind& kind) {
  std::vector<uint32_t> positions;
  std::vector<uint32_t> slice(kSlice);
  uint32_t start = 1;
  for (;;) {
    int32_t n = lib().W43SCANMSGS(path.c_str(), kind.scanText, slice.data(), static_cast<int32_t>(slice.size()),
                                  start, 0xFFFFFFFFu);
    positions.insert(positions.end(), slice.begin(), slice.begin() + n);
    // A slice that is not full means the scan has reached the end. Exactly 65535 starts fill it,
    // so one more call is made.
    if (n < static_cast<int32_t>(slice.size())) return positions;
    start = positions.back();
  }
}

std::vector<IndexEntry> loadIndex(const std::string& path, const std::vector<uint32_t>& positions, const Kind& kind,
                                  const std::string& filter, bool sorted) {
  std::vector<MessageIndexEntry> kept;
  for (size_t at = 0; at < positions.size(); at += kSlice) {
    size_t n = std::min(kSlice, positions.size() - at);
    // One zeroed entry more than the positions passed in.
    std::vector<MessageIndexEntry> slice(n + 1, MessageIndexEntry{});
    int32_t count = lib().W43LOADIDX(path.c_str(), positions.data() + at, static_cast<uint16_t>(n), kind.code,
                                     slice.data(), filter.c_str());
    kept.insert(kept.end(), slice.begin(), slice.begin() + count);
    // Entries past the count are dropped, but their subjects are still taken so that no host
    // string is left behind; the returned text is not needed.
    for (size_t i = static_cast<size_t>(count); i < slice.size(); ++i) host::takeString(slice[i].subject);
  }
  if (sorted) sortEntries(kept);
  std::vector<IndexEntry> entries;
  entries.reserve(kept.size());
  // Subjects are taken only now because sorting still reads them through their handles.
  for (MessageIndexEntry& e : kept) entries.push_back({e.position, e.when, e.section, host::takeString(e.subject)});
  return entries;
}

Message loadMessage(const std::string& path, uint32_t position, const Kind& kind) {
  MessageText t{};
  Message m;
  m.state = lib().W43LOADTXT(path.c_str(), position, 6, kind.code, &t);
  m.threadNumber = t.threadNumber;
  m.messageNumber = t.messageNumber;
  m.section = t.section;
  m.flags = t.flags;
  // Read while the handle is still in place, before the note is taken below.
  m.hasNote = t.note != 0;
  m.sectionName = host::takeString(t.sectionName);
  m.date = host::takeString(t.date);
  m.time = host::takeString(t.time);
  m.note = host::takeString(t.note);
  m.subject = host::takeString(t.subject);
  m.sender = host::takeString(t.sender);
  m.recipient = host::takeString(t.recipient);
  m.body = host::takeString(t.body);
  return m;
}

std::vector<uint32_t> findAll(const std::string& path, const std::string& text, bool caseSensitive) {
  std::vector<uint32_t> found;
  FastFindContext context{};
  if (!lib().FASTFINDOPEN(path.c_str(), &context, ZPHN_FAST_FIND_BLOCK_SIZE)) return found;
  for (uint32_t start = 1;;) {
    uint32_t p = lib().FASTFINDSTRING(&context, start, text.c_str(), caseSensitive ? 1 : 0);
    if (p == 0) break;
    found.push_back(p);
    // Moving on by one character finds overlapping hits too: "aa" in "aaa" gives 1 and 2.
    // Positions start at 1, which leaves 0 free to mean no further hit.
    start = p + 1;
  }
  lib().FASTFINDCLOSE(&context);
  return found;
}

std::vector<Marker> beginMarkers(const std::string& path) {
  std::vector<Marker> markers;
  // Finds the marker's opening text in either case and anywhere in the file; the loop then keeps
  // hits at a line start that parse as a whole marker.
  std::vector<uint32_t> hits = findAll(path, "<1BOF;ZPHN", false);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return markers;
  for (uint32_t p : hits) {
    if (!atLineStart(f, p)) continue;
    FileMark mark{};
    std::string line = lineAt(f, p);
    int16_t whole = lib().ISFILEMARK(line.c_str(), &mark);
    // The strings are taken before the result is tested, so those of an incomplete marker are
    // taken as well.
    Marker m{p,
             mark.when,
             host::takeString(mark.tag),
             host::takeString(mark.second),
             host::takeString(mark.date),
             host::takeString(mark.time),
             host::takeString(mark.fifth)};
    if (whole) markers.push_back(m);
  }
  std::fclose(f);
  return markers;
}

std::string displayDateTime(uint32_t when) {
  // The owned strings keep the library's results until the joined copy has been built.
  host::OwnedString date(lib().DISPLAYDATE(when)), time(lib().DISPLAYTIME(when));
  return date.str() + " " + time.str();
}

std::string subjectProper(const std::string& subject) {
  host::OwnedString s(lib().W43SUBJECT(subject.c_str()));
  return s.str();
}

void splitNameAndId(const std::string& text, std::string& name, std::string& id) {
  host::OwnedString n, i;
  lib().W43PARSEID(text.c_str(), n.out(), i.out());
  // Assigned after the library call has finished with text, so the caller may pass the same string
  // as text and as name or id.
  name = n.str();
  id = i.str();
}

}  // namespace zephyn::capture
