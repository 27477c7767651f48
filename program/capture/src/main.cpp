// main.cpp: zephyn-capture, a command-line reader of captures and the search over all of a program directory's.
#include "arguments.h"
#include "commands.h"

#include "zephyn/host/library_binding.h"

#include <iostream>

namespace {

// Runs one capture command per process and turns its outcome into an exit status. main parses the
// arguments, answers --help itself, and otherwise lets dispatch pick the run function by command
// name. Results go to standard output, while errors thrown on the way are caught in main and
// printed to standard error.
const char kUsage[] =
    "usage: zephyn-capture COMMAND FILE ...\n"
    "  index FILE --kind forum|mail|outbox [--filter ,1,3,]   the message index, sorted\n"
    "  show FILE POSITION --kind forum|mail|outbox            one message: header fields, a blank line, the body\n"
    "  headers FILE --sections N                              a header scan by section, '*' marks chosen threads\n"
    "  catalog FILE --libraries N                             a library catalog by library, and the entry count\n"
    "  search FILE TEXT [--case] [--escapes]                  every position of TEXT (\\r \\n \\t \\\\ with --escapes)\n"
    "  export-mbox FILE --kind forum|mail                     the messages as an mbox on standard output\n"
    "  search-all QUERY [--forum F] [--since DATE] [--limit N] [--home DIR]\n"
    "                                                         every capture of the program directory, best hits\n"
    "                                                         first, as TSV (words, \"phrases\", prefix*, AND/OR/NOT,\n"
    "                                                         NEAR(...), from: to: subject: forum: since: until:)\n"
    "Positions are 1-based byte offsets. Exit status: 0 done, 1 nothing found, 2 bad input,\n"
    "3 the program directory is in use (search-all while a session runs there).\n";

int dispatch(const zephyn::capture::Arguments& args) {
  using namespace zephyn::capture;
  // Must come before the first output of a command; from here on, C stdio writes to stdout would
  // no longer keep their order with std::cout.
  std::ios::sync_with_stdio(false);
  if (args.command == "index") return runIndex(args, std::cout);
  if (args.command == "show") return runShow(args, std::cout);
  if (args.command == "headers") return runHeaders(args, std::cout);
  if (args.command == "catalog") return runCatalog(args, std::cout);
  if (args.command == "search") return runSearch(args, std::cout);
  if (args.command == "export-mbox") return runExportMbox(args, std::cout);
  if (args.command == "search-all") return runSearchAll(args, std::cout);
  // Names are compared exactly, so "Index" ends here too: main prints "zephyn-capture: unknown
  // command 'Index'" and returns 2.
  throw UsageError(args.command.empty() ? "no command given (try --help)" : "unknown command '" + args.command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    zephyn::capture::Arguments args = zephyn::capture::parseArguments(argc, argv);
    // Tested before dispatch, so --help also works without a command, which dispatch would reject.
    if (args.has("--help")) {
      std::cout << kUsage;
      return 0;
    }
    int status = dispatch(args);
    std::cout.flush();
    return status;
  } catch (const zephyn::capture::UsageError& e) {
    std::cerr << "zephyn-capture: " << e.what() << '\n';
    return 2;
  } catch (const zephyn::host::BindingError& e) {
    std::cerr << "zephyn-capture: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    // The first matching handler wins, so this general one has to stay last. Its status 1 is also
    // what search returns when it finds nothing; only the message on standard error tells the two
    // apart.
    std::cerr << "zephyn-capture: " << e.what() << '\n';
    return 1;
  }
}
