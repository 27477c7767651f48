// arguments.cpp: parsing and checking of zephyn-capture's command line.
#include "arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

namespace zephyn::capture {
namespace {
// Turns argv into an Arguments value and checks single values taken from it. parseArguments runs
// first and sorts the words into command, operands and options; the other functions then work on
// that result or on texts from it. Bad input raises UsageError throughout. Membership in this set
// decides whether an option takes the following word as its value.
const std::set<std::string> kValueOptions = {"--kind", "--filter", "--sections", "--libraries", "--forum", "--since",
                                             "--limit", "--home"};
const std::set<std::string> kFlags = {"--case", "--escapes", "--help"};
}  // namespace

// The fallback is for an option that was not given; a given flag returns its stored "".
std::string Arguments::option(const std::string& name, const std::string& fallback) const {
  auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

const std::string& Arguments::operand(size_t i, const char* what) const {
  if (i >= operands.size()) throw UsageError(command + ": missing " + what);
  return operands[i];
}

Arguments parseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A bare "--" or a word with one dash is no option here and becomes the command or an operand.
    if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      std::string name = a, value;
      size_t eq = a.find('=');
      // Only the first '=' splits: "--filter=a=b" gives the value "a=b".
      if (eq != std::string::npos) name = a.substr(0, eq), value = a.substr(eq + 1);
      if (kValueOptions.count(name)) {
        if (eq == std::string::npos) {
          if (i + 1 >= argc) throw UsageError(name + " needs a value");
          // The next word is taken whatever it looks like: "--filter --case" filters for "--case".
          value = argv[++i];
        }
      } else if (!kFlags.count(name) || eq != std::string::npos) {
        throw UsageError("unknown option " + a);
      }
      // A repeated option overwrites the earlier value.
      args.options[name] = value;
    } else if (args.command.empty()) {
      args.command = a;
    } else {
      args.operands.push_back(a);
    }
  }
  return args;
}

long numberArgument(const std::string& text, long low, long high, const char* what) {
  // strtol sets errno on overflow but does not clear it on success, so an old error would spoil a
  // good number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // The end test refuses "12x"; the empty text needs its own test, as strtol stops at its
  // terminator and returns 0.
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
    throw UsageError(std::string("bad ") + what + " '" + text + "' (a number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ")");
  return value;
}

review::MessageKind kindArgument(const Arguments& args) {
  if (!args.has("--kind")) throw UsageError(args.command + ": --kind forum|mail|outbox is needed");
  std::string kind = args.option("--kind");
  if (std::optional<review::MessageKind> k = review::kindNamed(kind)) return *k;
  throw UsageError("unknown kind '" + kind + "' (forum, mail or outbox)");
}

void requireReadableFile(const std::string& path) {
  std::error_code ignored;
  // Tested first because fopen can succeed on a directory. The error code keeps a missing path
  // from throwing, so fopen reports it below.
  if (std::filesystem::is_directory(path, ignored)) throw UsageError("cannot open " + path + ": it is a directory");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw UsageError("cannot open " + path + ": " + std::strerror(errno));
  std::fclose(f);
}

}  // namespace zephyn::capture
