// main.cpp: the zephyn executable: finds the program directory and hands over to the command asked for.
#include "commands.h"
#include "exit_status.h"
#include "zephyn/shell/program_directory.h"
#ifdef ZEPHYN_HAVE_GUI
#include "zephyn/gui/desktop_program.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The program splits its command line, answers help, settles the program directory, then either
// opens the desktop windows or looks the first remaining argument up in a table of headless
// commands. A table entry's function receives the directory and the arguments after the command
// word, and its return value becomes the exit status.
struct Command {
  const char* name;
  int (*run)(const std::string& programDirectory, const std::vector<std::string>& arguments);
};

// Names are compared whole and with case, and must start with "--", because main takes a first
// word without it as a desktop start.
const Command kCommands[] = {
    {"--build-script", zephyn::app::buildScriptCommand},
    {"--session", zephyn::app::sessionCommand},
};

// Adjacent literals join into one string: either branch ends in an unfinished "--build-script"
// line, which the shared text after #endif completes.
const char* const kUsageText =
#ifdef ZEPHYN_HAVE_GUI
               "usage: zephyn [--home DIR] [CONFIG=file] [SCRIPT=file] [VIEW=name] [SCOPE=FORUM|VIEW] [SENDKEYS=keys]\n"
               "       zephyn [--home DIR] --build-script"
#else
               "usage: zephyn [--home DIR] --build-script"
#endif
               " actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW]\n"
               "              [VIEW=name] [FORUM=name]\n"
               "       zephyn [--home DIR] --session actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW]\n"
               "              [VIEW=name] [FORUM=name] [SCRIPT=file]\n"
               "       zephyn --help\n";

const char* const kHelpText =
    "\n--build-script writes the automated script of a session button (Zephyn.SCR in the program directory);\n"
    "--session builds it (or takes SCRIPT=file), dials, runs the session unattended and logs off.\n"
    "The program directory is --home DIR, else $ZEPHYN_HOME, else $XDG_DATA_HOME/zephyn, else ~/.local/share/zephyn.\n\n"
    "Exit status of --build-script and --session:\n"
    "  0  done: the script was written, or the session ran every step\n"
    "  1  nothing to do: no script, no call\n"
    "  2  usage: the command line was not understood\n"
    "  3  completed with errors: the session logged off normally, but some steps failed (see its summary)\n"
    "  4  failed: a refused configuration or file, a lost line, no logon, or cancelled\n";

int usage() {
  std::fputs(kUsageText, stderr);
  return zephyn::app::kExitUsage;
}

int help() {
  std::fputs(kUsageText, stdout);
  std::fputs(kHelpText, stdout);
  return 0;
}

#ifdef ZEPHYN_HAVE_GUI
// Qt ends the process when it cannot reach a display; this tells the person instead.
bool displayAvailable() {
  // A variable set to an empty string counts as unset. QT_QPA_PLATFORM is accepted because it can
  // select a Qt platform that needs no display.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(v); value && *value) return true;
  return false;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  zephyn::shell::ProgramArguments args = zephyn::shell::splitProgramArguments(argc, argv);
  // This comes before the directory is prepared, so help works even where that would fail. It must
  // also precede the desktop test, which would take "-h" for a desktop start.
  if (!args.rest.empty() && (args.rest[0] == "--help" || args.rest[0] == "-h")) return help();
  // Without a headless command (one starting with "--") the program opens its windows.
  const bool desktop = args.rest.empty() || args.rest[0].rfind("--", 0) != 0;
#ifndef ZEPHYN_HAVE_GUI
  // Past this point a build without the GUI has at least one argument, so the args.rest[0] below
  // is valid.
  if (desktop) return usage();
#endif
  std::error_code error;
  std::string home = zephyn::shell::programDirectory(args.home, &error);
  if (error) {
    std::fprintf(stderr, "zephyn: cannot prepare the program directory %s: %s\n", home.c_str(), error.message().c_str());
    return 2;
  }
#ifdef ZEPHYN_HAVE_GUI
  if (desktop) {
    if (!displayAvailable()) {
      std::fprintf(stderr, "zephyn: no display to open the windows on (DISPLAY is not set)\n");
      return usage();
    }
    return zephyn::gui::runDesktopProgram(argc, argv, home, args.rest);
  }
#endif
  // For "--session mail VIEW=x" the command receives "mail" and "VIEW=x".
  for (const Command& c : kCommands)
    if (args.rest[0] == c.name) return c.run(home, std::vector<std::string>(args.rest.begin() + 1, args.rest.end()));
  // Reached by an unknown word starting with "--", such as "--no-such-command".
  return usage();
}
