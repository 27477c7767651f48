// script_commands.cpp: the script commands and their aliases, grouped: navigation and reading, capture and
// printing, text to and from the host, files, and the flow of the script and the window.
#include "zephyn/online/script_interpreter.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/prompt_kinds.h"
#include "zephyn/script/operand_words.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unordered_map>

// Maps a script's command words to handlers and runs them. The run method looks the word up in the
// table, splits the operand into a Command and calls the handler, which works through the session
// engine e_ and its host, driver, view and prompter. The handler's bool goes back to the caller as
// the command's result. Longer logic sits in capture, waitFor, pauseFor and condition, the last
// shared by IF and SET. The members stop_, return_ and answeredNo_ carry what the bool cannot say,
// such as the script being over.
extern char** environ;

namespace zephyn::online {

namespace {

// The comparison is exact, so condition puts its word in upper case before asking.
bool is(const std::string& w, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (w == n) return true;
  return false;
}

// Each pass cuts one word off the front of rest, which is both source and target of the call; the
// first empty word ends the list.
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
  // The stream's state also covers a file that could not be opened, so that gives false too.
  return static_cast<bool>(out);
}

}  // namespace

// One script line's command, already substituted: the word as written, the operand for use and the
// operand as shown (password masked), and the operand's first word and the rest after it. Where the first
// word names a file, it is read with its quotes before the variables are replaced, so that neither a
// quoted blank nor a blank in a directory's value splits it; `writtenRest` is the rest as written, for
// the commands whose second word is a name too.
struct ScriptInterpreter::Command {
  // These four refer to run's own arguments, so a Command must not be kept beyond that call; the
  // strings below them are its own.
  const std::string& word;
  const std::string& written;
  const std::string& operand;
  const std::string& shown;
  std::string first, rest, writtenRest;
};

// The command handlers, one per command word and its aliases (the table at the end says which).
struct ScriptInterpreter::Commands {
  using C = const Command&;
  using I = ScriptInterpreter;

  // ---- navigation and reading -------------------------------------------------------------------------
  static bool go(I& in, C c) {
    // Cleared before the attempt, so that the joined and messages-waiting flags of the previous
    // forum do not carry over into the new one.
    in.e_.host().setForumFlags(false, false);
    return in.e_.host().enterForum(c.first);
  }
  static bool join(I& in, C) {
    bool joined = in.e_.host().join();
    // Only the joined flag takes a new value here; the messages-waiting flag is handed back as it
    // stands after the join.
    in.e_.host().setForumFlags(joined, in.e_.host().navigation().messagesWaiting);
    return joined;
  }
  static bool resetFlags(I& in, C) {
    in.e_.host().setForumFlags(false, false);
    return true;
  }
  static bool goLibrary(I& in, C c) { return in.e_.host().goLibrary(c.first); }
  static bool goMessages(I& in, C) { return in.e_.host().goMessages(); }
  static bool quickScan(I& in, C c) { return in.e_.host().readMessages(trim(c.rest), in.path(c.first), "QUICKSCAN"); }
  // The word itself is passed on, so RECORD reaches readMessages as RECORD, whereas SCAN and
  // QUICKSCAN both arrive as "QUICKSCAN".
  static bool read(I& in, C c) { return in.e_.host().readMessages(trim(c.rest), in.path(c.first), c.word); }
  static bool download(I& in, C c) {
    std::string more;
    // The script gives the directory second, but the call takes it last: it is cut from the
    // written text, and what follows it is substituted separately as the middle argument.
    std::string directory = in.nameValue(script::takeWord(c.writtenRest, &more));
    return in.e_.host().download(c.first, trim(in.substitute(more, false)), in.path(directory));
  }
  static bool readAnnouncements(I& in, C c) { return in.e_.host().readAnnouncements(in.path(c.first)); }
  static bool readMail(I& in, C c) { return in.e_.host().readMail(in.path(c.first)); }
  static bool sendMail(I& in, C c) { return in.e_.host().sendMail(in.path(c.first)); }
  static bool sendMessages(I& in, C c) {
    // A pattern is handed on as it is; only a plain name is resolved to a path first.
    return hasWildcard(c.first) ? in.e_.host().sendMessages(c.first) : in.e_.host().sendMessages(in.path(c.first));
  }
  static bool logoff(I& in, C) {
    // Set before the menu choice is looked at, so the script stops even when the line stays open.
    in.stop_ = true;
    if (in.menu.remainOnline) {
      in.e_.showStatus("Remaining Online!");
      return true;
    }
    in.e_.host().logoff(true);
    return true;
  }

