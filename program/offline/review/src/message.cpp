// message.cpp: W43LOADTXT and the subject, name and date helpers, with the results taken out of host strings.
#include "zephyn/review/message.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/host/library_records.h"

namespace zephyn::review {

using host::lib;

// Turns the host library's C-style calls into functions that give back std::string values. Loading
// fills a zeroed record and moves its texts into a Message; a date and time become one 32-bit
// number, the date in the high half and the time in the low half, which the display functions turn
// back into text.
bool Message::internetMail() const { return (flags & ZPHN_MAIL_INTERNET) != 0; }

Message loadMessage(const std::string& path, uint32_t position, MessageKind kind, bool headerOnly) {
  MessageText t{};
  Message m;
  // The state the loader reached is kept in the message; Purger, for one, tests it before trusting
  // the body.
  m.state = lib().W43LOADTXT(path.c_str(), position, headerOnly ? 5 : 6, kindCode(kind), &t);
  static_cast<host::MessageFields&>(m) = host::takeRecord(t);
  return m;
}

uint32_t messageWhen(const Message& m, MessageKind kind) {
  uint32_t date = kind == MessageKind::Outbox ? lib().CONVERTMDYY(m.date.c_str()) : lib().CONVERTDATE(m.date.c_str());
  // The OR relies on the two halves not overlapping, the same split that DateTimeTexts::text
  // makes.
  return date | lib().CONVERTTIME(m.time.c_str());
}

std::string subjectProper(const std::string& subject) {
  host::OwnedString s(lib().W43SUBJECT(subject.c_str()));
  return s.str();
}

void splitNameAndId(const std::string& text, std::string& name, std::string& id) {
  host::OwnedString n, i;
  lib().W43PARSEID(text.c_str(), n.out(), i.out());
  name = n.str();
  id = i.str();
}

std::string displayDateTime(uint32_t when) {
  host::OwnedString date(lib().DISPLAYDATE(when)), time(lib().DISPLAYTIME(when));
  return date.str() + " " + time.str();
}

// One slot for each 16-bit value, so neither half of a time can index out of range.
DateTimeTexts::DateTimeTexts() : dates_(65536), times_(65536), haveDate_(65536), haveTime_(65536) {}

const std::string& DateTimeTexts::text(uint32_t when) {
  uint32_t date = when >> 16, time = when & 0xFFFF;
  // For 0x12340056 the date slot is 0x1234 and the library is asked for 0x12340000, once; the
  // flag, not an empty text, tells that a slot is filled.
  if (!haveDate_[date]) {
    host::OwnedString d(lib().DISPLAYDATE(date << 16));
    dates_[date] = d.str();
    haveDate_[date] = true;
  }
  if (!haveTime_[time]) {
    host::OwnedString t(lib().DISPLAYTIME(time));
    times_[time] = t.str();
    haveTime_[time] = true;
  }
  joined_.assign(dates_[date]).append(" ").append(times_[time]);
  // The reference is to a shared member that the next call overwrites, so a caller that keeps the
  // text must copy it.
  return joined_;
}

}  // namespace zephyn::review
