// script_interpreter.h: runs script files (".SCR") line by line against the engine: condition flags and
// prefixes, variables, caret notation, nesting, debug and animate modes.
#pragma once

#include "zephyn/online/session_engine.h"

#include <array>
#include <string>
#include <vector>

namespace zephyn::online {

// The eleven condition flags, shared by all nested files of a session.
using ScriptFlags = std::array<bool, 11>;

// The check marks of the terminal window's "S&cripts" menu, read before every line.
struct ScriptMenu {
  bool pause = false, stop = false, debug = false, animate = false, remainOnline = false;
};

// What became of a line of a script file.
enum class LineOutcome : char {
  NotReached,       // the file ended before it (a stop, an error, a cancel)
  Skipped,          // a comment, an empty line, or a line whose prefix flag said no
  Succeeded,
  Failed,
  ConditionFalse,   // a no that is an answer, not a failure: an IF whose condition does not hold, a
                    // KILLFILE of a file that is not there
};

class ScriptInterpreter {
 public:
  static constexpr int kMaxDepth = 5;

  explicit ScriptInterpreter(SessionEngine& engine) : e_(engine) {}

  bool runScriptFile(const std::string& fileName);
  bool executeLine(const std::string& line);

  ScriptFlags flags{};
  ScriptMenu menu;
  int depth() const { return depth_; }
  bool stopped() const { return stop_; }
  // Line by line, what became of the outermost script file last run (the automated script): which of its
  // steps were done. Lines of files it runs in turn (DO) count for the line that ran them.
  const std::vector<LineOutcome>& outermostLines() const { return outermost_; }
  const std::string& outermostFile() const { return outermostFile_; }   // its native path

  // The operand with its "&" variables replaced; `forShow` masks the password instead. With `caretsFollow`
  // (the text is read in caret notation next) each "^" of a value is doubled, so the value stays as it is.
  std::string substitute(const std::string& operand, bool forShow, bool caretsFollow = false) const;
  // A condition of IF or SET, as written: its variables are replaced here, word by word, so that a
  // FILEEXISTS name keeps its quoted blanks.
  bool condition(const std::string& operand) const;

 private:
  // Commands are dispatched through a table of command words (and aliases) to handlers.
  struct Command;
  struct Commands;
  friend struct Commands;
  bool run(const std::string& word, const std::string& written, const std::string& operand, const std::string& shown,
           bool carets);
  // One name word as written (quotes already taken off), with its variables replaced.
  std::string nameValue(const std::string& written) const { return substitute(written, false); }
  bool waitFor(const std::string& text, bool promptByPrompt);
  bool pauseFor(double seconds, const std::string& text);
  bool capture(const std::string& file, const std::string& rest);
  void problem(const std::string& text);   // logged, shown, a pause to read it, then cleared
  bool invalidOperand(const std::string& word, const std::string& shown);
  std::string path(const std::string& stored) const { return e_.nativePath(stored); }
  std::string chooseIfNeeded(const std::string& name, const std::string& title, const std::string& label);

  SessionEngine& e_;
  int depth_ = 0;
  bool stop_ = false, return_ = false;
  LineOutcome lastLine_ = LineOutcome::Skipped;   // what executeLine made of the line it ran last
  bool answeredNo_ = false;   // the command ran returned false as an answer (nothing failed)
  std::vector<LineOutcome> outermost_;
  std::string outermostFile_;
};

// Caret notation: "^A".."^Y" (either case) become codes 1 to 25, "^^" a single "^".
std::string convertCarets(const std::string& text);

}  // namespace zephyn::online