  // ---- capture, printing, filters -----------------------------------------------------------------------
  static bool capture(I& in, C c) { return in.capture(c.first, c.rest); }
  static bool print(I& in, C c) {
    std::string u = upper(trim(c.operand));
    if (u == "ON" || u == "OFF") {
      in.e_.setPrinterEcho(u == "ON");
      return true;
    }
    return in.invalidOperand(c.word, c.shown);
  }
  static bool loadFilter(I& in, C c) {
    std::string file = in.path(c.first);
    if (in.e_.loadFilterFile(file)) return true;
    in.e_.commandFailed("ERROR: LoadFilter " + file + " not found");
    return false;
  }

  // ---- text to and from the host ------------------------------------------------------------------------
  static bool send(I& in, C c) {
    std::string text = convertCarets(c.operand);
    // A final CR marks a complete command. It is cut off because sendCommand adds its own and
    // checks the echo; other text goes out as it is, and 0 from commPutString means success.
    if (!text.empty() && text.back() == '\r') return in.e_.driver().sendCommand(text.substr(0, text.size() - 1));
    return in.e_.commPutString(text) == 0;
  }
  static bool wait(I& in, C c) {
    std::string text = convertCarets(c.operand);
    char last = text.empty() ? 0 : text.back();
    // Text ending in a prompt character is accepted from a prompt only, so "FORUM !" inside an
    // ordinary line does not end the wait. The word U turns this off and lets lines match too.
    return in.waitFor(text, c.word != "U" && (last == '!' || last == ':' || last == '?'));
  }
  static bool waitForPrompt(I& in, C) {
    PromptDriver::LongOutput scriptsOwnWait(in.e_.driver());
    std::string text;
    int first = in.e_.driver().getToken(text);
    int second = in.e_.driver().getPrompt(text);
    // A prompt stays in the look-back buffer after getToken, so the second call can find it again;
    // two different kinds, or none, give false.
    return first == second && second != kNoPrompt;
  }
  static bool pause(I& in, C c) {
    std::string rest;
    std::string forWord = firstWord(c.rest, &rest);
    std::string text = equalsNoCase(forWord, "FOR") ? convertCarets(trim(rest)) : "";
    // "PAUSE 10 FOR HELLO" waits up to 10 seconds for HELLO. Without FOR the text is empty and it
    // is a plain pause; an operand that is no number counts as 0 seconds.
    return in.pauseFor(std::strtod(c.first.c_str(), nullptr), text);
  }
  static bool name(I& in, C) { return in.e_.driver().sendCommand(in.e_.config().user.name); }
  static bool userId(I& in, C) { return in.e_.driver().sendCommand(in.e_.config().user.userId); }

