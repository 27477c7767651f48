// script_commands.cpp: the script commands and their aliases, grouped: navigation and reading, capture and
// printing, text to and from the host, files, and the flow of the script and the window.
#include "zephyn/online/script_interpreter.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/prompt_kinds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace zephyn::online {

namespace {

bool is(const std::string& w, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (w == n) return true;
  return false;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string rest = s;
  for (;;) {
    std::string w = firstWord(rest, &rest);
    if (w.empty()) break;
    out.push_back(w);
  }
  return out;
}

bool appendToFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

bool ScriptInterpreter::runNavigation(const std::string& w, const std::string& operand, bool& handled) {
  std::string rest;
  std::string first = firstWord(operand, &rest);
  if (w == "GO") {
    e_.nav.joined = false;
    e_.nav.messagesWaiting = false;
    return e_.enterForum(first);
  }
  if (w == "JOIN") {
    e_.nav.joined = e_.join();
    return e_.nav.joined;
  }
  if (w == "RESETFLAGS") {
    e_.nav.joined = false;
    e_.nav.messagesWaiting = false;
    return true;
  }
  if (is(w, {"GOLIB", "LIB"})) return e_.goLibrary(first);
  if (is(w, {"GOMES", "MSG", "MESSAGES", "GOMSG", "MES"})) return e_.goMessages();
  if (is(w, {"QUICKSCAN", "SCAN"})) return e_.readMessages(trim(rest), path(first), "QUICKSCAN");
  if (is(w, {"READ", "RECORD"})) return e_.readMessages(trim(rest), path(first), w);
  if (w == "DOWNLOAD") {
    std::string more;
    std::string directory = firstWord(rest, &more);
    return e_.download(first, trim(more), path(directory));
  }
  if (is(w, {"READANN", "READANNOUNCEMENTS"})) return e_.readAnnouncements(path(first));
  if (w == "READMAIL") return e_.readMail(path(first));
  if (w == "SENDMAIL") return e_.sendMail(path(first));
  if (is(w, {"SENDMSGS", "SENDMESSAGES"}))
    return hasWildcardOrBlank(first) ? e_.sendMessages(first) : e_.sendMessages(path(first));
  if (is(w, {"LOGOFF", "OFF", "QUIT"})) {
    stop_ = true;
    if (menu.remainOnline) {
      e_.showStatus("Remaining Online!");
      return true;
    }
    e_.logoff(true);
    return true;
  }
  handled = false;
  return false;
}

bool ScriptInterpreter::capture(const std::string& operand) {
  std::string rest;
  std::string file = firstWord(operand, &rest);
  std::string mode = upper(firstWord(rest));
  std::string u = upper(file);
  e_.captureOff();
  if (u == "OFF" || u == "N" || file.empty()) return true;
  std::string target;
  if (u == "Y") {
    std::string dir = e_.nav.messageDirectory.empty() ? e_.nativePath(e_.config().directories.message)
                                                       : e_.nav.messageDirectory;
    if (dir.empty()) dir = e_.config().programDirectory;
    target = dir + "/EASYPLEX.MSG";
    mode = "APPEND";
  } else {
    target = chooseIfNeeded(file, "Open Capture File", "Capture File");
    if (target.empty()) return false;
  }
  return e_.captureOn(target, mode == "OVERWRITE");
}

bool ScriptInterpreter::runCapture(const std::string& w, const std::string& operand, const std::string& shown,
                                   bool& handled) {
  if (is(w, {"CAPTURE", "CA", "C"})) return capture(operand);
  if (is(w, {"PRINT", "PR"})) {
    std::string u = upper(trim(operand));
    if (u == "ON" || u == "OFF") {
      e_.setPrinterEcho(u == "ON");
      return true;
    }
    return invalidOperand(w, shown);
  }
  if (w == "LOADFILTER") {
    std::string file = path(firstWord(operand));
    if (e_.loadFilterFile(file)) return true;
    e_.commandFailed("ERROR: LoadFilter " + file + " not found");
    return false;
  }
  handled = false;
  return false;
}

bool ScriptInterpreter::waitFor(const std::string& wanted, bool promptByPrompt) {
  if (wanted.empty()) return true;
  SessionEngine::LongOutput scriptsOwnWait(e_);
  events::TimePoint start = e_.loop().clock.now();
  std::string text;
  for (;;) {
    int kind = e_.cisGetToken(text);
    if (e_.cancelled() || e_.errorReported() || !e_.portOpen) return false;
    if ((kind != kNoPrompt || !promptByPrompt) && containsNoCase(text, wanted)) return true;
    if (kind == kNoPrompt) continue;
    // A prompt without the text: wait for the host to send more, within the host's answer time.
    size_t before = e_.received.size();
    while (e_.received.size() == before) {
      if (e_.loop().elapsedMs(start) >= e_.config().timing.maxCisResponseMs) return false;
      e_.commReadPort();
      if (e_.cancelled() || !e_.portOpen) return false;
      e_.loop().pump.pump();
    }
  }
}

bool ScriptInterpreter::pauseFor(double seconds, const std::string& wanted) {
  long ms = std::lround(std::max(0.0, std::min(seconds, 86400.0)) * 1000);
  events::TimePoint start = e_.loop().clock.now();
  std::string seen;
  while (e_.loop().elapsedMs(start) < ms && !e_.cancelled()) {
    size_t before = e_.received.size();
    e_.commReadPort();
    if (!wanted.empty()) {
      seen += e_.received.substr(before < e_.received.size() ? before : e_.received.size());
      if (containsNoCase(seen, wanted) || containsNoCase(e_.received, wanted)) return true;
      if (seen.size() > 4096) seen.erase(0, seen.size() - 1024);
    }
    e_.loop().pump.pump();
  }
  return wanted.empty() && !e_.cancelled();
}

bool ScriptInterpreter::runHostText(const std::string& w, const std::string& operand, bool& handled) {
  if (is(w, {"SEND", "SE", "S"})) {
    std::string text = convertCarets(operand);
    if (!text.empty() && text.back() == '\r') return e_.cisSendCommand(text.substr(0, text.size() - 1));
    return e_.commPutString(text) == 0;
  }
  if (is(w, {"WAIT", "WA", "W", "U"})) {
    std::string text = convertCarets(operand);
    char last = text.empty() ? 0 : text.back();
    return waitFor(text, w != "U" && (last == '!' || last == ':' || last == '?'));
  }
  if (w == "WAITFORPROMPT") {
    SessionEngine::LongOutput scriptsOwnWait(e_);
    std::string text;
    int first = e_.cisGetToken(text);
    int second = e_.getToken(text);
    return first == second && second != kNoPrompt;
  }
  if (is(w, {"PAUSE", "PA", "P"})) {
    std::string rest;
    std::string secs = firstWord(operand, &rest);
    std::string forWord = firstWord(rest, &rest);
    std::string text = equalsNoCase(forWord, "FOR") ? convertCarets(trim(rest)) : "";
    return pauseFor(std::strtod(secs.c_str(), nullptr), text);
  }
  if (is(w, {"NAME", "NA", "N"})) return e_.cisSendCommand(e_.config().user.name);
  if (is(w, {"USERID", "USER", "US"})) return e_.cisSendCommand(e_.config().user.userId);
  handled = false;
  return false;
}

bool ScriptInterpreter::runFiles(const std::string& w, const std::string& operand, const std::string& shown,
                                 bool& handled) {
  std::string rest;
  std::string first = firstWord(operand, &rest);
  if (w == "KILLFILE") {
    // The name is the whole operand: a name with a blank is refused, never cut to its first word,
    // which could name another file or folder.
    if (first.empty() || !trim(rest).empty() || hasWildcardOrBlank(first)) return false;
    return std::remove(path(first).c_str()) == 0;
  }
  if (w == "PUTFILE") {
    std::string file = chooseIfNeeded(first, "Put File", "Filename:");
    if (file.empty()) return false;
    // What goes into a file is shown text: a password is never written out.
    std::string shownRest;
    firstWord(shown, &shownRest);
    return appendToFile(file, convertCarets(shownRest) + "\r\n");
  }
  if (w == "FILEMARK") {
    std::string file = chooseIfNeeded(first, "Mark File", "Filename:");
    if (file.empty()) return false;
    std::string text;
    std::string title = firstWord(rest, &text);
    int entry = e_.files().open(file);
    if (entry < 0) return false;
    e_.writeMarker(entry, title, trim(text).empty() ? "" : trim(text));
    return e_.files().close(entry) == 0;
  }
  if (w == "COPYFILE") {
    std::string to = firstWord(rest);
    std::string source = chooseIfNeeded(first, "Copy From File?", "Copy From:");
    if (source.empty()) return false;
    std::string destination = chooseIfNeeded(to, "Copy To File?", "Copy To:");
    if (destination.empty()) return false;
    std::error_code ec;
    namespace fs = std::filesystem;
    if (!fs::is_regular_file(source, ec) || fs::file_size(source, ec) == 0) return false;
    fs::path temp = fs::path(destination).concat(".zcopy");
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) return false;
    fs::last_write_time(temp, fs::last_write_time(source, ec), ec);
    fs::rename(temp, destination, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
  }
  if (w == "OVERWRITEFILE?") {
    std::string file = path(first);
    if (!pathExists(file)) return false;
    std::string text = "\n" + trim(rest) + "\n\n" + upper(file) +
                       "\nThis file already EXISTS on Disk!\nPlease press REPLACE to overwrite the existing file,\n"
                       "or CANCEL to abort the operation.";
    int answer = e_.prompter().ask("DUPLICATE FILE!", text, "&Cancel;&Replace");
    if (answer == 2) std::remove(file.c_str());
    return answer == 1;
  }
  handled = false;
  return false;
}

bool ScriptInterpreter::runControl(const std::string& w, const std::string& operand, const std::string& shown,
                                   bool& handled) {
  std::string rest;
  std::string first = firstWord(operand, &rest);
  if (w == "IF") return condition(operand);
  if (is(w, {"SET", "SETERROR", "SETERRORLEVEL"})) {
    long n = numericValue(first);
    bool value = condition(rest);
    flags[n >= 0 && n <= 10 ? static_cast<size_t>(n) : 0] = value;
    return value;
  }
  if (w == "DO") return runScriptFile(first);
  if (is(w, {"END", "EN"})) {
    stop_ = true;
    return true;
  }
  if (is(w, {"RETURN", "RET"})) {
    return_ = true;
    return true;
  }
  if (w == "LOG") {
    e_.writeLog(shown);
    return true;
  }
  if (is(w, {"ECHO", "EC"})) {
    e_.showStatus(shown);
    return true;
  }
  if (is(w, {"ASK", "?"})) {
    std::string kind = upper(first);
    std::string buttons = kind == "YESORNO" ? "&Yes;&No" : kind == "OVERWRITE?" ? "&Cancel;&Replace" : "&Ok;&Cancel";
    std::string question;
    firstWord(shown, &question);
    return e_.prompter().ask("Input Required?", question, buttons) == 1;
  }
  if (w == "WINDOWSTATE") {
    std::string u = upper(first);
    if (u == "MINIMIZED" || u == "MINIMIZE") e_.view().windowState(WindowState::Minimized);
    else if (u == "MAXIMIZED" || u == "MAXIMIZE") e_.view().windowState(WindowState::Maximized);
    else if (u == "NORMAL") e_.view().windowState(WindowState::Normal);
    return true;
  }
  if (w == "SENDKEYS") {
    e_.view().sendKeys(operand);
    return true;
  }
  if (w == "SHELL") {
    std::string more;
    std::string style = firstWord(rest, &more);   // the window style has no meaning here
    std::string program = chooseIfNeeded(first, "Program To Shell To?", "File Name:");
    if (program.empty()) return false;
    std::vector<std::string> args{program};
    for (auto& a : words(more)) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    // Started directly, without a shell, so that the arguments are never re-read as commands.
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
  }
  handled = false;
  return false;
}

bool ScriptInterpreter::condition(const std::string& operand) const {
  std::string rest;
  std::string word = upper(firstWord(operand, &rest));
  bool invert = false;
  if (word == "NOT") {
    invert = true;
    word = upper(firstWord(rest, &rest));
  }
  const NavigationState& nav = e_.nav;
  const UserInformation& user = e_.config().user;
  std::string arg = trim(rest);
  bool v;
  if (is(word, {"JOINED", "HAVEJOINED"})) v = nav.joined;
  else if (is(word, {"JOIN", "NOTJOINED"})) v = !nav.joined;
  else if (is(word, {"MESSAGES", "MESSAGESWAITING", "MSGS"})) v = nav.messagesWaiting;
  else if (is(word, {"NOMESSAGES", "NOMESSAGESWAITING", "NOMSGS"})) v = !nav.messagesWaiting;
  else if (is(word, {"MAIL", "MAILWAITING"})) v = nav.mailWaiting;
  else if (is(word, {"NOMAIL", "NOMAILWAITING"})) v = !nav.mailWaiting;
  else if (word == "FILEEXISTS") v = !arg.empty() && pathExists(path(firstWord(arg)));
  else if (word == "FORUM") v = equalsNoCase(firstWord(arg), nav.forum);
  else if (word == "GATEWAY") {
    std::string g = firstWord(arg);
    v = equalsNoCase(g, nav.gateway) || equalsNoCase(g + ":", nav.gateway);
  } else if (word == "USERID") v = equalsNoCase(firstWord(arg), user.userId);
  else if (word == "NAME") v = equalsNoCase(arg, trim(user.name));
  else if (word == "DATE") v = firstWord(arg) == substitute("&DATE", true);
  else if (word == "MONTH") v = numericValue(arg) == monthOf(e_.wallTime());
  else if (word == "YEAR") v = numericValue(arg) == yearOf(e_.wallTime());
  else if (word == "TRUE") v = true;
  else if (word == "FALSE") v = false;
  else v = numericValue(word) != 0;
  return invert ? !v : v;
}

}  // namespace zephyn::online
