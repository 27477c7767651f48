// session.cpp: the call's conversation: wake-up and logon, the command loop with its prompts and typed-ahead
// ";" commands, paging, the commands known everywhere (GO, OFF, SET, HELP) and the silent-host fault.
#include "host/session.h"

#include <chrono>
#include <thread>

#include "host/text.h"
#include "sha256.h"

namespace hostsim {

// Holds the conversation with the caller: logon first, then a loop that fetches one command and
// hands it to the handler for the current area_. Input passes through readInput one byte at a
// time. nextCommand splits a typed line at ";" into stacked_ and serves that queue before it
// prompts again, so clearing stacked_ anywhere cancels what was typed ahead. showPrompt_
// suppresses a single prompt when the text just sent already serves as one. The command loop has
// no exit of its own; ending the call is left to call_.
bool Service::passwordMatches(const std::string& typed) const {
  if (!options.password.empty()) return typed == options.password;
  return !world.account.passwordDigest.empty() && sha256Hex(typed) == world.account.passwordDigest;
}

// Collects one line up to CR. ^C returns at once with interrupted set and the partial text still
// in place, so the flag is what tells it from a finished line.
Session::Input Session::readInput(bool echo) {
  Input in;
  for (;;) {
    int b = call_.readByte(1000);
    // A negative result is no input yet, so the wait goes on.
    if (b < 0) continue;
    if (b == '\r') break;
    // LF and NUL are skipped, so a CR LF pair ends one line and does not add an empty one.
    if (b == '\n' || b == 0) continue;
    if (b == 3) {
      out("^C\r\n");
      in.interrupted = true;
      return in;
    }
    if (b == 8 || b == 127) {
      // Nothing is rubbed out on an empty line, which protects the prompt to its left.
      if (!in.text.empty()) {
        in.text.pop_back();
        if (echo) out("\b \b");
      }
      continue;
    }
    if (b == 0x15) {   // ^U erases the line typed so far
      if (!in.text.empty()) out("^U\r\n");
      in.text.clear();
      continue;
    }
    if (b < 0x20) continue;
    // Beyond 2000 characters input is dropped without an echo, but CR still ends the line.
    if (in.text.size() >= 2000) continue;
    in.text.push_back(static_cast<char>(b));
    if (echo) out(std::string(1, static_cast<char>(b)));
  }
  // The delay falls between the caller's CR and the line feed that answers it; ^C is answered
  // without it.
  if (options_.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options_.slowMs));
  out("\r\n");
  return in;
}

Session::Input Session::ask(const std::string& prompt, bool echo) {
  out(prompt);
  return readInput(echo);
}

// ^C or three unclear answers count as no, so nothing goes ahead without a plain yes.
bool Session::askYes(const std::string& prompt) {
  for (int i = 0; i < 3; ++i) {
    Input in = ask(prompt);
    if (in.interrupted) return false;
    std::string a = upperCase(trim(in.text));
    if (a == "Y" || a == "YES") return true;
    if (a == "N" || a == "NO") return false;
  }
  return false;
}

void Session::lines(const std::vector<std::string>& text) {
  int shown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    line(text[i]);
    // A page length of 0 turns paging off. No pause follows the last line: with 24 lines to a
    // page, 24 lines run through and 25 pause once.
    if (pageLines_ > 0 && ++shown >= pageLines_ && i + 1 < text.size()) {
      shown = 0;
      Input in = ask("Press <CR> for more !");
      if (in.interrupted || !trim(in.text).empty()) return;   // any answer but <CR> stops the listing
    }
  }
}

void Session::run() {
  pageLines_ = options_.pageLines;
  logon();
  for (;;) execute(nextCommand());
}