  // ---- files ------------------------------------------------------------------------------------------
  static bool killFile(I& in, C c) {
    // The name is the whole operand: a name with a blank that is not quoted is refused, never cut to its
    // first word, which could name another file or folder.
    if (c.first.empty() || !trim(c.rest).empty() || hasWildcard(c.first)) return false;
    std::error_code error;
    // For a missing path, remove returns false and leaves the error clear, which is how the next
    // step tells "already gone" from a real failure.
    const bool removed = std::filesystem::remove(in.path(c.first), error);
    // Already gone: the flag says so, but the line did what it is for.
    in.answeredNo_ = !removed && !error;
    return removed;
  }
  static bool putFile(I& in, C c) {
    std::string file = in.chooseIfNeeded(c.first, "Put File", "Filename:");
    if (file.empty()) return false;
    // What goes into a file is shown text: a password is never written out.
    return appendToFile(file, convertCarets(in.substitute(c.writtenRest, true, true)) + "\r\n");
  }
  static bool fileMark(I& in, C c) {
    std::string file = in.chooseIfNeeded(c.first, "Mark File", "Filename:");
    if (file.empty()) return false;
    std::string text;
    std::string title = firstWord(c.rest, &text);
    int entry = in.e_.files().open(file);
    if (entry < 0) return false;
    in.e_.host().writeMarker(entry, title, trim(text).empty() ? "" : trim(text));
    return in.e_.files().close(entry) == 0;
  }
  static bool copyFile(I& in, C c) {
    std::string to = in.nameValue(script::takeWord(c.writtenRest));
    std::string source = in.chooseIfNeeded(c.first, "Copy From File?", "Copy From:");
    if (source.empty()) return false;
    std::string destination = in.chooseIfNeeded(to, "Copy To File?", "Copy To:");
    if (destination.empty()) return false;
    std::error_code ec;
    namespace fs = std::filesystem;
    // An empty or missing source is refused here, before anything is written, so it cannot replace
    // a destination that has contents.
    if (!fs::is_regular_file(source, ec) || fs::file_size(source, ec) == 0) return false;
    // The copy is made beside the destination, "a.txt" by way of "a.txt.zcopy", so the rename
    // stays within one directory and a copy that breaks off leaves the old destination as it was.
    fs::path temp = fs::path(destination).concat(".zcopy");
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec)) return false;
    // The rename sets ec afresh, so a time stamp that cannot be carried over does not make the
    // copy fail.
    fs::last_write_time(temp, fs::last_write_time(source, ec), ec);
    fs::rename(temp, destination, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
  }
  static bool overwriteFile(I& in, C c) {
    std::string file = in.path(c.first);
    if (!pathExists(file)) return false;
    std::string text = "\n" + trim(c.rest) + "\n\n" + upper(file) +
                       "\nThis file already EXISTS on Disk!\nPlease press REPLACE to overwrite the existing file,\n"
                       "or CANCEL to abort the operation.";
    int answer = in.e_.prompter().ask("DUPLICATE FILE!", text, "&Cancel;&Replace");
    if (answer == 2) std::remove(file.c_str());
    // Buttons count from 1, so true stands for Cancel and means the existing file stays. Replace
    // gives false, as does a file that was not there to begin with.
    return answer == 1;
  }

  // ---- the flow of the script and the window ---------------------------------------------------------------
  static bool ifCommand(I& in, C c) { return in.condition(c.written); }
  static bool set(I& in, C c) {
    long n = numericValue(c.first);
    bool value = in.condition(c.writtenRest);
    // Slots run from 0 to 10, and a number outside that range lands in slot 0. "SET 3 JOINED"
    // stores the joined flag in slot 3 and also returns it as the command's result.
    in.flags[n >= 0 && n <= 10 ? static_cast<size_t>(n) : 0] = value;
    return value;
  }
  static bool doFile(I& in, C c) { return in.runScriptFile(c.first); }
  static bool end(I& in, C) {
    in.stop_ = true;
    return true;
  }
  static bool returnCommand(I& in, C) {
    // Kept apart from stop_, which END and LOGOFF set.
    in.return_ = true;
    return true;
  }
  static bool log(I& in, C c) {
    // The shown form has the password masked, so it does not get into the log.
    in.e_.writeLog(c.shown);
    return true;
  }
  static bool echo(I& in, C c) {
    in.e_.showStatus(c.shown);
    return true;
  }
  static bool ask(I& in, C c) {
    std::string kind = upper(c.first);
    std::string buttons = kind == "YESORNO" ? "&Yes;&No" : kind == "OVERWRITE?" ? "&Cancel;&Replace" : "&Ok;&Cancel";
    std::string question;
    // The first word is dropped from the question whatever it is, even when it names no button set
    // and the dialog falls back to Ok and Cancel.
    firstWord(c.shown, &question);
    // Only the first button counts as true: Yes or Ok, but Cancel when the kind is "OVERWRITE?".
    return in.e_.prompter().ask("Input Required?", question, buttons) == 1;
  }
  static bool windowState(I& in, C c) {
    std::string u = upper(c.first);
    if (u == "MINIMIZED" || u == "MINIMIZE") in.e_.view().windowState(WindowState::Minimized);
    else if (u == "MAXIMIZED" || u == "MAXIMIZE") in.e_.view().windowState(WindowState::Maximized);
    else if (u == "NORMAL") in.e_.view().windowState(WindowState::Normal);
    // An unknown state word changes nothing and still counts as success.
    return true;
  }
  static bool sendKeys(I& in, C c) {
    in.e_.view().sendKeys(c.operand);
    return true;
  }
  static bool shell(I& in, C c) {
    std::string more;
    firstWord(c.rest, &more);   // the window style has no meaning here
    std::string program = in.chooseIfNeeded(c.first, "Program To Shell To?", "File Name:");
    if (program.empty()) return false;
    std::vector<std::string> args{program};
    for (auto& a : words(more)) args.push_back(a);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are collected only once args is
    // complete; adding to it later could move the strings and leave argv dangling.
    for (auto& a : args) argv.push_back(a.data());
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    // Started directly, without a shell, so that the arguments are never re-read as commands.
    return posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
  }

  using Handler = bool (*)(I&, C);
  struct Entry {
    // A list only refers to its words, whose array lives as long as the entry; the map therefore
    // copies them into strings of its own.
    std::initializer_list<const char*> words;
    Handler handler;
  };

  // Every command word with its aliases.
  static const std::unordered_map<std::string, Handler>& table() {
    // Built on the first call and then shared by all interpreters, so handlers keep their state in
    // the interpreter they are given.
    static const std::unordered_map<std::string, Handler> byWord = [] {
      const Entry entries[] = {
          {{"GO"}, go},
          {{"JOIN"}, join},
          {{"RESETFLAGS"}, resetFlags},
          {{"GOLIB", "LIB"}, goLibrary},
          {{"GOMES", "MSG", "MESSAGES", "GOMSG", "MES"}, goMessages},
          {{"QUICKSCAN", "SCAN"}, quickScan},
          {{"READ", "RECORD"}, read},
          {{"DOWNLOAD"}, download},
          {{"READANN", "READANNOUNCEMENTS"}, readAnnouncements},
          {{"READMAIL"}, readMail},
          {{"SENDMAIL"}, sendMail},
          {{"SENDMSGS", "SENDMESSAGES"}, sendMessages},
          {{"LOGOFF", "OFF", "QUIT"}, logoff},
          {{"CAPTURE", "CA", "C"}, capture},
          {{"PRINT", "PR"}, print},
          {{"LOADFILTER"}, loadFilter},
          {{"SEND", "SE", "S"}, send},
          {{"WAIT", "WA", "W", "U"}, wait},
          {{"WAITFORPROMPT"}, waitForPrompt},
          {{"PAUSE", "PA", "P"}, pause},
          {{"NAME", "NA", "N"}, name},
          {{"USERID", "USER", "US"}, userId},
          {{"KILLFILE"}, killFile},
          {{"PUTFILE"}, putFile},
          {{"FILEMARK"}, fileMark},
          {{"COPYFILE"}, copyFile},
          {{"OVERWRITEFILE?"}, overwriteFile},
          {{"IF"}, ifCommand},
          {{"SET", "SETERROR", "SETERRORLEVEL"}, set},
          {{"DO"}, doFile},
          {{"END", "EN"}, end},
          {{"RETURN", "RET"}, returnCommand},
          {{"LOG"}, log},
          {{"ECHO", "EC"}, echo},
          {{"ASK", "?"}, ask},
          {{"WINDOWSTATE"}, windowState},
          {{"SENDKEYS"}, sendKeys},
          {{"SHELL"}, shell},
      };
      std::unordered_map<std::string, Handler> m;
      // A word that is already in the map is left alone by emplace, so if two entries shared an
      // alias, the earlier one would keep it.
      for (const Entry& e : entries)
        for (const char* w : e.words) m.emplace(w, e.handler);
      return m;
    }();
    return byWord;
  }
};

