// message_display.cpp: position, title, header label and alternate-format texts of one message.
#include "zephyn/review/message_display.h"

namespace zephyn::review {

// Builds the texts shown or exported for one message from its loaded fields. The message kind
// decides which parts appear: numbers belong to forum messages, and mail has neither thread nor
// section. The alternate header and the body with bare LF line ends are put together by
// messageText for display and by exportText for a file, which adds a title line.
std::string positionText(size_t index, size_t count, int32_t number) {
  if (count == 0) return "0 of 0";
  std::string place = std::to_string(index) + " of " + std::to_string(count);
  return number != 0 ? "#" + std::to_string(number) + " - " + place : place;
}

int32_t shownNumber(const Message& m, MessageKind kind) { return kind == MessageKind::Forum ? m.messageNumber : 0; }

std::string windowTitle(const Message& m, MessageKind kind) {
  std::string title = m.subject;
  // A number of 0 means none, so other kinds and unnumbered forum messages get no "#" part.
  if (int32_t n = shownNumber(m, kind)) title += " - #" + std::to_string(n);
  if (m.threadNumber != 0 && kind != MessageKind::Mail) title += " --> " + std::to_string(m.threadNumber);
  return title;
}

std::string messageTitleLine(const Message& m) {
  return "Received From:  " + m.sender + "  -  Subject:  " + m.subject;
}

HeaderLabels headerLabels(const Message& m) {
  HeaderLabels h;
  h.when = m.date + "  " + m.time;
  h.subject = m.subject;
  h.sender = m.sender;
  if (!m.recipient.empty()) {
    std::string name, id;
    splitNameAndId(m.recipient, name, id);
    // A recipient without an id is shown by name alone, without empty brackets.
    h.recipient = id.empty() ? name : name + " (" + id + ")";
  }
  return h;
}

std::string withNativeLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (size_t cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", from)) {
    out.append(text, from, cr - from);
    // For "a\r\nb" the find gives 1: "a" is copied and the next copy starts at 2, the LF. A CR
    // without an LF after it is kept.
    from = cr + 1;  // the LF stays
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string alternateHeader(const Message& m, MessageKind kind) {
  std::string block;
  auto line = [&block](const char* tag, const std::string& value) { block += std::string(tag) + value + "\n"; };
  if (kind == MessageKind::Forum) line(" [Msg#] ", std::to_string(m.messageNumber));
  line(" [From] ", m.sender);
  if (!m.recipient.empty()) line(" [To  ] ", m.recipient);
  line(" [Date] ", m.date + " " + m.time);
  line(" [Subj] ", m.subject);
  // A section name of a single space counts as no name.
  if (kind != MessageKind::Mail && !m.sectionName.empty() && m.sectionName != " ")
    line(" [Sect] ", std::to_string(m.section) + "/" + m.sectionName);
  return block + "\n";
}

std::string messageText(const Message& m, MessageKind kind, bool alternateFormat) {
  std::string body = withNativeLineEnds(m.body);
  return alternateFormat ? alternateHeader(m, kind) + body : body;
}

std::string exportText(const Message& m, MessageKind kind) {
  std::string text = messageTitleLine(m) + "\n\n" + alternateHeader(m, kind) + withNativeLineEnds(m.body);
  // Ends the body's last line if it is open, so that the next newline always leaves an empty line
  // after the message: "Hi" becomes "Hi\n\n".
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + "\n";
}

}  // namespace zephyn::review
