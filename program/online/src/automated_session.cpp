// automated_session.cpp: the session's steps in order, each ending the session when it fails, and its summary.
#include "zephyn/online/automated_session.h"

#include "path_util.h"
#include "text_util.h"

#include <cctype>
#include <map>
#include <sstream>

namespace zephyn::online {

SessionOutcome runAutomatedSession(SessionEngine& engine, ScriptInterpreter& interpreter, const std::string& script,
                                   const std::function<void()>& beforeFilesClose) {
  SessionOutcome outcome;
  SessionEngine::BusyScope busy(engine);   // one busy span for the whole session, not one per wait
  engine.setLogonScriptRunner([&interpreter](const std::string& s) { return interpreter.runScriptFile(s); });
  bool ok = engine.initialize() && engine.host().dial() == 1 && engine.host().logon();
  if (ok) {
    ok = interpreter.runScriptFile(script);
    if (!ok && !engine.errorReported()) engine.commandFailed("ERROR: " + script + " could not be run");
  }
  // A script that ended without LOGOFF still leaves the service properly.
  if (engine.portOpen() && engine.connected() && !engine.errorReported() && !engine.cancelled()) engine.host().logoff(false);
  engine.closePort(false);
  if (beforeFilesClose) beforeFilesClose();
  engine.files().closeAll();
  outcome.completed = ok && !engine.errorReported() && !engine.cancelled();
  if (engine.errorReported()) {
    outcome.errorTitle = engine.lastErrorTitle();
    outcome.errorMessage = engine.lastErrorMessage();
  } else if (engine.cancelled()) {
    outcome.errorTitle = "Communications Cancelled";
    outcome.errorMessage = "User Cancelled!";
  }
  return outcome;
}

namespace {

// What a capture's count counts, from the title of the read and the file it went to.
std::string countedAs(const SessionRecord::Capture& c) {
  if (c.forum == "MAIL") return "mail";
  if (c.title == "QUICKSCAN") return "headers";
  if (c.title == "Read Announcements") return "announcements";
  std::string ext = c.file.size() > 4 ? upper(c.file.substr(c.file.size() - 4)) : "";
  if (ext == ".SEC") return "";
  if (ext == ".LBR") return "catalog captures";
  return "messages";
}

}  // namespace

std::string sessionSummary(const SessionRecord& record, const SessionOutcome& outcome) {
  std::ostringstream out;
  out << "Session " << (outcome.completed ? "completed" : "FAILED") << "\n";
  // One line per forum, in the order the session reached them; each capture file with what it received.
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> files;   // forum -> (file, what)
  std::map<std::string, std::map<std::string, int>> counts;                        // forum -> file -> count
  for (const auto& c : record.captures) {
    if (!files.count(c.forum)) order.push_back(c.forum);
    std::string file = baseName(c.file);
    if (!counts[c.forum].count(file)) files[c.forum].emplace_back(file, countedAs(c));
    // A catalog holds entries, not messages: what counts there is each read that brought one.
    counts[c.forum][file] += countedAs(c) == "catalog captures" ? (c.wrote ? 1 : 0) : c.messages;
  }
  for (const auto& forum : order) {
    out << "  " << forum << ":";
    const char* sep = " ";
    for (const auto& [file, what] : files[forum]) {
      out << sep << file;
      if (!what.empty()) out << " " << counts[forum][file] << " " << what;
      sep = ", ";
    }
    out << "\n";
  }
  for (const auto& f : record.notStored) out << "  NOT STORED (what the host sent is lost): " << f << "\n";
  out << "  Files downloaded: " << record.downloads.size() << "\n";
  for (const auto& f : record.downloads) out << "    " << f << "\n";
  for (const auto& f : record.failedDownloads)
    out << "    not received: " << (f.empty() ? std::string("(a transfer that broke off before the host named its file)") : f) << "\n";
  out << "  Items sent: " << record.itemsSent << "\n";
  for (const auto& s : record.sent) out << "    " << s << "\n";
  if (record.itemsAbandoned) out << "  Items not sent: " << record.itemsAbandoned << "\n";
  if (!record.inDoubt.empty()) {
    out << "  Items in doubt (confirmed, the host's answer lost; not sent again until queued again): "
        << record.inDoubt.size() << "\n";
    for (const auto& s : record.inDoubt) out << "    " << s << "\n";
  }
  if (record.readActionAnswers) out << "  \"Read action !\" prompts answered: " << record.readActionAnswers << "\n";
  out << "  Errors: " << record.errors.size() << "\n";
  for (std::string e : record.errors) {
    for (size_t at; (at = e.find('\n')) != std::string::npos;) e.replace(at, 1, " / ");
    out << "    " << e << "\n";
  }
  if (!outcome.errorTitle.empty()) out << outcome.errorTitle << ": " << outcome.errorMessage << "\n";
  return out.str();
}

}  // namespace zephyn::online