// Returns only after an accepted logon. failures counts the refusals of this call, while
// service_.logonAttempts runs across calls.
void Session::logon() {
  call_.note("host: waiting for the wake-up");
  for (;;) {
    int b = call_.readByte(1000);
    // Input is still read but never answered, so the caller sees a connected host that stays
    // silent.
    if (options_.silentWake) continue;
    if (b == 3 || b == '\r') {
      out(b == 3 ? "^C\r\n" : "\r\n");
      break;
    }
  }
  line(" ZSM-01");
  int failures = 0;
  for (;;) {
    Input host = ask("Host Name: ");
    if (host.interrupted) continue;
    if (!equalsNoCase(trim(host.text), options_.hostName)) {
      line("Host is unavailable");
      continue;
    }
    bool restart = false;
    while (!restart) {
      Input user = ask("User ID: ");
      // ^C here or at the password goes back to "Host Name:".
      if (user.interrupted) break;
      // Suffixes such as ";TTY" or "/GO:word" follow the ID itself.
      std::string id = trim(user.text.substr(0, user.text.find_first_of(";/")));
      for (;;) {
        // The secret flag covers just the password entry and must be cleared again straight after;
        // the entry is not echoed either.
        call_.setSecret(true);
        Input password = ask("Password: ", false);
        call_.setSecret(false);
        if (password.interrupted) {
          restart = true;
          break;
        }
        ++service_.logonAttempts;
        // The first attempts are refused even with the right password: with a setting of 2, the
        // third attempt is the first to be checked.
        bool refused = service_.logonAttempts <= options_.rejectLogons;
        if (!refused && id == service_.userId() && service_.passwordMatches(password.text)) {
          call_.note("host: logon accepted for " + id);
          service_.recorder.record("events.txt", {{"Event", "logon"}, {"User", id}});
          banner();
          return;
        }
        call_.note("host: logon refused for " + id);
        line("?? LOGINE - Invalid entry - try again");
        // The "drop" setting ends the call at the first refusal; otherwise the limit decides.
        if (++failures >= options_.logonAttempts || options_.wrongPasswordPrompt == "drop") {
          call_.note("host: too many refused logons, dropping the line");
          call_.hangUp();
        }
        // Leaves only the password loop, so "User ID:" is asked again. With other settings the
        // password is asked again for the same ID.
        if (options_.wrongPasswordPrompt == "userid") break;
      }
    }
  }
}

void Session::banner() {
  std::tm now = localNow();
  static const char* const days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  char when[64];
  std::snprintf(when, sizeof when, " %02d:%02d EST %s %s", now.tm_hour, now.tm_min, days[now.tm_wday % 7],
                dayMonthYear(now).c_str());
  line();
  line("CompuServe Information Service");
  line(when);
  line("     Copyright (c) 1995");
  line("   CompuServe Incorporated");
  line("     All Rights Reserved");
  bool mailWaiting = false;
  for (auto& m : service_.world.mail) mailWaiting = mailWaiting || !m.deleted;
  line(mailWaiting ? "You have Electronic Mail waiting." : "No electronic mail is waiting.");
  line();
  line("OK");
  area_ = Area::Top;
  // The "OK" line takes the place of the first prompt.
  showPrompt_ = false;
}

std::string Session::prompt() const {
  switch (area_) {
    case Area::Top: return "Enter choice !";
    case Area::Forum: return "Forum !";
    case Area::Messages: return "Messages !";
    case Area::Library: return options_.dialect("bare-lib-prompt") ? "LIB !" : "LIB " + std::to_string(library_) + " !";
    case Area::Announcements: return "Enter choice or M for menu !";
    case Area::AnnouncementText: return "Enter N for next or M for menu !";
    case Area::Mail: return mailCommandMode_ ? "Mail!" : "Enter choice !";
  }
  return "!";
}

