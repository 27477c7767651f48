// reading.cpp: READ and SCAN at the forum and message levels: message blocks with their reply count lines,
// thread reads, quick scans of thread lines, and the high-message pointer.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "host/session.h"
#include "host/text.h"

namespace hostsim {

// Answers READ and SCAN for the open forum. read turns the words into a ReadRequest, picks the
// messages by number or by filters, puts them in order and prints them as blocks or as one line
// per thread. Threads are not stored: they are worked out from parent numbers, where 0 means no
// parent, so a lookup of 0 finds nothing. Displayed messages are marked read and raise seenHigh_,
// while scans change neither. Apart from findMessage, the methods need forum_ to be set.
const Message* Session::findMessage(uint32_t number) const {
  if (!forum_ || number == 0) return nullptr;
  for (auto& m : forum_->messages)
    if (m.number == number) return &m;
  return nullptr;
}

// Counts direct replies only; the quick scan in read counts the whole thread.
int Session::replyCount(const Message& m) const {
  int n = 0;
  for (auto& other : forum_->messages) n += other.parent == m.number ? 1 : 0;
  return n;
}

uint32_t Session::threadRoot(const Message& m) const {
  const Message* at = &m;
  // The depth limit ends the walk if parent numbers form a loop. With 1205 replying to 1203 and
  // 1203 to 1201, the root is 1201; if 1201 is gone, it is 1203.
  for (int depth = 0; depth < 10000 && at->parent != 0; ++depth) {
    const Message* up = findMessage(at->parent);
    if (!up) break;   // the parent has scrolled off: the reply heads its own thread
    at = up;
  }
  return at->number;
}

static std::string sectionName(const Forum& forum, int section) {
  auto it = forum.sections.find(section);
  return it == forum.sections.end() ? "Section " + std::to_string(section) : it->second;
}

// The first six entries, from the blank line to "To:", are the header. read cuts the block to that
// length for a plain scan, so a header line added or removed here must be matched there.
std::vector<std::string> Session::messageBlock(const Message& m) const {
  std::vector<std::string> out;
  out.push_back("");
  out.push_back("#: " + std::to_string(m.number) + " S" + std::to_string(m.section) + "/" + sectionName(*forum_, m.section));
  out.push_back("    " + m.date + "  " + m.time);
  out.push_back("Sb: " + (m.parent ? "#" + std::to_string(m.parent) + "-" : std::string()) + m.subject);
  out.push_back("Fm: " + m.from);
  out.push_back("To: " + m.to);
  out.push_back("");
  out.insert(out.end(), m.body.begin(), m.body.end());
  int replies = replyCount(m);
  if (replies > 0) {
    out.push_back("");
    out.push_back(replies == 1 ? "There is 1 Reply." : "There are " + std::to_string(replies) + " Replies.");
  }
  return out;
}

namespace {

// The starting values mean "no restriction": start 0 and days -1 switch those tests off, and empty
// lists and strings match everything.
struct ReadRequest {
  bool thread = false, reverse = false, quick = false;
  enum { Default, New, Waiting, Marked, All } which = Default;
  std::vector<long> numbers, sections;
  std::string from, to, subject;
  long start = 0, days = -1;
};

std::string valueAfter(const std::string& word) { return word.substr(word.find(':') + 1); }

ReadRequest parseRequest(const std::string& verb, const std::string& rest) {
  ReadRequest r;
  if (verb == "RT" || verb == "RTH") r.thread = true;
  if (verb == "RN") r.which = ReadRequest::New;
  std::string pending;   // FRO:, TO: and SUB: take the words up to the next keyword
  // Points at the field that is still collecting words, or is null when none is open.
  std::string* into = nullptr;
  for (auto& w : words(rest)) {
    // Keywords are matched in upper case, but names and subjects are taken from the word as typed.
    std::string u = upperCase(w);
    auto keyIs = [&](const char* k) { return u.rfind(k, 0) == 0; };
    if (keyIs("NUM:")) r.numbers = numberList(valueAfter(u));
    else if (keyIs("SEC:")) r.sections = numberList(valueAfter(u));
    else if (keyIs("STA:")) r.start = std::atol(valueAfter(u).c_str());
    else if (keyIs("DAYS:")) r.days = std::atol(valueAfter(u).c_str());
    else if (keyIs("FRO:") || keyIs("FROM:")) { r.from = valueAfter(w); into = &r.from; continue; }
    else if (keyIs("TO:")) { r.to = valueAfter(w); into = &r.to; continue; }
    else if (keyIs("SUB:")) { r.subject = valueAfter(w); into = &r.subject; continue; }
    else if (abbreviates(u, "THREAD", 3)) r.thread = true;
    else if (abbreviates(u, "REVERSE", 3)) r.reverse = true;
    else if (abbreviates(u, "FORWARD", 3)) r.reverse = false;
    else if (abbreviates(u, "QUICK", 3)) r.quick = true;
    else if (abbreviates(u, "WAITING", 3)) r.which = ReadRequest::Waiting;
    else if (abbreviates(u, "MARKED", 3)) r.which = ReadRequest::Marked;
    else if (u == "NEW") r.which = ReadRequest::New;
    else if (u == "ALL") r.which = ReadRequest::All;
    else if (std::isdigit(static_cast<unsigned char>(u[0]))) {
      // Bare numbers add to the list, so "REA 1201 1205" asks for both.
      auto more = numberList(u);
      r.numbers.insert(r.numbers.end(), more.begin(), more.end());
    } else if (into) {
      *into += " " + w;
      continue;
    }
    into = nullptr;
  }
  return r;
}

bool containsNoCase(const std::string& text, const std::string& part) {
  return part.empty() || findNoCase(text, trim(part)) != std::string::npos;
}

}  // namespace

void Session::read(const std::string& verb, const std::string& rest) {
  bool scan = abbreviates(verb, "SCAN", 3);
  ReadRequest r = parseRequest(verb, rest);
  const std::string& user = service_.userName();
  // A private message shows only when it is flagged as being to the user or when the user's name
  // is in its From or To.
  auto visible = [&](const Message& m) {
    return !m.privateMessage || m.toUser || containsNoCase(m.from, user) || containsNoCase(m.to, user);
  };

  std::vector<const Message*> chosen;
  std::vector<std::string> out;
  // Explicit numbers replace the filters: section, date, name and subject are not looked at on
  // this path.
  if (!r.numbers.empty()) {
    // A set, so two numbers from the same thread bring that thread in once.
    std::set<uint32_t> threads;
    for (long n : r.numbers) {
      const Message* m = findMessage(static_cast<uint32_t>(n));
      // A private message that may not be shown gets the same answer as a missing one, so its
      // existence is not given away.
      if (!m || !visible(*m)) {
        out.push_back("Can't find message #" + std::to_string(n));
        continue;
      }
      if (r.thread) threads.insert(threadRoot(*m));
      else chosen.push_back(m);
    }
    if (r.thread)
      for (auto& m : forum_->messages)
        if (threads.count(threadRoot(m)) && visible(m)) chosen.push_back(&m);
  } else {
    long today = todayNumber();
    for (auto& m : forum_->messages) {
      if (!visible(m)) continue;
      bool pick = true;
      switch (r.which) {
        case ReadRequest::Waiting: pick = m.toUser && !m.read; break;
        case ReadRequest::Marked: pick = m.marked; break;
        case ReadRequest::All: break;
        // Default and New are the same here: messages above the forum's high-message pointer.
        default: pick = m.number > forum_->lastRead;
      }
      if (!r.sections.empty() && std::find(r.sections.begin(), r.sections.end(), m.section) == r.sections.end()) pick = false;
      if (r.start && m.number < static_cast<uint32_t>(r.start)) pick = false;
      // A negative day number fails whenever DAYS is given. With today as 100, DAYS:2 keeps days
      // from 98 on, and DAYS:0 drops all before today.
      if (r.days >= 0 && (dayNumber(m.date) < 0 || dayNumber(m.date) < today - r.days)) pick = false;
      if (!containsNoCase(m.from, r.from) || !containsNoCase(m.to, r.to) || !containsNoCase(m.subject, r.subject)) pick = false;
      if (pick) chosen.push_back(&m);
    }
  }
  if (r.thread) {
    // Thread order: each thread's messages together, threads by their first message.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const Message* a, const Message* b) {
      uint32_t ra = threadRoot(*a), rb = threadRoot(*b);
      // With 1203 replying to 1201, and 1202 on its own, the order is 1201, 1203, 1202.
      return ra != rb ? ra < rb : a->number < b->number;
    });
  }
  // Reverses the finished order, so in a thread read the replies come before the message they
  // answer.
  if (r.reverse) std::reverse(chosen.begin(), chosen.end());

  if (scan && r.quick) {
    // One line per thread: "1201: Subject S 1/Section", then an indented reply count line.
    std::vector<uint32_t> roots;
    for (auto* m : chosen) {
      uint32_t root = threadRoot(*m);
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::sort(roots.begin(), roots.end());
    for (uint32_t root : roots) {
      const Message* head = findMessage(root);
      int inThread = 0;
      // Counts every visible message of the thread, not only the chosen ones, so a scan for new
      // messages still shows the full size.
      for (auto& m : forum_->messages) inThread += (visible(m) && threadRoot(m) == root) ? 1 : 0;
      out.push_back(std::to_string(root) + ": " + head->subject + " S " + std::to_string(head->section) + "/" +
                    sectionName(*forum_, head->section));
      // The head is not a reply: a thread of three messages shows "2 Replies".
      int replies = inThread - 1;
      if (replies > 0) out.push_back("      " + std::to_string(replies) + (replies == 1 ? " Reply" : " Replies"));
    }
  } else if (!scan && options_.dialect("read-action") && !chosen.empty()) {
    lines(out);
    bool nonstop = false;
    for (auto* m : chosen) {
      lines(messageBlock(*m));
      // Marked one at a time, so ending the read at the prompt leaves the remaining messages
      // unread.
      markRead(*m);
      if (!nonstop && !readAction(nonstop)) return;
    }
    return;
  } else {
    for (auto* m : chosen) {
      auto block = messageBlock(*m);
      if (scan) block.resize(6);   // a plain scan shows the header lines only
      out.insert(out.end(), block.begin(), block.end());
    }
  }
  // With explicit numbers, the "Can't find" lines already say why nothing is shown.
  if (chosen.empty() && r.numbers.empty()) out.push_back("No messages.");
  lines(out);
  if (!scan)
    for (auto* m : chosen) markRead(*m);
}

