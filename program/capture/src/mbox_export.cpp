// mbox_export.cpp: "export-mbox" writes forum messages or mail as an mbox that mail readers open, threads kept.
#include "commands.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/review/begin_markers.h"
#include "zephyn/review/index_loader.h"
#include "zephyn/review/message.h"
#include "zephyn/review/message_display.h"
#include "zephyn/text/ascii.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

namespace zephyn::capture {
namespace {

// User ids and forums become addresses and message ids under a domain that mail can never reach.
constexpr const char* kDomain = "cis.invalid";
constexpr const char* kIdDomain = "zephyn.invalid";

using review::Message;
using review::splitNameAndId;
using review::subjectProper;
using review::withNativeLineEnds;

struct Exported {
  Message message;
  uint32_t position = 0;
  std::string forum;
  std::string messageId;
};

// --- header texts ---

std::string oneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
  return out;
}

std::string displayName(const std::string& name) {
  if (name.find_first_of("()<>[]:;@\\,.\"") == std::string::npos) return name;
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// "765,210" is the mailbox 765.210 of the service.
std::string addressOf(const std::string& id) {
  std::string local = id;
  for (char& c : local)
    if (c == ',') c = '.';
  return local + "@" + kDomain;
}

std::string mailbox(const std::string& name, const std::string& address) {
  return name.empty() ? address : displayName(name) + " <" + address + ">";
}

std::string senderAddress(const std::string& sender, std::string& name) {
  size_t internet = sender.find("INTERNET:");
  if (internet != std::string::npos) {
    std::string address = sender.substr(internet + 9);
    size_t end = address.find_first_of(" \t");
    name.clear();
    address = address.substr(0, end);
    if (!address.empty()) return address;
  }
  std::string id;
  splitNameAndId(sender, name, id);
  if (internet != std::string::npos) name.clear();  // "INTERNET:" and no address: a sender without one
  return id.empty() ? std::string("nobody@") + kDomain : addressOf(id);
}

// A recipient without a user id ("All") is a group without members.
std::string recipientHeader(const std::string& recipient) {
  std::string name, id;
  splitNameAndId(recipient, name, id);
  if (!id.empty()) return mailbox(name, addressOf(id));
  return displayName(name.empty() ? "undisclosed-recipients" : name) + ":;";
}

std::string atomOf(const std::string& text) {
  std::string out;
  for (char c : text) out += (text::isAsciiAlnum(c) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "forum" : out;
}

std::string forumMessageId(int32_t number, int16_t section, const std::string& forum) {
  return "<" + std::to_string(number) + "." + std::to_string(section) + "." + atomOf(forum) + "@" + kIdDomain + ">";
}

// --- dates ---

struct Moment {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::string zone = "-0000";  // no zone known
  bool valid = false;
};

int twoDigits(const std::string& text, size_t at) {
  if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    return 0;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

std::string zoneOffset(const std::string& zone) {
  static const std::map<std::string, std::string> zones = {
      {"EST", "-0500"}, {"EDT", "-0400"}, {"CST", "-0600"}, {"CDT", "-0500"}, {"MST", "-0700"},
      {"MDT", "-0600"}, {"PST", "-0800"}, {"PDT", "-0700"}, {"GMT", "+0000"}, {"UT", "+0000"}, {"UTC", "+0000"}};
  auto it = zones.find(zone);
  if (it != zones.end()) return it->second;
  bool numeric = zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') &&
                 zone.find_first_not_of("0123456789", 1) == std::string::npos;
  return numeric ? zone : "-0000";
}

// dd-Mon-yy and hh:mm[:ss] with an optional zone; the two-digit year of the service's
// era: 70 to 99 are 19xx.
Moment momentOf(const std::string& date, const std::string& time) {
  Moment m;
  uint32_t packed = host::lib().CONVERTDATE(date.c_str());
  m.day = static_cast<int>((packed >> 16) & 31);
  m.month = static_cast<int>((packed >> 21) & 15);
  int yy = static_cast<int>(packed >> 25);
  m.year = yy >= 70 ? 1900 + yy : 2000 + yy;
  m.hour = twoDigits(time, 0);
  m.minute = twoDigits(time, 3);
  if (time.size() > 5 && time[5] == ':') m.second = twoDigits(time, 6);
  size_t blank = time.find(' ');
  if (blank != std::string::npos) m.zone = zoneOffset(time.substr(time.find_first_not_of(' ', blank)));
  using namespace std::chrono;
  year_month_day ymd{year{m.year}, month{static_cast<unsigned>(m.month)}, day{static_cast<unsigned>(m.day)}};
  m.valid = ymd.ok() && m.hour < 24 && m.minute < 60 && m.second < 61;
  return m;
}

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* dayName(const Moment& m) {
  using namespace std::chrono;
  sys_days d{year{m.year} / month{static_cast<unsigned>(m.month)} / day{static_cast<unsigned>(m.day)}};
  return kDays[std::chrono::weekday{d}.c_encoding()];
}

std::string mailDate(const Moment& m) {
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %s", dayName(m), m.day, kMonths[m.month - 1], m.year,
                m.hour, m.minute, m.second, m.zone.c_str());
  return text;
}

std::string fromLineDate(const Moment& m) {
  if (!m.valid) return "Thu Jan  1 00:00:00 1970";
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d", dayName(m), kMonths[m.month - 1], m.day, m.hour,
                m.minute, m.second, m.year);
  return text;
}

// --- threads ---

// The messages met so far, by forum and number: the thread each replies to and its
// section. Open addressing in one array; it stops growing at kMostKept messages, so the
// memory of an export has a bound whatever the file's size (later messages then name
// only their parent).
class SeenMessages {
 public:
  struct Seen {
    int32_t thread = 0;
    int16_t section = 0;
  };
  const Seen* find(uint32_t forum, int32_t number) const {
    if (slots_.empty()) return nullptr;
    for (size_t at = hash(key(forum, number)) & mask();; at = (at + 1) & mask()) {
      if (slots_[at].key == 0) return nullptr;
      if (slots_[at].key == key(forum, number)) return &slots_[at].seen;
    }
  }
  // The first message of a number is kept, as a reader meets them.
  void add(uint32_t forum, int32_t number, Seen seen) {
    if (count_ >= kMostKept || find(forum, number)) return;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(key(forum, number), seen);
  }

 private:
  static constexpr size_t kMostKept = size_t{1} << 19;
  struct Slot {  // 16 bytes; a key is never 0 (numbers 0 are not kept), so 0 marks a free slot
    uint64_t key = 0;
    Seen seen;
  };
  static uint64_t key(uint32_t forum, int32_t number) {
    return (uint64_t{forum + 1} << 32) | static_cast<uint32_t>(number);
  }
  static size_t hash(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 17); }
  size_t mask() const { return slots_.size() - 1; }
  void place(uint64_t k, Seen seen) {
    size_t at = hash(k) & mask();
    while (slots_[at].key != 0) at = (at + 1) & mask();
    slots_[at] = {k, seen};
    ++count_;
  }
  void grow() {
    std::vector<Slot> old(std::max<size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    count_ = 0;
    for (const Slot& s : old)
      if (s.key != 0) place(s.key, s.seen);
  }
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

// The ids of a reply's ancestors met so far, oldest first, ending with its parent.
std::vector<std::string> references(const Message& m, uint32_t forumNumber, const std::string& forum,
                                    const SeenMessages& seen) {
  std::vector<std::string> chain;
  std::set<int32_t> visited;
  int32_t number = m.messageNumber, thread = m.threadNumber;
  int16_t section = m.section;
  while (thread != 0 && chain.size() < 64 && visited.insert(thread).second) {
    const SeenMessages::Seen* parent = seen.find(forumNumber, thread);
    if (!parent) {
      chain.push_back(forumMessageId(thread, section, forum));
      break;
    }
    if (thread == number) break;  // a message that names itself
    chain.push_back(forumMessageId(thread, parent->section, forum));
    number = thread;
    section = parent->section;
    thread = parent->thread;
  }
  return {chain.rbegin(), chain.rend()};
}

// --- writing ---

// mboxrd: a body line "From " (after any ">") gets one more ">".
void writeBody(std::ostream& out, const std::string& body) {
  std::string text = withNativeLineEnds(body);
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    size_t quotes = line.find_first_not_of('>');
    if (quotes != std::string_view::npos && line.substr(quotes, 5) == "From ") out.put('>');
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  out.put('\n');
}

bool isReplySubject(const std::string& s) {
  return text::startsWithNoCase(s, "RE:");
}

void writeMessage(std::ostream& out, const Exported& e, bool forum, const std::vector<std::string>& refs) {
  const Message& m = e.message;
  Moment when = momentOf(m.date, m.time);
  std::string name;
  std::string address = senderAddress(m.sender, name);
  std::string subject = m.subject;
  if (forum) {
    subject = subjectProper(m.subject);
    if (m.threadNumber != 0 && !isReplySubject(subject)) subject = "Re: " + subject;
  }
  out << "From " << address << ' ' << fromLineDate(when) << '\n';
  out << "From: " << oneLine(mailbox(name, address)) << '\n';
  out << "To: " << oneLine(forum ? recipientHeader(m.recipient) : "undisclosed-recipients:;") << '\n';
  out << "Subject: " << oneLine(subject) << '\n';
  if (when.valid) out << "Date: " << mailDate(when) << '\n';
  out << "Message-ID: " << e.messageId << '\n';
  if (!refs.empty()) {
    out << "In-Reply-To: " << refs.back() << '\n';
    out << "References:";
    for (const std::string& r : refs) out << ' ' << r;
    out << '\n';
  }
  if (forum) {
    out << "X-Zephyn-Forum: " << oneLine(e.forum) << '\n';
    out << "X-Zephyn-Section: " << m.section << ' ' << oneLine(m.sectionName) << '\n';
  }
  out << "X-Zephyn-Position: " << e.position << '\n';
  out << "MIME-Version: 1.0\nContent-Type: text/plain; charset=ISO-8859-1\nContent-Transfer-Encoding: 8bit\n\n";
  writeBody(out, m.body);
}

// The forum of the capture a message belongs to; positions only grow, so the markers are
// walked once.
class ForumCursor {
 public:
  explicit ForumCursor(std::vector<review::Marker> markers) : markers_(std::move(markers)) {}
  const std::string& at(uint32_t position) {
    while (next_ < markers_.size() && markers_[next_].position <= position) current_ = next_++;
    return current_ < markers_.size() ? markers_[current_].forum : none_;
  }
  // A number per forum name, for the table of messages met.
  uint32_t number(const std::string& forum) {
    auto [it, added] = numbers_.emplace(forum, static_cast<uint32_t>(numbers_.size()));
    return it->second;
  }

 private:
  std::vector<review::Marker> markers_;
  size_t next_ = 0, current_ = static_cast<size_t>(-1);
  std::string none_;
  std::map<std::string, uint32_t> numbers_;
};

}  // namespace

// One pass in file order: each message is read, written and forgotten; what is kept is a
// stretch of message starts at a time and the bounded table of messages met.
int runExportMbox(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  review::MessageKind kind = kindArgument(args);
  if (kind == review::MessageKind::Outbox) throw UsageError("export-mbox: --kind forum or mail");
  requireReadableFile(file);
  bool forum = kind == review::MessageKind::Forum;
  ForumCursor forums(review::beginMarkers(file));
  review::IndexLoader loader(file, kind, "", review::IndexOrder::File, review::Subjects::Drop);
  SeenMessages seen;
  size_t written = 0;
  loader.streamTo([&](const review::IndexEntry& entry, std::string_view) {
    Exported e{review::loadMessage(file, entry.position, kind), entry.position, forums.at(entry.position), ""};
    if (!e.message.found()) return;
    const Message& m = e.message;
    e.messageId = forum ? forumMessageId(m.messageNumber, m.section, e.forum)
                        : "<mail." + std::to_string(e.position) + "." + std::to_string(entry.when) + "@" + kIdDomain + ">";
    if (forum && m.messageNumber == 0)  // the program's notices all have number 0
      e.messageId.insert(e.messageId.find('@'), ".p" + std::to_string(e.position));
    ++written;
    if (!forum) return writeMessage(out, e, false, {});
    uint32_t forumNumber = forums.number(e.forum);
    writeMessage(out, e, true, references(m, forumNumber, e.forum, seen));
    if (m.messageNumber != 0) seen.add(forumNumber, m.messageNumber, {m.threadNumber, m.section});
  });
  loader.run();
  return written == 0 ? 1 : 0;
}

}  // namespace zephyn::capture