bool ScriptInterpreter::capture(const std::string& file, const std::string& rest) {
  std::string mode = upper(firstWord(rest));
  std::string u = upper(file);
  // Whatever is being captured ends first. OFF, N and an empty name then need nothing more, and a
  // file dialog that yields no name leaves capture off.
  e_.captureOff();
  if (u == "OFF" || u == "N" || file.empty()) return true;
  std::string target;
  if (u == "Y") {
    // The host's current message directory comes first, then the configured one, and the program's
    // own directory when both are empty.
    std::string dir = e_.host().navigation().messageDirectory.empty() ? e_.nativePath(e_.config().directories.message)
                                                       : e_.host().navigation().messageDirectory;
    if (dir.empty()) dir = e_.config().programDirectory;
    target = dir + "/EASYPLEX.MSG";
    // With Y, a mode given in the script is overruled, so earlier contents of this shared file are
    // kept.
    mode = "APPEND";
  } else {
    target = chooseIfNeeded(file, "Open Capture File", "Capture File");
    if (target.empty()) return false;
  }
  // Only the word OVERWRITE makes the second argument true; a missing or misspelt mode is treated
  // like APPEND.
  return e_.captureOn(target, mode == "OVERWRITE");
}

bool ScriptInterpreter::waitFor(const std::string& wanted, bool promptByPrompt) {
  if (wanted.empty()) return true;
  PromptDriver::LongOutput scriptsOwnWait(e_.driver());
  // Taken once for the whole wait, so the time allowed below does not begin anew with each prompt.
  events::TimePoint start = e_.loop().clock.now();
  std::string text;
  for (;;) {
    int kind = e_.driver().getToken(text);
    if (e_.cancelled() || e_.errorReported() || !e_.portOpen()) return false;
    if ((kind != kNoPrompt || !promptByPrompt) && containsNoCase(text, wanted)) return true;
    // No prompt here means an ordinary line was taken, since failures have already returned above;
    // the next call fetches what follows it.
    if (kind == kNoPrompt) continue;
    // A prompt without the text: wait for the host to send more, within the host's answer time.
    size_t before = e_.received().size();
    // The unmatched prompt is still in the buffer and getToken would report it again at once, so
    // nothing is asked of it until the buffer's size changes.
    while (e_.received().size() == before) {
      if (e_.loop().elapsedMs(start) >= e_.config().timing.maxCisResponseMs) return false;
      e_.commReadPort();
      if (e_.cancelled() || !e_.portOpen()) return false;
      e_.loop().pump.pump();
    }
  }
}

