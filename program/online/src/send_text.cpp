// send_text.cpp: wrapping, recipient normalisation, subjects and posted numbers.
#include "send_text.h"

#include "text_util.h"
#include "zephyn/online/outgoing_item.h"

namespace zephyn::online {

std::vector<std::string> wrapLine(const std::string& line, int limit, const std::string& breakCharacters) {
  std::string rest = trimRight(line);
  std::vector<std::string> pieces;
  // With a limit of 0, `max - 1` below would wrap around and the loop could never shorten `rest`,
  // so the smallest piece is one character.
  if (limit < 1) limit = 1;
  size_t max = static_cast<size_t>(limit);
  while (rest.size() > max) {
    // The search starts at `max`, one past the last character that fits, because the blank itself
    // is dropped: "hello world" with limit 5 finds the blank at 5 and gives "hello" and "world".
    size_t cut = rest.rfind(' ', max);
    size_t next;
    if (cut != std::string::npos && cut > 0) {
      next = cut + 1;
    } else {
      // A break character stays at the end of its piece, so it must lie at `max - 1` or before.
      size_t brk = breakCharacters.empty() ? std::string::npos : rest.find_last_of(breakCharacters, max - 1);
      cut = brk != std::string::npos ? brk + 1 : max;
      next = cut;
    }
    pieces.push_back(trimRight(rest.substr(0, cut)));
    while (next < rest.size() && rest[next] == ' ') ++next;
    rest.erase(0, next);
  }
  pieces.push_back(rest);
  return pieces;
}

std::string normalizeRecipient(const std::string& recipient) {
  std::string r = trim(recipient);
  if (containsNoCase(r, "Forum Sysop") || containsNoCase(r, "SysOp Sysop") || containsNoCase(r, "SysOp Forum"))
    r = "Sysop";
  // This has to come before the cut at the first blank: "Joe Internet:x" becomes ">Internet:x",
  // whereas cutting first would leave "Joe".
  size_t internet = findNoCase(r, "Internet:");
  if (internet != std::string::npos) r = ">" + r.substr(internet);
  size_t blank = r.find_first_of(" \t");
  if (blank != std::string::npos) r = r.substr(0, blank);
  if (!r.empty() && r.back() == ',') r.pop_back();
  return r;
}

std::string postSubject(const std::string& subject, int maxLength, bool forPost) {
  std::string s = trim(subject);
  if (forPost)
    for (char& c : s)
      if (c == '\'') c = '-';
  if (maxLength > 0 && s.size() > static_cast<size_t>(maxLength)) s.resize(maxLength);
  return s;
}

// Parsing stops at the first character that is not a digit, so "#1234 Posted." gives 1234.
long postedNumber(const std::string& text) {
  size_t hash = text.find('#');
  return hash == std::string::npos ? 0 : numericValue(text.substr(hash + 1));
}

SendType sendTypeOf(int sendOption) {
  switch (sendOption) {
    case 1: return SendType::Unformatted;
    case 2: return SendType::Private;
    case 3: return SendType::PrivateUnformatted;
    case 4: return SendType::MailReceipt;
    case 5: return SendType::Mail;
    default: return SendType::Standard;
  }
}

}  // namespace zephyn::online
