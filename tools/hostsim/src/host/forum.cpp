// forum.cpp: GO with the forum greeting, menu pages and the TOP page; leaving a forum; JOIN with its
// questions; the commands of the forum and message levels; the announcements menu.
#include <cctype>
#include <cstdlib>

#include "host/session.h"
#include "host/text.h"

namespace hostsim {

// Moves the session between the top page, menu pages and forums, and runs the commands typed
// inside a forum. go() empties the typed-ahead queue stacked_, tries the word as a fixed page,
// then a forum, then a menu, and leaves the present forum only once a target is found, so an
// unknown word keeps the user in place. forum_ and area_ hold that place; forum_ must be set
// before join(), forumCommand() or announcements() runs. seenHigh_ starts at the forum's lastRead
// and is written back on leaving.
void Session::go(const std::string& operand) {
  std::string word = upperCase(trim(operand));
  // A gateway may come first: "CIS:WRITERS".
  auto colon = word.find(':');
  if (colon != std::string::npos && options_.dialect("no-gateway-go")) {
    unrecognized(word);
    return;
  }
  if (colon != std::string::npos) word = word.substr(colon + 1);
  stacked_.clear();
  if (word.empty()) {
    unrecognized("GO");
    return;
  }
  if (word == "TOP") {
    goTop();
    return;
  }
  if (word == "MAIL" || word == "EASYPLEX" || word == "EASY") {
    leaveForum();
    enterMail();
    return;
  }
  auto forum = service_.world.forums.find(word);
  if (forum != service_.world.forums.end()) {
    leaveForum();
    enterForum(forum->second);
    return;
  }
  auto menu = service_.world.menus.find(word);
  if (menu != service_.world.menus.end()) {
    leaveForum();
    showMenu(word, menu->second);
    return;
  }
  unrecognized(word);
}

// Sets area_ itself, since leaveForum() returns at once when no forum is open.
void Session::goTop() {
  leaveForum();
  area_ = Area::Top;
  line();
  lines(service_.world.top);
}

void Session::showMenu(const std::string& name, const std::vector<std::string>& page) {
  area_ = Area::Top;
  line();
  // A page of forums is long: it always pauses with "More !" every 30 lines.
  for (size_t i = 0; i < page.size(); ++i) {
    line(page[i]);
    if ((i + 1) % 30 == 0 && i + 1 < page.size()) {
      Input in = ask("More !");
      if (in.interrupted || !trim(in.text).empty()) break;
    }
  }
  call_.note("host: menu page " + name);
}

void Session::enterForum(Forum& forum) {
  if (options_.dialect("lib-zero") && !forum.libraries.count(0)) forum.libraries[0] = "New Uploads";
  forum_ = &forum;
  area_ = Area::Forum;
  library_ = 0;
  seenHigh_ = forum.lastRead;
  // Takes the first and last elements as the range, so messages must be kept in ascending number
  // order; an empty forum shows 0 to 0.
  uint32_t low = forum.messages.empty() ? 0 : forum.messages.front().number;
  uint32_t high = forum.messages.empty() ? 0 : forum.messages.back().number;
  int waiting = 0;
  for (auto& m : forum.messages) waiting += (m.toUser && !m.read) ? 1 : 0;
  char buf[128];
  line("One moment please...");
  line("Welcome to " + forum.title + ", " + forum.version);
  line("Hello, " + service_.userName());
  // The old visit time has to be shown before the end of this method replaces it with the present
  // one.
  if (!forum.lastVisitDate.empty()) line("Last visit:  " + forum.lastVisitDate + "  " + forum.lastVisitTime);
  std::snprintf(buf, sizeof buf, "Forum messages: %6u to %6u", low, high);
  line(buf);
  std::snprintf(buf, sizeof buf, "Last message you've read: %6u", forum.lastRead);
  line(buf);
  line("Sections selected: All");
  std::snprintf(buf, sizeof buf, "Members in conference: %d", forum.members);
  line(buf);
  if (waiting > 0) line("You have " + std::to_string(waiting) + " message(s) waiting.");
  if (!forum.joined) line("You are not yet a member of this forum; enter JOIN to join it.");
  if (!forum.flash.empty()) line("News FLASH: " + forum.flash);
  if (!forum.bulletin.empty()) {
    lines(forum.bulletin);
    ask("Press <CR> !");
  }
  std::tm now = localNow();
  forum.lastVisitDate = dayMonthYear(now);
  forum.lastVisitTime = clockTime(now);
  call_.note("host: entered forum " + forum.name);
}

// Does nothing outside a forum, which lets go() and goTop() call it from any place. lastRead only
// moves forward here.
void Session::leaveForum() {
  if (!forum_) return;
  std::tm now = localNow();
  line("Exiting at " + dayMonthYear(now) + "  " + clockTime(now));
  line("Thank you for visiting " + forum_->title);
  // The high-message pointer moves on when the forum is left.
  if (seenHigh_ > forum_->lastRead) forum_->lastRead = seenHigh_;
  forum_ = nullptr;
  library_ = 0;
  area_ = Area::Top;
}

void Session::join() {
  if (forum_->joined) {
    line("You are already a member of " + forum_->title + ".");
    return;
  }
  // A blank name or a No to the check uses up one of the three tries; an interrupt gives up
  // without a message. joined is set on the forum itself, so enterForum() then stops offering
  // JOIN.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Input name = ask("Please enter your name: ");
    if (name.interrupted) return;
    std::string typed = trim(name.text);
    if (typed.empty()) continue;
    line(typed);
    if (!askYes("Is this correct (Y or N)? ")) continue;
    line("Inserting name and ID...");
    forum_->joined = true;
    service_.recorder.record("events.txt", {{"Event", "join"}, {"Forum", forum_->name}, {"Name", typed}});
    line("Thank You For Joining " + forum_->title + " !");
    ask("Press <CR> !");
    return;
  }
  line("Name not entered; you have not joined.");
}