// Queued commands come first and without a prompt. An empty line or ^C only brings the prompt
// again.
std::string Session::nextCommand() {
  for (;;) {
    if (!stacked_.empty()) {
      std::string c = stacked_.front();
      stacked_.pop_front();
      return c;
    }
    if (showPrompt_) out(prompt());
    showPrompt_ = true;
    // Tested after the prompt is sent, so the caller sees a prompt that never reacts. commands_
    // counts typed lines and not their ";" parts; a setting of 0 goes silent at the first prompt.
    if (options_.silentAfter >= 0 && commands_ >= options_.silentAfter) goSilent();
    Input in = readInput();
    if (in.interrupted) continue;   // ^C at a prompt: the prompt again
    std::string text = trim(in.text);
    if (text.empty()) continue;
    ++commands_;
    // Several commands may be typed on one line, separated by ";".
    size_t start = 0;
    for (;;) {
      size_t semi = text.find(';', start);
      std::string part = trim(text.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      // Empty parts are skipped: "GO X;;REA NEW" queues two commands, and a lone ";" queues none.
      if (!part.empty()) stacked_.push_back(part);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }
}

// Never returns by itself: it keeps reading, so the line stays open while nothing is answered.
void Session::goSilent() {
  call_.note("fault: the host stops answering");
  for (;;) call_.readByte(1000);
}

// The verb ends at a blank, slash or bracket, so "UPL/TYPE:A X" gives "UPL".
static std::string verbOf(const std::string& command) {
  size_t end = command.find_first_of(" /[");
  return upperCase(command.substr(0, end));
}

void Session::execute(const std::string& command) {
  std::string verb = verbOf(command);
  // Options glued to the verb stay at the front of rest. Handlers that need them parsed get the
  // whole command as well.
  std::string rest = trim(command.substr(std::min(command.size(), verb.size())));
  switch (area_) {
    case Area::Top:
      if (!common(verb, rest)) {
        if (!verb.empty() && std::isdigit(static_cast<unsigned char>(verb[0]))) return;   // a menu choice: the menu stays
        unrecognized(verb);
      }
      return;
    case Area::Forum:
    case Area::Messages:
      forumCommand(verb, rest, command);
      return;
    case Area::Library:
      libraryCommand(verb, rest, command);
      return;
    case Area::Announcements:
    case Area::AnnouncementText:
      if (!common(verb, rest)) announcements(verb);
      return;
    case Area::Mail:
      mailCommand(verb, rest, command);
      return;
  }
}

// Returns false without any output when the word is not one of these, so the caller can try its
// own commands.
bool Session::common(const std::string& verb, const std::string& rest) {
  if (verb == "GO" || verb == "G") go(rest);
  else if (verb == "OFF" || verb == "BYE") logoff();
  else if (verb == "T" || verb == "TOP") goTop();
  else if (verb == "SET") setOption(rest);
  else if (verb == "H" || verb == "HELP" || verb == "?") help();
  else return false;
  return true;
}

void Session::unrecognized(const std::string& word) {
  // Commands queued behind a mistyped one may have depended on it, so they are dropped.
  stacked_.clear();
  // The word is left out when it holds "LIB", which would read as the library prompt.
  const char* tail = options_.dialect("spaced-unrecognized") ? " is unrecognized !" : " is unrecognized!";
  if (word.empty() || findNoCase(word, "LIB") != std::string::npos) out(std::string("Command") + tail);
  else out(word + tail);
  // The message ends in "!" like a prompt and has no line end, so no prompt follows it.
  showPrompt_ = false;
}

void Session::setOption(const std::string& rest) {
  auto w = words(upperCase(rest));
  if (w.empty()) return;
  std::string value = w.size() > 1 ? w[1] : "";
  if (abbreviates(w[0], "PAGE", 3)) {
    if (value == "NO" || value == "OFF") pageLines_ = 0;
    else if (value == "YES" || value == "ON") pageLines_ = options_.pageLines > 0 ? options_.pageLines : 24;
    else if (!value.empty() && std::isdigit(static_cast<unsigned char>(value[0]))) pageLines_ = std::atoi(value.c_str());
  } else if (abbreviates(w[0], "MODE", 3) && area_ == Area::Mail) {
    // Any value that does not start with "COM" returns to the menu mode.
    mailCommandMode_ = value.rfind("COM", 0) == 0;
  } else if (abbreviates(w[0], "HIGH", 2) && forum_) {
    setHigh(w.size() > 1 ? w[1] : "");
  }
  // Other settings (EDIT, BRIEF, WIDTH, ...) are taken without comment.
}

void Session::help() {
  switch (area_) {
    case Area::Top:
      lines({"Commands: GO word, T (top), SET PAGE YES|NO, OFF"});
      break;
    case Area::Forum:
    case Area::Messages:
      lines({"Commands: MES, LIB n, JOIN, ANN, OPT, DE, REA [THR|WAI|NEW|MAR|ALL] [NUM:n,..] [SEC:n,..],",
             "SCA QUI [NEW|WAI|ALL] [SEC:n,..], Compose, Replyn, HI [n], GO word, OFF"});
      break;
    case Area::Library:
      lines({"Commands: DIR|CAT|BRO [name] [/DES|/SHORT] [LIB:ALL|n,..] [AGE:days] [KEY:word,..],",
             "DOW name [PROTO:QB], UPL name, LIB n, M (forum), OFF"});
      break;
    case Area::Announcements:
    case Area::AnnouncementText:
      lines({"Enter an announcement number, N for the next one, or M for the menu"});
      break;
    case Area::Mail:
      lines({"Commands: READ ALL, SCAN, Compose, Upload/Type:Ascii|Binary/Proto:QB file, SET MODE COMMAND,",
             "SET PAGE NO, EXIT, OFF"});
      break;
  }
}

void Session::logoff() {
  leaveForum();
  std::tm now = localNow();
  auto minutes = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - call_.connectedAt()).count();
  char off[64];
  // The day comes from tm_mday without a leading zero, and substr(3) cuts the padded day and its
  // dash off the formatted date.
  std::snprintf(off, sizeof off, "Off at %02d:%02d EST %d-%s", now.tm_hour, now.tm_min, now.tm_mday,
                dayMonthYear(now).substr(3).c_str());
  char connect[48];
  // Whole minutes only: 125 minutes print as "2:05".
  std::snprintf(connect, sizeof connect, "Connect time = %ld:%02ld", static_cast<long>(minutes / 60),
                static_cast<long>(minutes % 60));
  line();
  line("Thank you for using CompuServe!");
  line(off);
  line(connect);
  // Recorded before hangUp so that the logoff is written while the call is still up.
  service_.recorder.record("events.txt", {{"Event", "logoff"}, {"User", service_.userId()}});
  call_.note("host: logged off");
  call_.hangUp();
}

bool Operands::has(const std::string& prefix) const {
  for (auto& o : options)
    if (o.rfind(prefix, 0) == 0) return true;
  return false;
}

// The first option with the prefix wins: "TYP" finds "TYPE:ASCII" and gives "ASCII". A missing
// option and one without a colon both give an empty string; has tells them apart.
std::string Operands::value(const std::string& prefix) const {
  for (auto& o : options)
    if (o.rfind(prefix, 0) == 0) {
      auto colon = o.find(':');
      return colon == std::string::npos ? "" : o.substr(colon + 1);
    }
  return "";
}

// Known "/KEY:value" option words: the only slashes that are not part of a local path.
static bool isOptionWord(const std::string& w) {
  std::string u = upperCase(w);
  static const char* const keys[] = {"PROTO:", "PROT:", "PRO:", "TYPE:", "TYP:", "PROTO", "RECEIPT", "DES", "LONG",
                                     "SHORT", "FULL", "BRIEF"};
  for (auto k : keys) {
    std::string key = k;
    // Keys with a colon match as a prefix and the others must match whole, so "TYPE:B" is an
    // option but "DESK" is not.
    if (key.back() == ':' ? u.rfind(key, 0) == 0 : u == key) return true;
  }
  return false;
}

// Sorts a command into options, an owner tag and a name. Options are stored in upper case, while
// name and owner keep their case.
Operands parseOperands(const std::string& command) {
  Operands ops;
  std::vector<std::string> parts;
  // The verb's own "/options" first.
  size_t blank = command.find(' ');
  std::string head = command.substr(0, blank);
  std::string rest = blank == std::string::npos ? "" : trim(command.substr(blank));
  size_t slash = head.find('/');
  size_t bracket = head.find('[');
  // An owner tag glued to the verb, as in "DOW[70,1]NAME", is moved to the rest so that the word
  // loop handles it.
  if (bracket != std::string::npos && (slash == std::string::npos || bracket < slash)) {
    rest = trim(head.substr(bracket) + " " + rest);
    head = head.substr(0, bracket);
    slash = head.find('/');
  }
  while (slash != std::string::npos) {
    size_t next = head.find('/', slash + 1);
    // Whatever follows a slash on the verb is taken as an option without checking the known words.
    ops.options.push_back(upperCase(head.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1)));
    slash = next;
  }
  for (auto& w : words(rest)) {
    std::string word = w;
    // Options glued to the end of a word: "NAME.ZIP/PROTO:QB".
    for (;;) {
      size_t s = word.rfind('/');
      // Peels options off the right end and stops at the first unknown word, so the slash in
      // "dir/file.txt" stays part of the name.
      if (s == std::string::npos || !isOptionWord(word.substr(s + 1))) break;
      // Inserting at the front keeps glued options in typed order and puts them ahead of the
      // verb's own, so value prefers them: "UPL/TYPE:A X.TXT/TYPE:B" gives "B".
      ops.options.insert(ops.options.begin(), upperCase(word.substr(s + 1)));
      word = word.substr(0, s);
    }
    if (word.empty()) continue;
    if (isOptionWord(word)) {
      ops.options.push_back(upperCase(word));
      continue;
    }
    // An owner tag in brackets, before or after the name.
    size_t open = word.find('[');
    size_t close = word.find(']', open == std::string::npos ? 0 : open);
    // "[70,1]NAME" gives owner "70,1" and name "NAME"; a tag standing alone leaves no name part.
    if (open != std::string::npos && close != std::string::npos) {
      ops.owner = word.substr(open + 1, close - open - 1);
      word = word.substr(0, open) + word.substr(close + 1);
      if (word.empty()) continue;
    }
    if (ops.name.empty()) ops.name = word;
    else ops.name += " " + word;
  }
  return ops;
}

}  // namespace hostsim
