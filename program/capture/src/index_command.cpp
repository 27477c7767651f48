// index_command.cpp: "index" lists a message file's index and "show" prints one message.
#include "commands.h"

#include "zephyn/review/index_loader.h"
#include "zephyn/review/message.h"
#include "zephyn/review/message_display.h"

#include <iostream>

namespace zephyn::capture {

using review::MessageKind;

// Prints a message file's sorted index as tab-separated rows, and a single message chosen by its
// position. The first column of a row is the position that runShow takes as its second operand.
// Both commands settle operands and kind, then check that the file can be read, before the review
// code touches it. Wrong usage leaves as an exception, while an empty index or a position without
// a message returns 1.
int runIndex(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  MessageKind kind = kindArgument(args);
  requireReadableFile(file);
  review::IndexLoader loader(file, kind, args.option("--filter"), review::IndexOrder::Sorted);
  // The index is filled by this run, so it has to come before the rows are read.
  loader.run();
  const review::MessageIndex& index = loader.index();
  review::DateTimeTexts dates;
  for (size_t i = 0; i < index.size(); ++i)
    out << index[i].position << '\t' << dates.text(index[i].when) << '\t' << index[i].section << '\t'
        << index.subject(i) << '\n';
  return index.empty() ? 1 : 0;
}

namespace {

void field(std::ostream& out, const char* name, const std::string& value) { out << name << ": " << value << '\n'; }

// Mail shows date, time, subject, sender and the internet line; the other kinds add numbers,
// section and recipient, and a note only when there is one.
void printHeader(std::ostream& out, const review::Message& m, MessageKind kind) {
  if (kind != MessageKind::Mail) {
    field(out, "number", std::to_string(m.messageNumber));
    field(out, "thread", std::to_string(m.threadNumber));
    field(out, "section", std::to_string(m.section));
    field(out, "section name", m.sectionName);
    if (m.hasNote) field(out, "note", m.note);
  }
  field(out, "date", m.date);
  field(out, "time", m.time);
  field(out, "subject", m.subject);
  field(out, "from", m.sender);
  if (kind != MessageKind::Mail) field(out, "to", m.recipient);
  if (kind == MessageKind::Mail) field(out, "internet", m.internetMail() ? "yes" : "no");
}

}  // namespace

int runShow(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  // The range check makes the cast lossless and refuses 0, since positions count from 1.
  uint32_t position = static_cast<uint32_t>(numberArgument(args.operand(1, "POSITION"), 1, 0xFFFFFFFFL, "position"));
  MessageKind kind = kindArgument(args);
  requireReadableFile(file);
  // The loader would read on to the next message from anywhere: only a message's own start shows it.
  if (!review::startsMessage(file, kind, position)) {
    std::cerr << "zephyn-capture: no message starts at position " << position << " of " << file
              << " (the index command lists the starts)\n";
    return 1;
  }
  review::Message m = review::loadMessage(file, position, kind);
  if (!m.found()) {
    std::cerr << "zephyn-capture: no message at position " << position << " of " << file << '\n';
    return 1;
  }
  printHeader(out, m, kind);
  std::string body = review::withNativeLineEnds(m.body);
  out << '\n' << body;
  // Closes a last line that has no line end. An empty body gets nothing more, so the output then
  // ends with the blank line after the header.
  if (!body.empty() && body.back() != '\n') out << '\n';
  return 0;
}

}  // namespace zephyn::capture