// common() gets the first look, and a command it handles goes no further. In the chain below the
// first match wins; the whole command comes along for REPLY, whose number may be part of the verb.
void Session::forumCommand(const std::string& verb, const std::string& rest, const std::string& command) {
  if (common(verb, rest)) return;
  if (abbreviates(verb, "MESSAGES", 3)) {
    area_ = Area::Messages;
  } else if (verb == "M") {
    area_ = Area::Forum;   // up one level; at the forum level the forum stays
  } else if (verb == "LIB" || verb == "DL" || (verb.rfind("LIB", 0) == 0 && verb.size() > 3 && std::isdigit(static_cast<unsigned char>(verb[3])))) {
    // "LIB4" passes on "4 " plus the rest, while "LIB 4" passes the rest alone.
    goLibrary(verb.size() > 3 ? verb.substr(3) + " " + rest : rest);
  } else if (abbreviates(verb, "JOIN", 4)) {
    join();
  } else if (verb == "A" || abbreviates(verb, "ANNOUNCEMENTS", 3)) {
    announcements("");
  } else if (abbreviates(verb, "READ", 3) || abbreviates(verb, "SCAN", 3) || verb == "RS" || verb == "RT" ||
             verb == "RN" || verb == "RI" || verb == "RTH") {
    read(verb, rest);
  } else if (abbreviates(verb, "COMPOSE", 3)) {
    compose(nullptr);
  } else if (verb.rfind("REPLY", 0) == 0 || verb == "RE") {
    // "Reply12345" (no blank) or "Reply 12345".
    size_t digit = command.find_first_of("0123456789");
    // Reads the first run of digits in the whole command, so both spellings give 12345; with no
    // digit n is 0.
    uint32_t n = digit == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(command.c_str() + digit, nullptr, 10));
    const Message* target = findMessage(n);
    if (!target) {
      line("Can't find message #" + std::to_string(n));
      return;
    }
    compose(target);
  } else if (verb == "HI" || verb == "HIGH") {
    setHigh(rest);
  } else if (verb == "EX" || verb == "EXIT" || verb == "E") {
    goTop();
  } else if (abbreviates(verb, "OPTIONS", 2)) {
    options();
  } else if (verb == "DE" || abbreviates(verb, "DESCRIPTIONS", 3)) {
    // The names of the message sections and of the libraries, as the session keeps them.
    std::vector<std::string> list{"Message Sections:"};
    for (auto& [n, name] : forum_->sections) list.push_back((n < 10 ? " " : "") + std::to_string(n) + " " + name);
    list.push_back("Libraries:");
    for (auto& [n, name] : forum_->libraries) list.push_back((n < 10 ? " " : "") + std::to_string(n) + " " + name);
    lines(list);
  } else {
    unrecognized(verb);
    return;
  }
}

