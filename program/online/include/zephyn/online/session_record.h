// session_record.h: what a session did (captures, downloads, items sent, errors), for its summary.
#pragma once

#include <string>
#include <vector>

namespace zephyn::online {

// What the session did, for its summary and for telling done from not done.
struct SessionRecord {
  struct Capture {
    std::string forum, file, title;
    int messages = 0;
    bool wrote = false;   // the read put something into the file
  };
  std::vector<Capture> captures;
  std::vector<std::string> downloads;     // completed files
  std::vector<std::string> failedDownloads;
  int itemsSent = 0, itemsAbandoned = 0;
  int readActionAnswers = 0;              // per-message prompts answered so that reads went on to their end
  std::vector<std::string> sent;          // "forum: subject" of each posted item
  std::vector<std::string> inDoubt;       // "forum: subject" of each item confirmed without the host's answer
  std::vector<std::string> errors;        // "operation: message" of each error report and failure line
  std::vector<std::string> notStored;     // capture files that could not be written
  bool loggedOff = false;
};

}  // namespace zephyn::online
