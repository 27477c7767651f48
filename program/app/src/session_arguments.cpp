// session_arguments.cpp: the button word, the FORUM item and the command line of --build-script and --session.
#include "session_arguments.h"

#include "zephyn/text/ascii.h"

#include <cstdio>

namespace zephyn::app {

namespace {

std::optional<builder::SessionButton> buttonFromWord(const std::string& word) {
  if (word == "actions") return builder::SessionButton::Actions;
  if (word == "messages") return builder::SessionButton::Messages;
  if (word == "mail") return builder::SessionButton::Mail;
  return std::nullopt;
}

// Takes every "keyword=value" item of that keyword (any case) out of the items; the last one wins.
std::optional<std::string> takeItem(std::vector<std::string>& items, std::string_view keyword) {
  std::optional<std::string> value;
  for (auto it = items.begin(); it != items.end();) {
    if (text::startsWithNoCase(*it, keyword)) {
      value = it->substr(keyword.size());
      it = items.erase(it);
    } else {
      ++it;
    }
  }
  return value;
}

}  // namespace

std::optional<SessionArguments> sessionArguments(const std::string& programDirectory,
                                                 const std::vector<std::string>& arguments) {
  std::optional<builder::SessionButton> button = arguments.empty() ? std::nullopt : buttonFromWord(arguments[0]);
  if (!button) return std::nullopt;
  std::vector<std::string> items(arguments.begin() + 1, arguments.end());
  SessionArguments parsed;
  parsed.request.button = *button;
  parsed.request.forum = takeItem(items, "FORUM=");
  parsed.line = shell::parseCommandLine(shell::joinArguments(items), programDirectory,
                                        shell::startupVariables(programDirectory), [](std::string_view text) {
                                          std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
                                        });
  // A CONFIG= that names a missing file is refused later by name, never replaced by the stored one.
  parsed.request.config = parsed.line.configNamed;
  parsed.request.scope = parsed.line.scope;
  parsed.request.view = parsed.line.view;
  return parsed;
}

}  // namespace zephyn::app
