// index_loader.cpp: turns the message start positions of a message file into message index entries.
#include "frame.h"
#include "messages/capture_shapes.h"
#include "messages/outgoing.h"
#include "text.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace zphn {
namespace {

constexpr size_t kLineLimit = 255;
// Parser results besides the states 1 and 2 that ask for the next line.
constexpr int kNoMessage = 0, kRestart = -1, kComplete = -2;

void setSubject(MessageIndexEntry& entry, const char* text) { capture::assignField(&entry.subject, StripThreadPrefix(text)); }

int forumLine(const char* line, int state, MessageIndexEntry& entry) {
  switch (state) {
    case 0: {
      capture::ForumHeader h = capture::parseForumHeader(line);
      if (!h.matched) return kNoMessage;
      entry.section = h.section;
      // Number 0 is a header only for the program's own notices in section -1.
      return (h.messageNumber == 0 && h.section != -1) ? kNoMessage : 1;
    }
    case 1: {
      capture::ScanBuffer b(line);
      if (b.scan("%s %s") != 2 || !capture::isDateText(b.field(0)) || !capture::isFullTimeText(b.field(1)))
        return kRestart;
      entry.when = CONVERTDATE(b.field(0)) | CONVERTTIME(b.field(1));
      return 2;
    }
    default:
      if (!capture::hasTag(line, "Sb:")) return kRestart;
      setSubject(entry, line + 3);
      return kComplete;
  }
}

// A mail entry keeps the section its slot held: the filter tests that.
int mailLine(const char* line, int state, MessageIndexEntry& entry) {
  switch (state) {
    case 0: {
      capture::ScanBuffer b(line);
      if (b.scan("Date: %s %s") != 2 || !capture::isDateText(b.field(0)) || !capture::hasTimeColon(b.field(1)))
        return kNoMessage;
      entry.when = CONVERTDATE(b.field(0)) | CONVERTTIME(b.field(1));
      return 1;
    }
    case 1: return capture::hasTag(line, "From: ") ? 2 : kRestart;
    default: {
      size_t tag = capture::mailSubjectTag(line);
      if (tag == 0) return kRestart;
      setSubject(entry, SkipBlanks(line + tag));
      return kComplete;
    }
  }
}

// An item line completes or rejects at once; the index needs fields 0 to 8 only.
int outgoingLine(const char* line, MessageIndexEntry& entry) {
  using namespace capture;
  std::string copy(line);
  std::vector<char*> f = itemFields(copy.data());
  if (f.size() <= kItemSubject) return kNoMessage;
  entry.section = static_cast<int16_t>(fieldValue(f[kItemSection]));
  entry.when = CONVERTMDYY(f[kItemDate]) | CONVERTTIME(f[kItemTime]);
  setSubject(entry, f[kItemSubject]);
  return kComplete;
}

int parseLine(int kind, const char* raw, int state, MessageIndexEntry& entry) {
  std::string copy(raw);
  const char* line = Trim(copy.data());
  if (*line == '\0') return state;
  switch (kind) {
    case ZPHN_KIND_FORUM: return forumLine(line, state, entry);
    case ZPHN_KIND_MAIL: return mailLine(line, state, entry);
    case ZPHN_KIND_OUTGOING: return outgoingLine(line, entry);
    default: return kNoMessage;
  }
}

// An empty filter passes all; otherwise ",section," must occur in it.
bool passes(const char* filter, int16_t section) {
  if (!filter || !*filter) return true;
  char key[16];
  std::snprintf(key, sizeof key, ",%d,", section);
  return std::strstr(filter, key) != nullptr;
}

enum class Outcome { Entry, NoEntry, FileEnded };

// Reads the message that starts at the position into the entry.
Outcome readMessage(capture::CaptureFile& file, uint32_t position, int kind, MessageIndexEntry& entry) {
  char line[kLineLimit + 1];
  file.seek(position - 1);
  if (!file.readLine(line, kLineLimit)) return Outcome::FileEnded;
  int state = parseLine(kind, line, 0, entry);
  for (;;) {
    if (state == kNoMessage) return Outcome::NoEntry;
    if (state == kComplete) return Outcome::Entry;
    if (state == kRestart) {
      state = parseLine(kind, line, 0, entry);
      continue;
    }
    if (!file.readLine(line, kLineLimit)) return Outcome::FileEnded;
    state = parseLine(kind, line, state, entry);
  }
}

}  // namespace
}  // namespace zphn

using namespace zphn;

/*
 * Entry k is the k-th message kept; a message the filter rejects, or a position where
 * none starts, leaves its slot to the next one. After the last kept entry one more
 * entry gets the end position: the first position not taken, or the file's length.
 */
ZPHN_API int32_t W43LOADIDX(const char* fileName, const uint32_t* positions, uint16_t count, int16_t kind,
                            MessageIndexEntry* entries, const char* filter) {
  if (!entries || (count > 0 && !positions)) return 0;
  capture::CaptureFile file;
  if (!file.open(fileName)) return 0;
  int32_t kept = 0;
  size_t taken = 0;
  while (taken < count) {
    MessageIndexEntry& entry = entries[kept];
    uint32_t position = positions[taken++];
    entry.position = position;
    if (file.atEnd() || position > file.length()) break;
    if (position == 0) continue;
    Outcome outcome = readMessage(file, position, kind, entry);
    if (outcome == Outcome::FileEnded) break;
    if (outcome == Outcome::Entry && passes(filter, entry.section)) ++kept;
  }
  entries[kept].position = taken < count ? positions[taken] : file.length();
  return kept;
}
