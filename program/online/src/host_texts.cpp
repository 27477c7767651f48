// host_texts.cpp: reading modem answers, logon texts and forum greetings.
#include "zephyn/online/host_texts.h"

#include "text_util.h"

namespace zephyn::online {

namespace {

// Matches modem, logon and forum text against known phrases, ignoring case, and turns it into enum
// values or fields. The modem functions search for the configured word, or a built-in one when the
// setting is blank, while the logon functions judge one prompt or line by itself. ForumGreeting is
// the part with memory: its take method gets the greeting piece by piece, and stage_ records how
// far the forum's details have been read.
std::string responseText(const std::string& configured, const char* fallback) {
  std::string t = trim(configured);
  return t.empty() ? fallback : t;
}

// The keyword must be known to occur in the line, since its position is not tested here; callers
// check with containsNoCase first.
std::string afterKeyword(const std::string& line, const char* keyword) {
  size_t at = findNoCase(line, keyword);
  return trim(line.substr(at + std::string(keyword).size()));
}

}  // namespace

ModemAnswer modemAnswer(const std::string& line, const ModemSettings& m) {
  // The order decides when a line holds more than one of the words: CONNECT wins over BUSY, and
  // BUSY over NO CARRIER.
  if (containsNoCase(line, responseText(m.connect, "CONNECT"))) return ModemAnswer::Connect;
  if (containsNoCase(line, responseText(m.busy, "BUSY"))) return ModemAnswer::Busy;
  if (containsNoCase(line, responseText(m.noCarrier, "NO CARRIER"))) return ModemAnswer::NoCarrier;
  return ModemAnswer::Other;
}

bool modemAccepted(const std::string& response, const ModemSettings& m) {
  return containsNoCase(response, responseText(m.ok, "OK"));
}

LogonQuestion logonQuestion(const std::string& prompt) {
  if (containsNoCase(prompt, "Host Name:")) return LogonQuestion::HostName;
  if (containsNoCase(prompt, "User ID:")) return LogonQuestion::UserId;
  if (containsNoCase(prompt, "Password:")) return LogonQuestion::Password;
  return LogonQuestion::Other;
}

LogonLine readLogonLine(const std::string& line) {
  LogonLine l;
  std::string trimmed = trim(line);
  l.refused = containsNoCase(line, "?? LOGIN");
  // "COMPUSERVE MAIL" must be the whole line here, and such a line sets accepted below as well.
  l.mailWaiting = containsNoCase(line, "MAIL WAITING") || equalsNoCase(trimmed, "COMPUSERVE MAIL");
  l.accepted = containsNoCase(line, "COMPUSERVE") || containsNoCase(line, "COPYRIGHT") || containsNoCase(line, "RESERVED");
  l.ok = equalsNoCase(trimmed, "OK");
  return l;
}

bool ForumGreeting::take(const std::string& text) {
  if (containsNoCase(text, "ONE MOMENT") || containsNoCase(text, "EXITING") || containsNoCase(text, "VISITING"))
    return false;
  if (containsNoCase(text, "HELLO")) hello = true;
  if (containsNoCase(text, "WELCOME")) title = trim(text);
  if (containsNoCase(text, "WAITING.")) messagesWaiting = true;
  // A stage may be skipped but not gone back to: once "READ:" has set stage_ to 3, a later
  // "MESSAGES:" leaves the range alone.
  if (stage_ < 1 && containsNoCase(text, "VISIT:")) {
    std::string when = afterKeyword(text, "VISIT:");
    size_t blank = when.find(' ');
    lastVisitDate = when.substr(0, blank);
    lastVisitTime = blank == std::string::npos ? "" : trim(when.substr(blank));
    stage_ = 1;
  } else if (stage_ < 2 && containsNoCase(text, "MESSAGES:")) {
    std::string range = afterKeyword(text, "MESSAGES:");
    size_t to = findNoCase(range, " TO ");
    lowMessage = trim(range.substr(0, to));
    // The 4 steps over " TO ", so "1200 TO 1350" gives 1200 and 1350; without it the high number
    // stays empty.
    highMessage = to == std::string::npos ? "" : trim(range.substr(to + 4));
    stage_ = 2;
  } else if (stage_ < 3 && containsNoCase(text, "READ:")) {
    lastRead = afterKeyword(text, "READ:");
    stage_ = 3;
  } else if (stage_ < 4 && containsNoCase(text, "SELECTED:")) {
    sections = afterKeyword(text, "SELECTED:");
    stage_ = 4;
  } else if (stage_ < 5 && containsNoCase(text, "CONFERENCE:")) {
    members = trim(afterKeyword(text, "CONFERENCE:").substr(0, 10));
    stage_ = 5;
  }
  // Outside the chain, so a flash is taken at whatever stage it comes.
  if (containsNoCase(text, "FLASH:")) flash = afterKeyword(text, "FLASH:");
  return true;
}

}  // namespace zephyn::online
