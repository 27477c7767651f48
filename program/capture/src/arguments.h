// arguments.h: the command line of zephyn-capture: subcommand, operands and options.
#pragma once

#include "zephyn/review/message_kind.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace zephyn::capture {

// Bad input: one line on stderr and exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Arguments {
  std::string command;
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;  // "--kind forum" and "--kind=forum"; flags hold ""

  bool has(const std::string& option) const { return options.count(option) > 0; }
  std::string option(const std::string& name, const std::string& fallback = "") const;
  const std::string& operand(size_t i, const char* what) const;
};

// Options that take a value; the others are flags.
Arguments parseArguments(int argc, char** argv);

// A whole decimal number in [low, high]; what names it in the error.
long numberArgument(const std::string& text, long low, long high, const char* what);

// The kind of message file: forum messages, mail, the outbox.
review::MessageKind kindArgument(const Arguments& args);

// Fails with a usage error when the file cannot be opened for reading.
void requireReadableFile(const std::string& path);

}  // namespace zephyn::capture
