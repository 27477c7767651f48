// build_script_command.cpp: zephyn --build-script: the automated script of a session button, built headless.
#include "commands.h"
#include "console_prompter.h"
#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/command_line.h"

#include <cstdio>
#include <optional>

namespace zephyn::app {

namespace {

std::optional<builder::SessionButton> buttonFromWord(const std::string& word) {
  if (word == "actions") return builder::SessionButton::Actions;
  if (word == "messages") return builder::SessionButton::Messages;
  if (word == "mail") return builder::SessionButton::Mail;
  return std::nullopt;
}

// "FORUM=name" is this command's own item: it stands for the forum selected in the main window.
std::optional<std::string> takeForumItem(std::vector<std::string>& items) {
  std::optional<std::string> forum;
  for (auto it = items.begin(); it != items.end();) {
    if (it->size() > 6 && (it->compare(0, 6, "FORUM=") == 0 || it->compare(0, 6, "forum=") == 0)) {
      forum = it->substr(6);
      it = items.erase(it);
    } else {
      ++it;
    }
  }
  return forum;
}

}  // namespace

int buildScriptCommand(const std::string& programDirectory, const std::vector<std::string>& arguments) {
  std::optional<builder::SessionButton> button = arguments.empty() ? std::nullopt : buttonFromWord(arguments[0]);
  if (!button) {
    std::fprintf(stderr, "usage: zephyn --build-script actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW] [VIEW=name] [FORUM=name]\n");
    return 2;
  }
  std::vector<std::string> items(arguments.begin() + 1, arguments.end());
  builder::SessionRequest request;
  request.button = *button;
  request.forum = takeForumItem(items);
  shell::CommandLine line = shell::parseCommandLine(shell::joinArguments(items), programDirectory,
                                                    shell::startupVariables(programDirectory),
                                                    [](std::string_view text) {
                                                      std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
                                                    });
  request.config = line.config;
  request.scope = line.scope;
  request.view = line.view;

  ConsolePrompter prompter;
  builder::SessionBuild build = builder::buildAutomatedScript(programDirectory, request, prompter);
  if (!build.built) {
    std::printf("Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
    return 1;
  }
  std::printf("Automated script written to %s\n", build.scriptPath.c_str());
  return 0;
}

}  // namespace zephyn::app
