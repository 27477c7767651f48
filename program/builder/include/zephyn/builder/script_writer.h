// script_writer.h: the automated script file, written line by line and put in place whole at the end.
#pragma once

#include "zephyn/builder/build_interfaces.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace zephyn::builder {

// Where the script's bytes go: a new file that replaces the old one only on commit.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  // Starts a fresh copy of the file (anything written before is dropped).
  virtual std::error_code start(const std::string& path) = 0;
  virtual std::error_code write(std::string_view bytes) = 0;
  virtual std::error_code commit() = 0;
  virtual void discard() = 0;
};

// A sink over the atomic rewrite of platform/files.
std::unique_ptr<ScriptSink> atomicFileSink();

// Writes trimmed, non-empty lines with CR LF ends and counts them. A failing write asks
// "FILE ERROR" with retry and cancel: retry writes again (the whole script so far, into a
// fresh copy), cancel stops every later write of this build so that it ends without a script.
class ScriptWriter {
 public:
  ScriptWriter(Prompter& prompter, std::unique_ptr<ScriptSink> sink = atomicFileSink());

  // false when the script file cannot be created.
  bool create(const std::string& path);
  void writeLine(std::string_view line);

  size_t linesWritten() const { return lines_; }
  bool cancelled() const { return cancelled_; }
  // Why the script could not be written ("Cannot write the automated script PATH: reason"), once
  // a failure was not retried; empty otherwise.
  const std::string& failure() const { return failure_; }

  // Ends the build: with lines written (and not cancelled) the script is put in place,
  // otherwise any script file of that name is deleted. false when no script was put in place
  // although lines had been written.
  bool finish();

  // Deletes the script file at path (a build that could not begin leaves no script).
  static void removeScript(const std::string& path);

 private:
  bool confirmRetry(const std::error_code& error);
  bool writeAll(std::string_view bytes);

  Prompter& prompter_;
  std::unique_ptr<ScriptSink> sink_;
  std::string path_;
  std::string content_;  // what the script holds so far, to start over after a failure
  size_t lines_ = 0;
  bool open_ = false;
  bool cancelled_ = false;
  std::string failure_;
};

}  // namespace zephyn::builder
