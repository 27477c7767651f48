// console_prompter.cpp: questions printed to stderr and answered with the last button.
#include "console_prompter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zephyn::app {

// Prints each request to stderr and returns without reading input: ask() gives the last button's
// number counted from 1, so "&Yes;&No;&Cancel", with two semicolons, gives 3, and chooseFile()
// gives no file.
int ConsolePrompter::ask(std::string_view title, std::string_view message, std::string_view buttons, shell::PromptIcon) {
  // A string_view need not end in a zero byte, so the lengths are passed along.
  std::fprintf(stderr, "%.*s: %.*s\n", int(title.size()), title.data(), int(message.size()), message.data());
  return static_cast<int>(std::count(buttons.begin(), buttons.end(), ';')) + 1;
}

std::optional<shell::FileAnswer> ConsolePrompter::chooseFile(const shell::FileRequest& request) {
  std::fprintf(stderr, "%s: no file can be chosen in a headless run\n", request.title.c_str());
  return std::nullopt;
}

}  // namespace zephyn::app