// The forum's options menu: typed-ahead settings ("OPT;TYP N;SKI N;MOD COM;P") are taken as they come;
// P (make permanent), X, M or EXIT return to the forum.
void Session::options() {
  auto done = [](const std::string& c) {
    std::string v = upperCase(c.substr(0, c.find(' ')));
    return v == "P" || v == "X" || v == "M" || v == "EX" || v == "EXIT";
  };
  // With nothing typed ahead the menu is shown and the question repeats until a blank line, an
  // interrupt or a finishing word; other answers change nothing.
  if (stacked_.empty()) {
    lines({"", "Forum Options", "", " CH Prompt character", " E  Editor", " HI High message", " MO Mode",
           " N  Name", " SK Skip own messages", " TY Type", " P  Make permanent and leave", ""});
    for (;;) {
      Input in = ask("Options !");
      if (in.interrupted || done(trim(in.text)) || trim(in.text).empty()) return;
    }
  }
  // Settings leave the queue without effect. The loop stops at the finishing word, so later
  // entries stay queued: "TYP N", "P", "READ" leaves "READ".
  while (!stacked_.empty()) {
    std::string c = stacked_.front();
    stacked_.pop_front();
    if (done(c)) return;
  }
}

// A call from another area opens the menu level and ignores verb. Inside the announcements, verb
// is a way out, N for the next text, or an item number.
void Session::announcements(const std::string& verb) {
  if (area_ != Area::Announcements && area_ != Area::AnnouncementText) {
    area_ = Area::Announcements;
    if (!stacked_.empty()) return;   // typed ahead: the menu is not shown
    std::vector<std::string> list;
    list.push_back("");
    list.push_back(forum_->title + " Announcements");
    list.push_back("");
    for (size_t i = 0; i < forum_->announcements.size(); ++i)
      list.push_back(std::to_string(i + 1) + " " + forum_->announcements[i].title);
    if (forum_->announcements.empty()) list.push_back("There are no announcements.");
    lines(list);
    return;
  }
  if (verb == "M" || verb == "EXIT" || verb == "EX") {
    area_ = area_ == Area::AnnouncementText ? Area::Announcements : Area::Forum;
    return;
  }
  if (verb == "N" && area_ == Area::AnnouncementText) {
    if (announcement_ + 1 < forum_->announcements.size()) showAnnouncement(announcement_ + 1);
    else line("Last announcement.");
    return;
  }
  char* end = nullptr;
  long n = std::strtol(verb.c_str(), &end, 10);
  // Accepts a whole number only: end must have moved and reached the terminator, so "2A" is
  // refused. Items are numbered from 1 and the vector from 0, so "2" shows element 1.
  if (end != verb.c_str() && *end == '\0' && n >= 1 && static_cast<size_t>(n) <= forum_->announcements.size()) {
    showAnnouncement(static_cast<size_t>(n - 1));
    return;
  }
  unrecognized(verb);
}

// index must be below announcements.size(), which announcements() tests; it is kept in
// announcement_ so that N can find the next text.
void Session::showAnnouncement(size_t index) {
  announcement_ = index;
  area_ = Area::AnnouncementText;
  const Announcement& a = forum_->announcements[index];
  std::vector<std::string> text{"", a.title, ""};
  text.insert(text.end(), a.text.begin(), a.text.end());
  lines(text);
  // The pause reads the line itself: commands typed ahead do not answer it.
  ask("Press <CR> !");
}

}  // namespace hostsim
