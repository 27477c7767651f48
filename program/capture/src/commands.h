// commands.h: the subcommands of zephyn-capture; each returns the exit status.
#pragma once

#include "arguments.h"

#include <ostream>

namespace zephyn::capture {

int runIndex(const Arguments& args, std::ostream& out);
int runShow(const Arguments& args, std::ostream& out);
int runHeaders(const Arguments& args, std::ostream& out);
int runCatalog(const Arguments& args, std::ostream& out);
int runSearch(const Arguments& args, std::ostream& out);
int runExportMbox(const Arguments& args, std::ostream& out);
// search-all's status when another program (a session) holds the program directory.
inline constexpr int kExitBusy = 3;
int runSearchAll(const Arguments& args, std::ostream& out);

}  // namespace zephyn::capture
