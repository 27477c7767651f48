// message.h: one message of a file as the library loads it, with its fields copied out of the host's strings.
#pragma once

#include "zephyn/host/library_records.h"
#include "zephyn/review/message_kind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::review {

// Its fields are the library's record (thread, message, section, flags, note, names, subject, body).
struct Message : host::MessageFields {
  int32_t state = 0;  // the text loader's result; 0 when no message was found

  bool found() const { return state != 0; }
  bool internetMail() const;
};

// The header fields only (no body) when headerOnly.
Message loadMessage(const std::string& path, uint32_t position, MessageKind kind, bool headerOnly = false);

// The message's date and time as a DateTimeValue, from the texts the loader gave.
uint32_t messageWhen(const Message& m, MessageKind kind);
// The subject without its thread reference.
std::string subjectProper(const std::string& subject);
// The name and the user id of a sender or recipient text.
void splitNameAndId(const std::string& text, std::string& name, std::string& id);
// "dd-Mon-yy hh:mm:ss" of a packed date and time.
std::string displayDateTime(uint32_t when);

// The same texts for many values: the library's date text depends on the date word alone
// and its time text on the time word, so each word is asked for once.
class DateTimeTexts {
 public:
  DateTimeTexts();
  const std::string& text(uint32_t when);

 private:
  std::vector<std::string> dates_, times_;  // by word; empty until asked
  std::vector<bool> haveDate_, haveTime_;
  std::string joined_;
};

}  // namespace zephyn::review
