// forum.cpp: entering a forum (greeting parse, news flash), joining it, its libraries and message area.
#include "zephyn/online/host_operations.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/host_texts.h"
#include "zephyn/online/prompt_kinds.h"

namespace zephyn::online {

namespace {

// Moves the session into a forum and between its areas by sending commands and judging the prompts
// that come back. nav_ is the shared record of where the session stands: "%" marks a place left or
// not yet reached, "?" one that could not be entered, so a later request for a real name is sent
// to the host again. Entering a forum chooses its directories first, because a news flash in the
// greeting goes to its message file. The library and message area steps skip their command when
// nav_ says the session is already there, but still check the prompt.
constexpr int kMenuLineLimit = 100;   // a greeting longer than this is a menu of forums

}  // namespace

// Starts from the general directories and replaces only those for which the forum has a non-blank
// entry of its own, so a forum may override one directory and inherit the rest.
void HostOperations::forumDirectoriesFor(const std::string& forum) {
  const Directories& d = config_.directories;
  ForumDirectories dirs{d.control, d.message, d.download, d.script};
  if (setup_.forumDirectories) {
    if (auto found = setup_.forumDirectories(forum)) {
      if (!trim(found->control).empty()) dirs.control = found->control;
      if (!trim(found->message).empty()) dirs.message = found->message;
      if (!trim(found->download).empty()) dirs.download = found->download;
      if (!trim(found->script).empty()) dirs.script = found->script;
    }
  }
  auto native = [&](const std::string& stored) {
    std::string p = nativePath(stored);
    // A directory that comes out empty falls back to the program directory, so the message file's
    // path is never built on an empty one.
    return p.empty() ? config_.programDirectory : p;
  };
  nav_.controlDirectory = native(dirs.control);
  nav_.messageDirectory = native(dirs.message);
  nav_.downloadDirectory = native(dirs.download);
  nav_.scriptDirectory = native(dirs.script);
  nav_.messageFile = joinPath(nav_.messageDirectory, upper(forum) + ".MSG");
}

// Stores the flash as a message numbered 0 in the forum's message file. With no free file entry it
// is skipped silently and entering the forum goes on.
void HostOperations::writeNewsFlash(const std::string& flash) {
  int entry = services_.files().open(nav_.messageFile);
  if (entry < 0) return;
  std::time_t now = wallTime();
  std::string block = "\r\n#: 0 S-1/" + nav_.forum + " Forum Announcement\r\n    " + dateDDMonYY(now) + "  " +
                      timeHHMMSS(now) + "\r\nSb: NEWS FLASH\r\nFm: System\r\nTo: \r\n\r\n" + nav_.forumTitle +
                      " ... " + flash + "\r\n\r\n\r\n";
  if (int error = services_.files().write(entry, block)) services_.captureNotStored(nav_.messageFile, error);
  else closeCapture(entry);
}

// What the greeting has said so far, into the navigation state (the forum counts as entered once it said hello).
void HostOperations::takeGreeting(const ForumGreeting& g, const std::string& gateway, const std::string& forum) {
  // Until the hello arrives both names keep the "%" set by enterForum, so a greeting that breaks
  // off does not pass for an entered forum.
  if (g.hello) {
    nav_.gateway = gateway;
    nav_.forum = forum;
  }
  nav_.forumTitle = g.title;
  // Only ever switched on here: a greeting without the notice leaves an earlier one standing.
  if (g.messagesWaiting) nav_.messagesWaiting = true;
  nav_.lastVisitDate = g.lastVisitDate;
  nav_.lastVisitTime = g.lastVisitTime;
  nav_.lowMessage = g.lowMessage;
  nav_.highMessage = g.highMessage;
  nav_.lastRead = g.lastRead;
  nav_.sections = g.sections;
  nav_.members = g.members;
}

// Takes "gateway:forum" or a bare forum name, which gets the gateway "CIS:". For example, "abc:
// news" becomes gateway "ABC:" and forum "NEWS". Being there already succeeds without sending
// anything.
bool HostOperations::enterForum(const std::string& argument) {
  std::string arg = trim(argument);
  std::string gateway = "CIS:", forum = arg;
  size_t colon = arg.find(':');
  if (colon != std::string::npos) {
    gateway = upper(arg.substr(0, colon + 1));
    forum = trim(arg.substr(colon + 1));
  }
  forum = upper(forum);
  if (forum.empty()) return false;
  if (equalsNoCase(gateway, nav_.gateway) && equalsNoCase(forum, nav_.forum)) return true;
  if (forum == "MAIL") return enterMail();
  forumDirectoriesFor(forum);
  // The old place is forgotten before the command goes out, so a failure on the way cannot leave
  // nav_ naming a forum the session may have left.
  nav_.gateway = nav_.forum = nav_.library = "%";
  nav_.inMessageArea = false;
  nav_.forumTitle.clear();
  nav_.lastVisitDate = nav_.lastVisitTime = nav_.lowMessage = nav_.highMessage = nav_.lastRead = nav_.sections =
      nav_.members = "";
  std::string text;
  if (getToken(text) == kNoPrompt) return false;
  // The service's forum entry names the forum alone; the gateway only decides which greeting counts.
  std::string command = promptVerb(kForumPrompt) + forum;
  if (!cisSendCommand(command)) return false;
  nav_.forumEntryTime = wallTime();
  ForumGreeting greeting;
  int lines = 0;
  for (;;) {
    int kind = cisGetToken(text);
    if (kind == kNoPrompt) {
      // kNoPrompt stands both for a plain line and for a failed wait; these checks tell them apart
      // before the text is used as a greeting line.
      if (cancelled() || errorReported() || !portOpen()) return false;
      if (++lines > kMenuLineLimit) {
        nav_.gateway = nav_.forum = "?";
        std::string message = "ERROR: " + forum + " is not a FORUM, but a MENU name for a group of Forums!";
        commandFailed(message);
        return false;
      }
      if (greeting.take(text)) takeGreeting(greeting, gateway, forum);
      continue;
    }
    // An empty command turns the page. The line count runs on across pages, so a long menu still
    // reaches the limit.
    if (kind == kPressReturnPrompt || kind == kMorePrompt) {
      if (!cisSendCommand("")) return false;
      continue;
    }
    if (kind == kUnrecognizedPrompt) {
      nav_.gateway = nav_.forum = "?";
      commandFailed("ERROR: " + trim(text));
      return false;
    }
    break;
  }
  if (!greeting.flash.empty() && greeting.hello) writeNewsFlash(greeting.flash);
  if (!greeting.hello || !equalsNoCase(nav_.gateway, gateway) || !equalsNoCase(nav_.forum, forum)) {
    nav_.gateway = nav_.forum = "?";
    commandFailed("Cannot enter " + forum + " Forum!");
    return false;
  }
  writeLog("ENTERED: " + forum + " Forum" + ", Date:" + nav_.lastVisitDate + ", Time:" + nav_.lastVisitTime +
           ", LowMsg#:" + nav_.lowMessage + ", HghMsg#:" + nav_.highMessage + ", LastReadMsg#:" + nav_.lastRead +
           ", Section#s:" + nav_.sections + ", #Members:" + nav_.members);
  showStateWord(forum);
  // Marks are dropped only after a successful entry; the early return for the current forum keeps
  // them.
  markedFiles_.clear();
  return true;
}

// Offers the configured name up to three times and confirms with "Y" only when the host's answer
// contains it. If the name is missing at a yes/no prompt, "N" is sent and the name prompt is
// expected again.
bool HostOperations::join() {
  const std::string& name = config_.user.name;
  std::string text;
  if (getToken(text) == kNoPrompt) return false;
  if (!cisSendCommand("JOIN")) return false;
  bool confirmed = false;
  int kind = kNoPrompt;
  for (int attempt = 0; attempt < 3 && !confirmed; ++attempt) {
    kind = getToken(text);
    if (kind != kNamePrompt) return false;
    if (!cisSendCommand(name)) return false;
    // The answer arrives one line at a time, so all of it, prompt included, is gathered before the
    // name is looked for.
    std::string seen;
    for (;;) {
      kind = cisGetToken(text);
      seen += text + "\n";
      if (kind != kNoPrompt || cancelled() || errorReported() || !portOpen()) break;
    }
    if (kind == kNoPrompt) return false;
    if (containsNoCase(seen, name)) {
      confirmed = true;
    } else if (kind == kYesNoPrompt) {
      if (!cisSendCommand("N")) return false;
    } else {
      return false;
    }
  }
  if (!confirmed || kind != kYesNoPrompt) return false;
  if (!cisSendCommand("Y")) return false;
  nav_.joined = true;
  kind = getToken(text);
  if (kind == kPressReturnPrompt) cisSendCommand("");
  return nav_.joined;
}

bool HostOperations::goLibrary(const std::string& number) {
  std::string n = trim(number);
  std::string text;
  if (n != nav_.library || nav_.library.empty()) {
    if (getToken(text) == kNoPrompt) return false;
    nav_.library = "%";
    nav_.inMessageArea = false;
    if (!cisSendCommand("LIB " + n)) return false;
  }
  int kind = getToken(text);
  if (kind == kNoPrompt) return false;   // the wait failed, and that has been reported
  if (kind != kLibraryPrompt) {
    nav_.library = "?";
    commandFailed("ERROR: Cannot enter Library# " + n);
    return false;
  }
  std::string promptLine = trim(text);
  // Skips the first three characters and keeps the leading digits of the next five: "LIB 12 !"
  // gives "12 !" and then "12". The comparison is between texts, so "07" would not match "7".
  std::string got = promptLine.size() > 3 ? trim(promptLine.substr(3, 5)) : "";
  got = got.substr(0, got.find_first_not_of("0123456789"));
  // Some hosts' prompt is "LIB !": an absent number is not a different one.
  if (!got.empty() && got != n) {
    nav_.library = "?";
    commandFailed("ERROR: Cannot enter Library# " + n);
    return false;
  }
  nav_.library = n;
  return true;
}

bool HostOperations::goMessages() {
  std::string text;
  if (!nav_.inMessageArea) {
    if (getToken(text) == kNoPrompt) return false;
    // Leaving for the message area invalidates the library, so the next goLibrary sends its
    // command even for the same number.
    nav_.library = "%";
    if (!cisSendCommand("MES")) return false;
  }
  int kind = getToken(text);
  if (kind == kNoPrompt) return false;   // the wait failed, and that has been reported
  if (kind != kMessagesPrompt) {
    nav_.inMessageArea = false;
    commandFailed("ERROR: Cannot enter " + nav_.forum + " Message Sections");
    return false;
  }
  nav_.inMessageArea = true;
  return true;
}

}  // namespace zephyn::online
