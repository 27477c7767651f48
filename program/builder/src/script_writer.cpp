// script_writer.cpp: writing the automated script with retry or cancel on failure, atomically put in place.
#include "zephyn/builder/script_writer.h"

#include "zephyn/text/ascii.h"
#include "zephyn/files/atomic_write.h"

#include <cstdio>
#include <optional>

namespace zephyn::builder {

namespace {

// Writes the script line by line through a sink and keeps every accepted line in memory. When the
// sink reports an error while writing or committing, the user chooses: a retry starts the sink
// over and writes the kept text again, a cancel discards it and closes the writer. The file sink
// holds an atomic file writer from start until commit or discard, and finish commits only a script
// that has lines.
class AtomicFileSink final : public ScriptSink {
 public:
  std::error_code start(const std::string& path) override {
    writer_.emplace(path);
    return writer_->error();
  }
  std::error_code write(std::string_view bytes) override {
    if (!writer_) return std::make_error_code(std::errc::bad_file_descriptor);
    writer_->write(bytes);
    return writer_->error();
  }
  std::error_code commit() override {
    if (!writer_) return std::make_error_code(std::errc::bad_file_descriptor);
    std::error_code error = writer_->commit();
    // Dropped even if the commit failed, so another try has to begin with start.
    writer_.reset();
    return error;
  }
  void discard() override { writer_.reset(); }

 private:
  std::optional<files::AtomicFileWriter> writer_;
};

}  // namespace

std::unique_ptr<ScriptSink> atomicFileSink() { return std::make_unique<AtomicFileSink>(); }

ScriptWriter::ScriptWriter(Prompter& prompter, std::unique_ptr<ScriptSink> sink)
    : prompter_(prompter), sink_(std::move(sink)) {}

bool ScriptWriter::create(const std::string& path) {
  path_ = path;
  content_.clear();
  lines_ = 0;
  cancelled_ = false;
  failure_.clear();
  // An empty error code means success. A failure here asks no question; the caller gets false and
  // reports it.
  open_ = !sink_->start(path);
  if (!open_) sink_->discard();
  return open_;
}

bool ScriptWriter::confirmRetry(const std::error_code& error) {
  std::string title = "FILE ERROR " + std::to_string(error.value()) + "!";
  std::string message = error.message() + "\nCannot build the automated script";
  // Answer 1 stands for the first button, Retry; any other answer cancels the script.
  if (prompter_.ask(title, message, "&Retry;&Cancel", shell::PromptIcon::Exclamation) == 1) return true;
  sink_->discard();
  open_ = false;
  cancelled_ = true;
  failure_ = "Cannot write the automated script " + path_ + ": " + error.message();
  return false;
}

// After a failure the sink starts over, so a retry writes everything kept so far again.
bool ScriptWriter::writeAll(std::string_view bytes) {
  std::error_code error = sink_->write(bytes);
  while (error) {
    if (!confirmRetry(error)) return false;
    error = sink_->start(path_);
    // The kept text does not hold the new bytes yet, so they are written separately after it.
    if (!error) error = sink_->write(content_);
    if (!error) error = sink_->write(bytes);
  }
  return true;
}

void ScriptWriter::writeLine(std::string_view line) {
  if (!open_) return;
  std::string_view trimmed = text::trimView(line);
  // Blank lines are neither written nor counted, so a section of blank lines leaves the line count
  // unchanged.
  if (trimmed.empty()) return;
  std::string bytes(trimmed);
  bytes += "\r\n";
  if (!writeAll(bytes)) return;
  // Added only after the write succeeded; added earlier, a retry would write the line twice.
  content_ += bytes;
  ++lines_;
}

bool ScriptWriter::finish() {
  bool wanted = open_ && lines_ > 0;
  bool placed = false;
  if (wanted) {
    std::error_code error = sink_->commit();
    // A cancel leaves the error set, so the script counts as not placed.
    while (error && confirmRetry(error)) {
      error = sink_->start(path_);
      if (!error) error = sink_->write(content_);
      if (!error) error = sink_->commit();
    }
    placed = !error;
  } else {
    sink_->discard();
  }
  open_ = false;
  if (!placed) removeScript(path_);
  // An empty script that nobody cancelled also returns true, so callers have to check the line
  // count themselves.
  return placed || (!wanted && !cancelled_);
}

void ScriptWriter::removeScript(const std::string& path) {
  if (!path.empty()) std::remove(path.c_str());
}

}  // namespace zephyn::builder
