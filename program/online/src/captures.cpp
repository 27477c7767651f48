// captures.cpp: reading into capture files: begin markers, mail with binary messages, message reads,
// announcements, and downloads handed to the transfer.
#include "zephyn/online/host_operations.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/prompt_kinds.h"

#include <algorithm>
#include <cstring>
#include <cstdio>

namespace zephyn::online {

namespace {

// Calls `take` with each line of `text`, trimmed.
template <class Take>
void forEachTrimmedLine(const std::string& text, Take take) {
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    take(trim(text.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

// Mail headers: a "Date:" line directly followed by a "From:" line (a body may quote a "Date:" line alone).
int countMailHeaders(const std::string& text) {
  int n = 0;
  bool afterDate = false;
  forEachTrimmedLine(text, [&](const std::string& line) {
    if (afterDate && startsWithNoCase(line, "From:")) ++n;
    afterDate = startsWithNoCase(line, "Date:");
  });
  return n;
}

// Forum messages: their "#: " header lines.
int countMessageHeaders(const std::string& text) {
  int n = 0;
  forEachTrimmedLine(text, [&](const std::string& line) { n += startsWithNoCase(line, "#: ") ? 1 : 0; });
  return n;
}

// A quick scan lists one line per thread: "number: subject ...".
int countThreadLines(const std::string& text) {
  int n = 0;
  forEachTrimmedLine(text, [&](const std::string& line) {
    size_t colon = line.find(':');
    n += colon != std::string::npos && colon > 0 && line.find_first_not_of("0123456789") == colon ? 1 : 0;
  });
  return n;
}

}  // namespace

void HostOperations::writeMarker(int fileEntry, const std::string& title, const std::string& lastField) {
  std::time_t when = nav_.forumEntryTime ? nav_.forumEntryTime : wallTime();
  std::string forum = lastField.empty() ? nav_.forum : lastField;
  services_.files().write(fileEntry, "\r\n<1BOF;ZPHN100;" + masked(title) + ";" + dateDDMonYY(when) + ";" + timeHHMMSS(when) +
                              ";" + masked(forum) + ">\r\n");
}

void HostOperations::writeCaptureText(int entry, const std::string& text) {
  if (!services_.files().isOpen(entry)) return;   // a failed write closed it, and that has been reported
  std::string path = services_.files().path(entry);
  if (int error = services_.files().write(entry, masked(text) + "\r\n")) services_.captureNotStored(path, error);
}

// A file-table entry for a read into a capture file; when none is free that is reported and -1 comes back.
int HostOperations::openCaptureEntry(const std::string& path) {
  int entry = services_.files().open(path);
  if (entry < 0) commandFailed("ERROR: " + path + " cannot be opened");
  return entry;
}

// Closes a capture entry; what could not be written at the close stops the session as a failed write does.
bool HostOperations::closeCapture(int entry) {
  if (!services_.files().isOpen(entry)) return !errorReported();
  std::string path = services_.files().path(entry);
  if (int error = services_.files().close(entry)) {
    services_.captureNotStored(path, error);
    return false;
  }
  return true;
}

bool HostOperations::enterMail() {
  if (nav_.gateway == "CIS:" && nav_.forum == "MAIL") return true;
  forumDirectoriesFor("MAIL");
  nav_.mailWaiting = false;
  std::string text;
  if (getToken(text) == kNoPrompt) return false;
  nav_.gateway = nav_.forum = nav_.library = "%";
  nav_.inMessageArea = false;
  if (!cisSendCommand("GO MAIL")) return false;   // as a forum is entered: by its name alone
  int kind = kNoPrompt;
  for (;;) {
    kind = cisGetToken(text);
    if (containsNoCase(text, "Pending")) nav_.mailWaiting = true;
    if (kind != kNoPrompt) break;
    if (cancelled() || errorReported() || !portOpen()) return false;
  }
  if (kind == kYesNoPrompt) {
    if (!cisSendCommand("N")) return false;
    kind = getToken(text);
  }
  for (const char* setting : {"SET MODE COMMAND", "SET PAGE NO", "SET EDIT NO"}) {
    if (!cisSendCommand(setting)) return false;
    kind = getToken(text);
    if (kind == kNoPrompt) return false;
  }
  if (kind != kMailPrompt) {
    nav_.gateway = nav_.forum = "?";
    commandFailed("Cannot enter MAIL!");
    return false;
  }
  nav_.gateway = "CIS:";
  nav_.forum = "MAIL";
  nav_.forumEntryTime = wallTime();
  markedFiles_.clear();
  showStateWord("MAIL");
  return true;
}

std::string HostOperations::nextMailFileName(const std::string& directory) {
  std::string day = dateYYMMDD(wallTime());
  if (day != mailSequenceDate_) {
    mailSequenceDate_ = day;
    mailSequence_ = 0;
  }
  while (mailSequence_ < 999) {
    char name[32];
    std::snprintf(name, sizeof name, "CM%s.%03d", day.c_str(), ++mailSequence_);
    std::string path = joinPath(directory, name);
    if (!pathExists(path)) return path;
  }
  return "";
}

bool HostOperations::readMail(const std::string& capturePath) {
  if (!enterMail()) return false;
  int entry = openCaptureEntry(capturePath);
  if (entry < 0) return false;
  std::string captured;
  PromptDriver::LongOutput reading(driver_);
  bool ok = cisSendCommand("READ ALL");
  if (ok) writeMarker(entry, "Read Mail");
  bool binary = false;
  while (ok) {
    std::string text;
    int kind = cisGetToken(text);
    if (kind == kNoPrompt) {
      if (cancelled() || errorReported() || !portOpen()) break;
      if (containsNoCase(text, "% Message is Binary")) binary = true;
      writeCaptureText(entry, text);
      captured += text + "\n";
      continue;
    }
    if (kind == kComputerFilePrompt) {
      std::string path = nextMailFileName(directoryOf(capturePath));
      services_.expectTransfer(TransferRequest{directoryOf(capturePath), path, path, "", "", ""});
      ok = cisSendCommand(path);
    } else if (kind == kMailActionPrompt) {
      // The message is on the disk before the host may delete it.
      if (!binary) {
        std::string path = services_.files().path(entry);
        if (int error = services_.files().flush(entry)) {
          services_.captureNotStored(path, error);
          break;
        }
      }
      ok = cisSendCommand(binary ? "Download/Proto:QB" : "Delete");
      binary = false;
    } else if (kind == kPressReturnPrompt || kind == kMorePrompt) {
      ok = cisSendCommand("");
    } else {
      break;
    }
  }
  closeCapture(entry);
  services_.expectTransfer(TransferRequest{});
  nav_.mailWaiting = false;
  services_.record().captures.push_back({"MAIL", capturePath, "Read Mail", countMailHeaders(captured), !captured.empty()});
  return !errorReported() && !cancelled();
}

// A host that did not keep the forum's nonstop option asks "Read action !" after each message: NS reads the
// rest nonstop, a plain <CR> the next one. A host that asks again and again with nothing read in between,
// or past any sensible number of messages, is given up on.
bool HostOperations::answerReadAction(ReadActionState& state) {
  constexpr int kMostAnswers = 100000;
  constexpr int kMostIdle = 3;
  ++state.answers;
  if (state.linesAtLast == state.linesSeen) ++state.idle;
  else state.idle = 0;
  state.linesAtLast = state.linesSeen;
  if (state.idle > kMostIdle || state.answers > kMostAnswers) {
    commandFailed("ERROR: the host repeats \"Read action !\" without going on; the read was broken off");
    services_.putString(std::string(1, kEtx));   // the service's interrupt ends the read
    return false;
  }
  ++services_.record().readActionAnswers;
  return cisSendCommand(state.answers == 1 ? "NS" : "");
}

bool HostOperations::readMessages(const std::string& command, const std::string& capturePath,
                                 const std::string& title) {
  std::string text;
  if (getToken(text) == kNoPrompt) return false;
  PromptDriver::LongOutput reading(driver_);
  if (!cisSendCommand(command)) return false;
  bool threadRead = containsNoCase(command, "THR");
  ReadActionState readAction;
  bool brokenOff = false;
  int entry = -1;
  std::string captured;
  std::vector<std::string> hostLacks;   // the host's answers for messages it no longer has
  for (;;) {
    int kind = cisGetToken(text);
    if (kind == kNoPrompt) {
      if (cancelled() || errorReported() || !portOpen()) break;
      if (threadRead && containsNoCase(text, "Can't find message #")) {
        hostLacks.push_back(trim(text));
        continue;
      }
      if (entry < 0 && !trim(text).empty()) {
        entry = openCaptureEntry(capturePath);
        if (entry < 0) return false;
        if (std::find(markedFiles_.begin(), markedFiles_.end(), capturePath) == markedFiles_.end()) {
          writeMarker(entry, title);
          markedFiles_.push_back(capturePath);
        }
      }
      if (entry >= 0) {
        writeCaptureText(entry, text);
        captured += text + "\n";
      }
      ++readAction.linesSeen;
      continue;
    }
    if (kind == kPressReturnPrompt || kind == kMorePrompt) {
      if (!cisSendCommand("")) break;
      continue;
    }
    if (kind == kReadActionPrompt) {
      if (answerReadAction(readAction)) continue;
      brokenOff = true;
      break;
    }
    break;
  }
  if (entry >= 0) closeCapture(entry);
  int count = equalsNoCase(title, "QUICKSCAN") ? countThreadLines(captured) : countMessageHeaders(captured);
  services_.record().captures.push_back({nav_.forum, capturePath, title, count, entry >= 0});
  // A thread read that found none of the messages it named received nothing: it did not do its work, so
  // the thread's mark stays. (Of several threads, those the host still has are read as before.)
  const bool nothingFound = !hostLacks.empty() && entry < 0;
  if (nothingFound)
    for (const std::string& lack : hostLacks) commandFailed("READ: " + lack + " (not received)");
  return !brokenOff && !nothingFound && !errorReported() && !cancelled();
}

bool HostOperations::readAnnouncements(const std::string& capturePath) {
  std::string text;
  if (getToken(text) == kNoPrompt) return false;
  PromptDriver::LongOutput reading(driver_);
  if (!cisSendCommand("ANN")) return false;
  std::vector<std::pair<int, std::string>> titles;
  for (;;) {
    int kind = cisGetToken(text);
    if (kind != kNoPrompt) break;
    if (cancelled() || errorReported() || !portOpen()) return false;
    std::string line = trim(text);
    size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos || line[digits] != ' ') continue;
    int n = static_cast<int>(numericValue(line));
    if (n >= 1 && n <= 20) titles.emplace_back(n, trim(line.substr(digits)));
  }
  if (!cisSendCommand("M")) return false;
  if (getToken(text) == kNoPrompt) return false;
  int entry = -1;
  for (const auto& [number, title] : titles) {
    if (title.empty()) continue;
    if (!cisSendCommand("ANN;" + std::to_string(number) + ";M;M")) break;
    if (entry < 0) {
      entry = openCaptureEntry(capturePath);
      if (entry < 0) return false;
      writeMarker(entry, "Read Announcements");
    }
    std::time_t now = wallTime();
    services_.files().write(entry, "#: 0 S-1/" + nav_.forum + " Forum Announcement\r\n    " + dateDDMonYY(now) + "  " +
                            timeHHMMSS(now) + "\r\nSb: " + masked(title) + "\r\nFm: System\r\nTo: \r\n\r\n");
    for (;;) {
      int kind = cisGetToken(text);
      if (kind == kNoPrompt) {
        if (cancelled() || errorReported() || !portOpen()) break;
        writeCaptureText(entry, text);
        continue;
      }
      if (kind == kPressReturnPrompt) {
        cisSendCommand("");
        continue;
      }
      break;
    }
    services_.files().write(entry, "\r\n");
    if (errorReported() || cancelled()) break;
  }
  if (entry >= 0) closeCapture(entry);
  services_.record().captures.push_back(
      {nav_.forum, capturePath, "Read Announcements", static_cast<int>(titles.size()), entry >= 0});
  return !errorReported() && !cancelled();
}

bool HostOperations::download(const std::string& fileName, const std::string& ownerTag,
                             const std::string& localDirectory) {
  std::string text;
  if (getToken(text) != kLibraryPrompt) {
    commandFailed("ERROR: Download of " + fileName + " needs a library prompt");
    return false;
  }
  std::string command = "DOW " + fileName + (trim(ownerTag).empty() ? "" : "[" + trim(ownerTag) + "]") + " PROTO:QB";
  std::string directory = localDirectory.empty() ? nav_.downloadDirectory : localDirectory;
  std::string path = joinPath(directory, fileName);
  // Named before the command: some hosts start the transfer straight after it (ENQ), asking no name.
  services_.expectTransfer(TransferRequest{directory, path, path, "", "", ""});
  unsigned transfersBefore = services_.transfersRun();
  bool sent = cisSendCommand(command);
  int kind = sent && services_.transfersRun() == transfersBefore ? getToken(text) : kNoPrompt;
  if (services_.transfersRun() != transfersBefore) {
    services_.expectTransfer(TransferRequest{});
    return services_.lastTransfer().completed && !errorReported() && !cancelled();
  }
  if (!sent) {
    services_.expectTransfer(TransferRequest{});
    return false;
  }
  if (kind != kComputerFilePrompt) {
    services_.expectTransfer(TransferRequest{});
    commandFailed("ERROR: Download of " + fileName + " was not offered");
    return false;
  }
  transfersBefore = services_.transfersRun();
  auto transferRan = [&] { return services_.transfersRun() != transfersBefore; };
  bool ran = false;
  // The answer's echo comes before the host's ENQ; the transfer may start while the echo is read.
  if (cisSendCommand(path)) {
    events::TimePoint start = loop_.clock.now();
    while (!transferRan() && !cancelled() && portOpen() &&
           loop_.elapsedMs(start) < config_.timing.maxCisResponseMs) {
      services_.readPort();
      if (!transferRan()) loop_.pump.pump();
    }
    ran = transferRan();
  }
  services_.expectTransfer(TransferRequest{});
  bool completed = ran && services_.lastTransfer().completed;
  if (!ran && !cancelled() && !errorReported()) commandFailed("ERROR: Download of " + fileName + " did not start");
  return completed && !errorReported();
}

}  // namespace zephyn::online
