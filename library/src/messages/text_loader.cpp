// text_loader.cpp: loads one forum message, mail message or outgoing item into its header fields and body.
#include "frame.h"
#include "messages/capture_shapes.h"
#include "messages/outgoing.h"
#include "text.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace zphn {
namespace {

constexpr size_t kBufferSize = 32000;
constexpr int kRestart = -1, kLooking = 0, kBody = 5, kEnded = 6, kSendsFile = 99;
// An outgoing item line too short to be whole: the load ends there, in state 0, with the fields
// the line gave. Reading on would take the next item's header and body for this one.
constexpr int kShortItem = -2;

// --- the parsers: each takes a line and the state, writes the fields it reads and
// gives the next state ---

std::string trimmedCopy(const char* line) {
  std::string copy(line);
  return Trim(copy.data());
}

void assign(void* field, const std::string& text) { capture::assignField(field, text.c_str(), text.size()); }

int forumHeader(const std::string& line, MessageText* text) {
  capture::ForumHeader h = capture::parseForumHeader(line.c_str());
  if (!h.matched) return kLooking;
  text->messageNumber = h.messageNumber;
  if (h.hasNote) assign(&text->note, h.note);
  text->section = h.section;
  assign(&text->sectionName, h.sectionName);
  return 1;
}

int forumDate(const std::string& line, MessageText* text) {
  capture::ScanBuffer b(line.c_str());
  int n = b.scan("%s %s");
  if (n < 1 || !capture::isDateText(b.field(0))) return kRestart;
  capture::assignField(&text->date, b.field(0));
  if (n < 2 || !capture::isFullTimeText(b.field(1))) return kRestart;
  capture::assignField(&text->time, b.field(1));
  return 2;
}

int forumSubject(const std::string& line, MessageText* text) {
  if (!capture::hasTag(line.c_str(), "Sb:")) return kRestart;
  const char* subject = SkipBlanks(line.c_str() + 3);
  capture::assignField(&text->subject, subject);
  text->threadNumber = 0;
  if (subject[0] == '#' && isDigit(static_cast<unsigned char>(subject[1])))
    text->threadNumber = capture::fieldValue(subject + 1);
  return 3;
}

// The text after a three-character tag, trimmed.
std::string afterTag(const std::string& line) { return trimmedCopy(line.c_str() + 3); }

int parseForum(const char* raw, int state, MessageText* text) {
  std::string line = trimmedCopy(raw);
  if (line.empty()) return state;
  switch (state) {
    case kLooking: return forumHeader(line, text);
    case 1: return forumDate(line, text);
    case 2: return forumSubject(line, text);
    case 3:
      if (!capture::hasTag(line.c_str(), "Fm:") && !capture::hasTag(line.c_str(), "Fr:")) return kRestart;
      assign(&text->sender, afterTag(line));
      return 4;
    case 4:
      if (!capture::hasTag(line.c_str(), "To:")) return kRestart;
      assign(&text->recipient, afterTag(line));
      return kBody;
    case kBody: return capture::isForumEndLine(line.c_str()) ? kEnded : kBody;
    default: return state;
  }
}

int mailDate(const std::string& line, MessageText* text) {
  capture::ScanBuffer b(line.c_str());
  if (b.scan("Date: %s %*") != 2 || !capture::isDateText(b.field(0)) || !capture::hasTimeColon(b.field(1)))
    return kLooking;
  capture::assignField(&text->date, b.field(0));
  capture::assignField(&text->time, b.field(1));
  return 1;
}

int mailSender(const std::string& line, MessageText* text) {
  if (!capture::hasTag(line.c_str(), "From: ")) return kRestart;
  const char* sender = line.c_str() + 6;
  if (std::strstr(sender, "INTERNET:")) text->flags = static_cast<int16_t>(text->flags | ZPHN_MAIL_INTERNET);
  assign(&text->sender, trimmedCopy(sender));
  return 2;
}

int mailSubject(const std::string& line, MessageText* text) {
  size_t tag = capture::mailSubjectTag(line.c_str());
  if (tag == 0) return kRestart;
  capture::assignField(&text->subject, SkipBlanks(line.c_str() + tag));
  return kBody;
}

// An internet mail may quote header lines: only the service's own date line ends it.
int mailBodyLine(const std::string& line, const MessageText* text) {
  bool deletion = capture::isDeletionTag(line.c_str());
  if (!deletion && !capture::hasTag(line.c_str(), "Date: ")) return kBody;
  if (text->flags == 0 || deletion) return kEnded;
  capture::ScanBuffer b(line.c_str());
  return b.scan("Date: %d-%s-%d %d:%d %s") == 6 ? kEnded : kBody;
}

int parseMail(const char* raw, int state, MessageText* text) {
  std::string line = trimmedCopy(raw);
  if (line.empty()) return state;
  switch (state) {
    case kLooking: return mailDate(line, text);
    case 1: return mailSender(line, text);
    case 2: return mailSubject(line, text);
    case kBody: return mailBodyLine(line, text);
    default: return state;
  }
}

// The body of an item that sends a file: what is sent, how, and the receipt request.
std::string fileDescription(const char* kind, const char* fileName, int32_t sendOption) {
  std::string name(fileName);
  UpperCase(name.data());
  std::string text = "\r\nSEND FILE: " + name + "\r\nSEND TYPE: " + std::string(kind).substr(0, 19) + "\r\n";
  if (sendOption != 0) text += "Return Reciept Requested";
  return text.substr(0, 127);
}

int itemLine(const char* raw, int state, MessageText* text) {
  using namespace capture;
  std::string copy(raw);
  std::vector<char*> f = itemFields(copy.data());
  if (f.empty()) return state;
  auto has = [&](size_t i) { return f.size() > i; };
  if (has(kItemSection)) text->section = static_cast<int16_t>(fieldValue(f[kItemSection]));
  if (has(kItemMessage)) text->messageNumber = fieldValue(f[kItemMessage]);
  if (has(kItemThread)) text->threadNumber = fieldValue(f[kItemThread]);
  if (has(kItemDate)) capture::assignField(&text->date, f[kItemDate]);
  if (has(kItemTime)) capture::assignField(&text->time, f[kItemTime]);
  if (has(kItemSubject)) capture::assignField(&text->subject, f[kItemSubject]);
  if (has(kItemRecipient)) capture::assignField(&text->recipient, f[kItemRecipient]);
  if (has(kItemSender)) capture::assignField(&text->sender, f[kItemSender]);
  if (has(kItemSectionName)) capture::assignField(&text->sectionName, f[kItemSectionName]);
  if (has(kItemFileName) && *f[kItemFileName]) {
    assign(&text->body, fileDescription(f[kItemKind], f[kItemFileName], fieldValue(f[kItemSendOption])));
    return kSendsFile;
  }
  return has(kItemSectionName) ? kBody : kShortItem;
}

// In states 0 to 4 the item parser sees the line as read, in the body the trimmed line.
int parseOutgoing(const char* raw, int state, MessageText* text) {
  std::string trimmed = trimmedCopy(raw);
  if (trimmed.empty()) return state;
  const char* line = state == kBody ? trimmed.c_str() : raw;
  if (state == kBody && (capture::isItemLine(line) || capture::isDeletionTag(line))) return kEnded;
  if (!capture::isItemLine(SkipBlanks(line))) return state;
  if (state == kBody) return kEnded;
  return itemLine(line, state, text);
}

int parse(int kind, const char* line, int state, MessageText* text) {
  switch (kind) {
    case ZPHN_KIND_FORUM: return parseForum(line, state, text);
    case ZPHN_KIND_MAIL: return parseMail(line, state, text);
    case ZPHN_KIND_OUTGOING: return parseOutgoing(line, state, text);
    default: return state;
  }
}

/*
 * The body is read straight into the buffer behind what it holds already: each line
 * may take room - 3 bytes, so that CR LF and the ending NUL always fit. Empty lines
 * before the first text line are dropped and a run of them becomes one.
 */
int collectBody(capture::CaptureFile& file, char* buffer, int kind, MessageText* text) {
  size_t used = 0, room = kBufferSize;
  bool textSeen = false;
  int state = kBody;
  while (room >= 4 && !file.atEnd()) {
    char* line = buffer + used;
    if (!file.readLine(line, room - 3)) break;
    TrimRight(line);
    if (capture::isBeginMarker(line)) break;
    int next = parse(kind, line, kBody, text);
    if (next != kBody) {
      state = next;
      break;
    }
    size_t n = std::strlen(line);
    if (n == 0 && !textSeen) continue;
    textSeen = n > 0;
    std::memcpy(line + n, "\r\n", 2);
    used += n + 2;
    room -= n + 2;
  }
  buffer[used] = '\0';
  capture::assignField(&text->body, buffer, used);
  return state;
}

/*
 * A line that broke a header is looked at again as a header, also when it was the
 * file's last line. A header complete at the file's end gets its (empty) body all the
 * same: whether the last line has a line end must not leave another message's body.
 */
int loadText(capture::CaptureFile& file, char* buffer, int limit, int kind, MessageText* text) {
  int state = kLooking;
  while (state < limit) {
    if (state == kShortItem) {
      return kLooking;
    } else if (state == kRestart) {
      state = parse(kind, buffer, kLooking, text);
    } else if (state == kBody) {
      return collectBody(file, buffer, kind, text);
    } else {
      if (file.atEnd() || !file.readLine(buffer, kBufferSize - 1)) break;
      state = parse(kind, buffer, state, text);
    }
  }
  return state;
}

}  // namespace
}  // namespace zphn

using namespace zphn;

ZPHN_API int32_t W43LOADTXT(const char* fileName, uint32_t position, int16_t limit, int16_t kind, MessageText* text) {
  if (!text) return 0;
  capture::CaptureFile file;
  if (!file.open(fileName)) return 0;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
  if (!buffer) return 0;
  if (position - 1 >= file.length()) return 0;
  file.seek(position - 1);
  return loadText(file, buffer.get(), limit, kind, text);
}