bool ScriptInterpreter::pauseFor(double seconds, const std::string& wanted) {
  // The range is 0 to 86400 seconds, one day, which as 86400000 ms still fits a 32-bit long. Thus
  // 2.5 becomes 2500, and a negative value becomes 0.
  long ms = std::lround(std::max(0.0, std::min(seconds, 86400.0)) * 1000);
  events::TimePoint start = e_.loop().clock.now();
  std::string seen;
  while (e_.loop().elapsedMs(start) < ms && !e_.cancelled()) {
    size_t before = e_.received().size();
    e_.commReadPort();
    if (!wanted.empty()) {
      // Only what this read added is joined on: if the buffer grew from 40 to 55 characters, the
      // last 15. If it did not grow, substr starts at its end and adds nothing.
      seen += e_.received().substr(before < e_.received().size() ? before : e_.received().size());
      // The buffer is searched as well, because the text may have been there before the pause
      // began.
      if (containsNoCase(seen, wanted) || containsNoCase(e_.received(), wanted)) return true;
      // Bounds the memory of a long pause; the last 1024 characters stay, so a text arriving in
      // pieces can still be joined up.
      if (seen.size() > 4096) seen.erase(0, seen.size() - 1024);
    }
    e_.loop().pump.pump();
  }
  // Running out the time is success for a plain pause, but failure when a text was awaited.
  return wanted.empty() && !e_.cancelled();
}

