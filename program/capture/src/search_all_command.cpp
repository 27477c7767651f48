// search_all_command.cpp: "search-all" brings the program directory's search index up to date and prints
// the best hits of a query as TSV, for scripts and cron.
#include "zephyn/review/message.h"
#include "commands.h"

#include "zephyn/search/capture_sources.h"
#include "zephyn/search/query_text.h"
#include "zephyn/search/search_index.h"
#include "zephyn/shell/program_directory.h"
#include "zephyn/shell/program_directory_lock.h"

#include <iostream>
#include <stdexcept>

namespace zephyn::capture {
namespace {

// A field of a TSV line: tabs and line ends become blanks, the hit marks brackets.
std::string field(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\t' || c == '\r' || c == '\n') out += ' ';
    else if (c == search::kHitStart) out += '[';
    else if (c == search::kHitEnd) out += ']';
    else out += c;
  }
  return out;
}

search::SearchRequest requestOf(const Arguments& args) {
  search::SearchRequest r;
  r.query = args.operand(0, "QUERY");
  r.forum = args.option("--forum");
  if (args.has("--since")) {
    r.since = search::parseDate(args.option("--since"));
    if (!r.since) throw UsageError("search-all: bad --since date '" + args.option("--since") + "' (07-Feb-92 or 1992-02-07)");
  }
  r.limit = static_cast<int>(numberArgument(args.option("--limit", "50"), 1, 100000, "limit"));
  return r;
}

std::string programDirectoryOf(const Arguments& args) {
  std::error_code error;
  std::string home = shell::programDirectory(args.option("--home"), &error);
  if (error) throw UsageError("cannot prepare the program directory " + home + ": " + error.message());
  return home;
}

}  // namespace

int runSearchAll(const Arguments& args, std::ostream& out) {
  search::SearchRequest request = requestOf(args);
  std::string home = programDirectoryOf(args);
  // The index is brought up to date from the captures: not while a session appends to them (or brings the
  // index up to date itself), so one program at a time on the directory, as the sessions keep it.
  shell::ProgramDirectoryLock lock;
  if (!lock.acquire(home, "zephyn-capture search-all")) {
    if (lock.holder().empty()) throw std::runtime_error(lock.error());
    std::cerr << "zephyn-capture: the program directory " << home << " is in use by " << lock.holder()
              << "; try again when it has finished\n";
    return kExitBusy;
  }
  search::SearchIndex index(search::defaultDatabasePath(home));
  search::UpdateReport report = index.update(search::captureSources(home));
  for (const std::string& skipped : report.skipped) std::cerr << "zephyn-capture: not indexed: " << skipped << '\n';
  std::vector<search::SearchHit> hits;
  try {
    hits = index.search(request);
  } catch (const search::QueryError& e) {
    throw UsageError(std::string("search-all: ") + e.what());
  }
  out << "forum\tkind\tdate\tsender\tsubject\tfile\tposition\tsnippet\n";
  for (const search::SearchHit& h : hits)
    out << field(h.forum) << '\t' << search::kindWord(h.kind) << '\t' << (h.when ? review::displayDateTime(h.when) : "") << '\t'
        << field(h.sender) << '\t' << field(h.subject) << '\t' << field(h.file) << '\t' << h.position << '\t'
        << field(h.snippet) << '\n';
  return hits.empty() ? 1 : 0;
}

}  // namespace zephyn::capture
