// command_line.cpp: splitting and reading the command line's keyword=value items.
#include "zephyn/shell/command_line.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/paths.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace zephyn::shell {

namespace {

// One item in both forms: upper-cased (what the keywords are read from) and as typed.
struct Item {
  // The typed form serves file paths, where case can matter; keywords and the VIEW, SCOPE and
  // SENDKEYS values come from the upper-cased one.
  std::string upper, typed;
};

// Blanks end an item except between quotes, and the quotes themselves are dropped, so VIEW="My
// View" is one item. A quote left open runs to the end of the line.
std::vector<Item> splitItems(const std::string& typed) {
  std::vector<Item> items;
  Item current;
  bool quoted = false, any = false;
  for (char c : typed) {
    if (c == '"') {
      quoted = !quoted;
      // Counts as an item even when nothing stands between the quotes; parseCommandLine then skips
      // it for want of a keyword.
      any = true;
    } else if (text::isBlank(c) && !quoted) {
      if (any) items.push_back(current);
      current = Item{};
      any = false;
    } else {
      current.upper += text::asciiUpper(c);
      current.typed += c;
      any = true;
    }
  }
  if (any) items.push_back(current);
  return items;
}

std::string replaceNoCase(std::string text, std::string_view token, std::string_view value) {
  if (token.empty()) return text;
  // The search resumes behind the inserted value, so a value that contains the token itself cannot
  // make the loop endless.
  for (size_t at = text::findNoCase(text, token); at != std::string::npos; at = text::findNoCase(text, token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

Item withVariables(Item item, const CommandLineVariables& variables) {
  for (const auto& [token, value] : variables) {
    // The value goes in with its own case, so the upper form may hold lower-case letters from here
    // on.
    item.upper = replaceNoCase(item.upper, token, value);
    item.typed = replaceNoCase(item.typed, token, value);
  }
  return item;
}

std::string valueOf(const std::string& item) {
  size_t eq = item.find('=');
  return eq == std::string::npos ? std::string() : text::trim(std::string_view(item).substr(eq + 1));
}

// Tries the path as typed and then upper-cased, since a file system that tells case apart may hold
// the name in capitals. Nothing when neither exists.
std::optional<std::string> existingFile(const Item& item, const std::string& programDirectory) {
  for (const std::string& candidate : {valueOf(item.typed), valueOf(item.upper)}) {
    if (candidate.empty()) continue;
    std::string native = files::nativePath(candidate, programDirectory);
    if (fileExists(native)) return native;
  }
  return std::nullopt;
}

// Called when existingFile found nothing, so that the caller still learns which path was asked
// for.
std::optional<std::string> namedFile(const Item& item, const std::string& programDirectory) {
  std::string typed = valueOf(item.typed);
  if (typed.empty()) return std::nullopt;
  return files::nativePath(typed, programDirectory);
}

std::string now(const char* format) {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

CommandLineVariables startupVariables(const std::string& programDirectory) {
  return {{"&ZEPHYNPATH", programDirectory}, {"&DATE", now("%m-%d-%Y")}, {"&TIME", now("%H:%M:%S")}};
}

// When a keyword comes twice the later item wins, even if its file does not exist and the earlier
// one did.
CommandLine parseCommandLine(std::string_view line, const std::string& programDirectory,
                             const CommandLineVariables& variables, const DebugOutput& debug) {
  CommandLine out;
  for (const Item& raw : splitItems(text::trim(line))) {
    Item item = withVariables(raw, variables);
    // Skips this one item only; the items after the next unquoted blank are still read.
    if (!item.upper.empty() && item.upper.front() == ';') continue;
    size_t eq = item.upper.find('=');
    // Without "=" the position is npos, so the whole item is the keyword and its value is empty.
    std::string keyword = text::trim(std::string_view(item.upper).substr(0, eq));
    std::string value = valueOf(item.upper);
    if (keyword.empty()) continue;  // "" or "=x": nothing to act on
    if (keyword == "CONFIG") {
      out.config = existingFile(item, programDirectory);
      out.configNamed = out.config ? out.config : namedFile(item, programDirectory);
    } else if (keyword == "SCRIPT") {
      out.script = existingFile(item, programDirectory);
      out.scriptNamed = out.script ? out.script : namedFile(item, programDirectory);
    } else if (keyword == "VIEW") {
      out.view = value;
    } else if (keyword == "SCOPE") {
      out.scope = value;
    } else if (keyword == "SENDKEYS") {
      out.sendKeys = value;
    } else {
      out.unknown.push_back(keyword);
      if (debug) debug("Uknown Command: " + keyword);
    }
  }
  return out;
}

// Counterpart of splitItems for arguments that are already separate: one that holds a blank gets
// quotes, so that it is still a single item when the line is split again.
std::string joinArguments(const std::vector<std::string>& arguments) {
  std::string out;
  for (const std::string& a : arguments) {
    if (!out.empty()) out += ' ';
    bool blank = false;
    for (char c : a) blank = blank || text::isBlank(c);
    if (!blank) {
      out += a;
      continue;
    }
    // Quote the value part only, so that VIEW=My View becomes VIEW="My View".
    size_t eq = a.find('=');
    // In VIEW=My View the "=" is at 4 and the first space at 7, so only the value is quoted. In My
    // File=x the space comes first, and the whole argument is quoted.
    if (eq != std::string::npos && a.find(' ') > eq) out += a.substr(0, eq + 1) + "\"" + a.substr(eq + 1) + "\"";
    else out += "\"" + a + "\"";
  }
  return out;
}

}  // namespace zephyn::shell
