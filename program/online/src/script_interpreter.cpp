// script_interpreter.cpp: running script files and single lines: pause and stop, prefixes and levels,
// variables and carets, nesting, debug and animate.
#include "zephyn/online/script_interpreter.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"

#include "zephyn/files/read_file.h"

namespace zephyn::online {

namespace {

// The commands whose text is read in caret notation.
bool takesCaretNotation(const std::string& command) {
  // The comparison is exact, so the word must arrive in capitals, as executeLine passes it. A
  // command missing here gets its substituted values without doubled carets, and a later caret
  // conversion would then alter them.
  for (const char* w : {"SEND", "SE", "S", "WAIT", "WA", "W", "U", "WAITFORPROMPT", "PAUSE", "PA", "P", "PUTFILE"})
    if (command == w) return true;
  return false;
}

}  // namespace

// Turns "^A" to "^Y", in either case, into the codes 1 to 25, and "^^" into a single "^". "^M"
// gives 'M' - 'A' + 1 = 13, a carriage return. A caret before another character, or at the end of
// the text, stays as it is.
std::string convertCarets(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      char n = text[i + 1];
      char u = static_cast<char>(n >= 'a' && n <= 'z' ? n - 32 : n);
      if (u >= 'A' && u <= 'Y') {
        out += static_cast<char>(u - 'A' + 1);
        ++i;
        continue;
      }
      if (n == '^') {
        out += '^';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string ScriptInterpreter::substitute(const std::string& operand, bool forShow, bool caretsFollow) const {
  if (operand.find('&') == std::string::npos) return operand;
  const EngineConfig& c = e_.config();
  const NavigationState& nav = e_.host().navigation();
  bool inForum = !nav.controlDirectory.empty();
  // Inside a forum its own directory wins. Outside one, or when the forum has none, the configured
  // directory is used, with the program directory as the last resort.
  auto dir = [&](const std::string& forumDir, const std::string& stored) {
    if (inForum && !forumDir.empty()) return forumDir;
    std::string p = e_.nativePath(stored);
    return p.empty() ? c.programDirectory : p;
  };
  // Read once, so that "&DATE" and "&TIME" in one operand agree even at midnight.
  std::time_t now = e_.wallTime();
  struct Token {
    const char* name;
    bool anyCase;
    std::string value;
  };
  // The first match wins and needs no delimiter after it: "&NAMES" becomes the user's name and an
  // "S". A new token that begins with an existing name must therefore stand before it. Path tokens
  // match in any case, the others in capitals alone.
  const Token tokens[] = {
      {"&ZEPHYNPATH", true, c.programDirectory},
      {"&CONTROLPATH", true, dir(nav.controlDirectory, c.directories.control)},
      {"&MESSAGEPATH", true, dir(nav.messageDirectory, c.directories.message)},
      {"&DOWNLOADPATH", true, dir(nav.downloadDirectory, c.directories.download)},
      {"&SCRIPTPATH", true, dir(nav.scriptDirectory, c.directories.script)},
      {"&PASSWORD", false, forShow ? std::string(8, '*') : c.user.password},
      {"&USERID", false, c.user.userId},
      {"&NAME", false, c.user.name},
      {"&FORUM", false, nav.forum},
      {"&DATE", false, dateMMDDYYYY(now)},
      {"&TIME", false, timeHHMMSS(now)},
  };
  // One pass, so that a value that itself holds "&" (a password, say) is never replaced again.
  std::string out;
  for (size_t i = 0; i < operand.size();) {
    const Token* hit = nullptr;
    if (operand[i] == '&')
      for (const Token& t : tokens) {
        std::string_view name(t.name);
        std::string_view here = std::string_view(operand).substr(i, name.size());
        if (t.anyCase ? equalsNoCase(here, name) : here == name) {
          hit = &t;
          break;
        }
      }
    if (hit) {
      // Caret notation is the script's own: a value (a password, a path) keeps its "^" as it is.
      out += caretsFollow ? replaceAll(hit->value, "^", "^^") : hit->value;
      i += std::string_view(hit->name).size();
    } else {
      out += operand[i++];
    }
  }
  return out;
}

void ScriptInterpreter::problem(const std::string& text) {
  e_.writeLog(text);
  e_.showStatus(text);
  e_.delay(e_.config().timing.errorMessageDelayMs);
  e_.showStatus("");
}

// A complete name is resolved without asking; an empty one or a pattern goes to the user. An empty
// result means that no file was chosen.
std::string ScriptInterpreter::chooseIfNeeded(const std::string& name, const std::string& title,
                                              const std::string& label) {
  if (!hasWildcard(name) && !name.empty()) return path(name);
  auto chosen = e_.prompter().chooseFile(title, label, name);
  return chosen && !trim(*chosen).empty() ? path(trim(*chosen)) : std::string();
}

bool ScriptInterpreter::runScriptFile(const std::string& fileName) {
  std::string name = trim(fileName);
  // The outermost file sees depth_ at 0, so up to kMaxDepth + 1 files can be running inside one
  // another.
  if (depth_ > kMaxDepth || e_.files().freeEntries() == 0) {
    problem("ERROR: " + name + " Script File Nested Too Deeply. File Ignored!");
    return false;
  }
  std::string native = name;
  if (hasWildcard(name) || name.empty()) {
    native = chooseIfNeeded(name, "Script File?", "Script File&name");
    if (native.empty()) return false;
  } else {
    native = path(name);
  }
  std::vector<std::string> lines;
  if (!files::readLines(native, lines)) {
    problem("ERROR: " + name + " Script File Not Found, Ignored!");
    return false;
  }
  std::string label = "Script: " + baseName(native);
  e_.setScriptLabel(label);
  const bool outermost = depth_ == 0;
  // Only the outermost file clears the flags and owns the outcome list; a nested file must leave
  // the record of its caller's lines alone.
  if (outermost) {
    stop_ = return_ = false;
    outermost_.assign(lines.size(), LineOutcome::NotReached);
    outermostFile_ = native;
  }
  ++depth_;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Set again for each line, because a nested script leaves the label at "[None]" when it ends.
    e_.setScriptLabel(label);
    executeLine(lines[i]);
    bool ended = e_.errorReported() || e_.cancelled();
    // A line in whose course the session ended did not do its work, whatever it returned.
    if (outermost) outermost_[i] = ended && lastLine_ == LineOutcome::Succeeded ? LineOutcome::Failed : lastLine_;
    if (ended) break;
    // A return ends just this file, so it is cleared here and the caller goes on. stop_ stays set
    // and ends the enclosing files too.
    if (return_) {
      return_ = false;
      break;
    }
    if (stop_) break;
  }
  e_.setScriptLabel("Script: [None]");
  --depth_;
  // True says that the file was run, not that its lines succeeded.
  return true;
}

bool ScriptInterpreter::executeLine(const std::string& line) {
  if (menu.pause) {
    e_.showStatus("Script Paused!");
    while (menu.pause && !e_.cancelled()) e_.loop().pump.pump();
    e_.showStatus("Resuming Script!");
  }
  // A line refused by a stop keeps this value; blank lines, comments and lines held back by a
  // prefix end as Skipped.
  lastLine_ = LineOutcome::NotReached;
  if (menu.stop) {
    stop_ = true;
    e_.showStatus("Script Stopped!");
    return false;
  }
  lastLine_ = LineOutcome::Skipped;
  std::string rest;
  std::string word = firstWord(line, &rest);
  if (word.empty() || word[0] == ';') return true;
  // Prefix characters, each tested against the flag of its position; a word of prefixes alone takes the next word.
  size_t prefixes = word.find_first_not_of("@%?");
  // "@ SEND x" is handled like "@SEND x": the next word joins the prefixes and the operand starts
  // after it.
  if (prefixes == std::string::npos) {
    std::string more;
    std::string next = firstWord(rest, &more);
    word += next;
    rest = more;
    prefixes = word.find_first_not_of("@%?");
    if (prefixes == std::string::npos) return true;
  }
  for (size_t i = 0; i < prefixes; ++i) {
    // The first prefix tests flags[1], the second flags[2]; deeper ones share the last flag. "?"
    // tests nothing but still takes up a position.
    size_t position = i + 1 < flags.size() ? i + 1 : flags.size() - 1;
    char p = word[i];
    if (p == '@' && !flags[position]) {
      if (menu.debug)
        e_.showStatus("Error Level(" + std::to_string(position) + ") FALSE Ignoring " + e_.masked(line) + " Command!");
      return false;
    }
    if (p == '%' && flags[position]) {
      if (menu.debug)
        e_.showStatus("Error Level(" + std::to_string(position) + ") TRUE Ignoring " + e_.masked(line) + " Command!");
      return false;
    }
  }
  // The result goes one level below the prefixes: "SEND" sets flags[1], while "@SEND" tests
  // flags[1] and sets flags[2], so the flag that guarded it survives, except at the last level.
  size_t level = prefixes + 1 < flags.size() ? prefixes + 1 : flags.size() - 1;
  std::string command = upper(word.substr(prefixes));
  flags[level] = false;
  bool carets = takesCaretNotation(command);
  std::string operand = substitute(rest, false, carets);
  // The same operand with the password as eight asterisks, for status lines and messages.
  std::string shown = substitute(rest, true, carets);
  if (menu.debug) e_.showStatus(command + " " + shown);
  // Lets a false result from IF count as ConditionFalse instead of Failed.
  answeredNo_ = command == "IF";
  bool result = run(command, rest, operand, shown, carets);
  lastLine_ = result ? LineOutcome::Succeeded : answeredNo_ ? LineOutcome::ConditionFalse : LineOutcome::Failed;
  flags[level] = result;
  if (menu.animate) e_.delay(e_.config().timing.animateDelayMs);
  return result;
}

// Returns true although it reports an error, so a command that passes this value on counts as
// succeeded and sets its flag.
bool ScriptInterpreter::invalidOperand(const std::string& word, const std::string& shown) {
  problem("ERROR: Invalid Operand (" + shown + ") for " + word + " Script Command!");
  return true;
}

}  // namespace zephyn::online
