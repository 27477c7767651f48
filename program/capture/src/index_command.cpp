// index_command.cpp: "index" lists a message file's index and "show" prints one message.
#include "capture_reader.h"
#include "commands.h"

#include "zphnprj.h"

#include <algorithm>
#include <iostream>

namespace zephyn::capture {

std::string withNativeLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

int runIndex(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  Kind kind = kindArgument(args);
  requireReadableFile(file);
  std::vector<IndexEntry> entries = loadIndex(file, scanMessageStarts(file, kind), kind, args.option("--filter"), true);
  for (const IndexEntry& e : entries)
    out << e.position << '\t' << displayDateTime(e.when) << '\t' << e.section << '\t' << e.subject << '\n';
  return entries.empty() ? 1 : 0;
}

namespace {

void field(std::ostream& out, const char* name, const std::string& value) { out << name << ": " << value << '\n'; }

void printHeader(std::ostream& out, const Message& m, int16_t kind) {
  if (kind != 1) {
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
  if (kind != 1) field(out, "to", m.recipient);
  if (kind == 1) field(out, "internet", (m.flags & ZPHN_MAIL_INTERNET) ? "yes" : "no");
}

}  // namespace

int runShow(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  uint32_t position = static_cast<uint32_t>(numberArgument(args.operand(1, "POSITION"), 1, 0xFFFFFFFFL, "position"));
  Kind kind = kindArgument(args);
  requireReadableFile(file);
  // The loader would read on to the next message from anywhere: only a message's own start shows it.
  std::vector<uint32_t> starts = scanMessageStarts(file, kind);
  if (std::find(starts.begin(), starts.end(), position) == starts.end()) {
    std::cerr << "zephyn-capture: no message starts at position " << position << " of " << file
              << " (the index command lists the starts)\n";
    return 1;
  }
  Message m = loadMessage(file, position, kind);
  if (m.state == 0) {
    std::cerr << "zephyn-capture: no message at position " << position << " of " << file << '\n';
    return 1;
  }
  printHeader(out, m, kind.code);
  std::string body = withNativeLineEnds(m.body);
  out << '\n' << body;
  if (!body.empty() && body.back() != '\n') out << '\n';
  return 0;
}

}  // namespace zephyn::capture
