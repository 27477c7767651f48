// main.cpp: the zephyn executable: finds the program directory and hands over to the command asked for.
#include "commands.h"
#include "zephyn/shell/program_directory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Command {
  const char* name;
  int (*run)(const std::string& programDirectory, const std::vector<std::string>& arguments);
};

const Command kCommands[] = {
    {"--build-script", zephyn::app::buildScriptCommand},
    {"--session", zephyn::app::sessionCommand},
};

int usage() {
  std::fprintf(stderr,
               "usage: zephyn [--home DIR] --build-script actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW]\n"
               "              [VIEW=name] [FORUM=name]\n"
               "       zephyn [--home DIR] --session actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW]\n"
               "              [VIEW=name] [FORUM=name] [SCRIPT=file]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  zephyn::shell::ProgramArguments args = zephyn::shell::splitProgramArguments(argc, argv);
  if (args.rest.empty()) return usage();
  std::error_code error;
  std::string home = zephyn::shell::programDirectory(args.home, &error);
  if (error) {
    std::fprintf(stderr, "zephyn: cannot prepare the program directory %s: %s\n", home.c_str(), error.message().c_str());
    return 2;
  }
  for (const Command& c : kCommands)
    if (args.rest[0] == c.name) return c.run(home, std::vector<std::string>(args.rest.begin() + 1, args.rest.end()));
  return usage();
}
