// search_command.cpp: "search" prints every position of a text in a file.
#include "commands.h"

#include "zephyn/review/begin_markers.h"

namespace zephyn::capture {
namespace {

// \r, \n, \t and \\ stand for CR, LF, TAB and a backslash.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

}  // namespace

int runSearch(const Arguments& args, std::ostream& out) {
  const std::string& file = args.operand(0, "FILE");
  std::string text = args.operand(1, "TEXT");
  if (args.has("--escapes")) text = unescape(text);
  if (text.empty()) throw UsageError("search: the text is empty");
  requireReadableFile(file);
  std::vector<uint32_t> found = review::findAll(file, text, args.has("--case"));
  for (uint32_t p : found) out << p << '\n';
  return found.empty() ? 1 : 0;
}

}  // namespace zephyn::capture