// A command word not in the table is reported and the script goes on.
bool ScriptInterpreter::run(const std::string& w, const std::string& written, const std::string& operand,
                            const std::string& shown, bool carets) {
  const auto& table = Commands::table();
  // The lookup is exact, so the word must arrive in the upper case the table uses.
  auto found = table.find(w);
  if (found == table.end()) {
    problem("ERROR: Invalid Script Command (" + w + ") Ignored!");
    return true;
  }
  Command c{w, written, operand, shown, {}, {}, {}};
  // A name is cut from the written text and replaced afterwards; other operands are split after
  // substitution.
  if (script::isNameOperand(w, 0, {})) {
    c.first = nameValue(script::takeWord(written, &c.writtenRest));
    c.rest = substitute(c.writtenRest, false, carets);
  } else {
    c.first = firstWord(operand, &c.rest);
    // Needed here too, because SET passes writtenRest on to condition.
    firstWord(written, &c.writtenRest);
  }
  return found->second(*this, c);
}

bool ScriptInterpreter::condition(const std::string& operand) const {
  std::string rest;
  // The word is split off first and replaced afterwards, so a variable whose value holds a blank
  // remains one word.
  std::string word = upper(substitute(firstWord(operand, &rest), false));
  bool invert = false;
  // One NOT is taken off; a second would be looked up as a condition word itself.
  if (word == "NOT") {
    invert = true;
    word = upper(substitute(firstWord(rest, &rest), false));
  }
  const NavigationState& nav = e_.host().navigation();
  const UserInformation& user = e_.config().user;
  std::string arg = trim(substitute(rest, false));
  // The first matching name in the chain decides. A word that matches none is read as a number,
  // and anything but 0 is true.
  bool v;
  // JOIN and JOINED are opposites: JOIN asks whether the forum is still to be joined, so it is
  // true while the flag is off.
  if (is(word, {"JOINED", "HAVEJOINED"})) v = nav.joined;
  else if (is(word, {"JOIN", "NOTJOINED"})) v = !nav.joined;
  else if (is(word, {"MESSAGES", "MESSAGESWAITING", "MSGS"})) v = nav.messagesWaiting;
  else if (is(word, {"NOMESSAGES", "NOMESSAGESWAITING", "NOMSGS"})) v = !nav.messagesWaiting;
  else if (is(word, {"MAIL", "MAILWAITING"})) v = nav.mailWaiting;
  else if (is(word, {"NOMAIL", "NOMAILWAITING"})) v = !nav.mailWaiting;
  else if (word == "FILEEXISTS") {
    // Starts again from the unsubstituted rest, so that quotes are read before variables are
    // replaced; an empty name is false without a look at the disk.
    std::string name = nameValue(script::takeWord(rest));
    v = !name.empty() && pathExists(path(name));
  }
  else if (word == "FORUM") v = equalsNoCase(firstWord(arg), nav.forum);
  else if (word == "GATEWAY") {
    std::string g = firstWord(arg);
    // The stored gateway may end in a colon, as the "CIS:" set at logon does, so both "CIS:" and
    // "CIS" match it.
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