// The lists hold const pointers, but the messages belong to the forum and may be changed. The high
// mark only rises here; forum_->lastRead is left alone, so marking does not change what counts as
// new.
void Session::markRead(const Message& m) {
  const_cast<Message&>(m).read = true;
  seenHigh_ = std::max(seenHigh_, m.number);
}

// The prompt after each message when the forum's nonstop option is not kept. <CR> or N goes on, NS goes
// on without asking again; anything else ends the read and is taken as the next command.
bool Session::readAction(bool& nonstop) {
  Input in = ask("Read action !");
  std::string answer = upperCase(trim(in.text));
  if (in.interrupted) return false;
  if (answer.empty() || answer == "N" || abbreviates(answer, "NEXT", 1)) return true;
  if (answer == "NS" || abbreviates(answer, "NONSTOP", 3)) {
    nonstop = true;
    return true;
  }
  // Queued as typed for nextCommand, behind any commands that are already waiting.
  stacked_.push_back(trim(in.text));
  return false;
}

// Without a leading digit the pointer goes to the last message, or to 0 in an empty forum. A lower
// number makes later messages new again.
void Session::setHigh(const std::string& rest) {
  uint32_t high = forum_->messages.empty() ? 0 : forum_->messages.back().number;
  std::string n = trim(rest);
  if (!n.empty() && std::isdigit(static_cast<unsigned char>(n[0]))) high = static_cast<uint32_t>(std::strtoul(n.c_str(), nullptr, 10));
  forum_->lastRead = high;
  // Set directly because markRead can only raise it.
  seenHigh_ = high;
  line("High message pointer set to " + std::to_string(high));
}

}  // namespace hostsim
