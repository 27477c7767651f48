// transcript.h: the transcript harness: a scripted peer on the line, a recording view, and the files
// that describe one behaviour of the engine (what it must send, what the peer answers, what it must show).
//
// A transcript file, one directive per line ("#" starts a comment):
//   @ set KEY VALUE          a setting of the engine (see applySetting)
//   @ run OPERATION [= N]    an engine operation, run in file order; "= N" checks its result
//                            (dial, logon, hangup, logoff, close, gettoken, cancel, line <script line>,
//                            script <stored path, relative to the program directory>, diskfull N: the
//                            engine's files take N more bytes, then every write fails with ENOSPC)
//   @ copy FILE [NAME]       copies data/FILE into the program directory (as NAME) before the run
//   > TEXT                   the engine must send TEXT next (bytes compared in order)
//   < TEXT                   the peer sends TEXT once everything before it has been matched
//   ~ MS                     the peer waits MS milliseconds of engine time before going on
//   ! drop                   the peer goes away (the link is lost)
//   = KIND TEXT              the engine must have shown this, in this order among the other "=" lines:
//                            status, state, log (a log line containing TEXT), error (the box title),
//                            message (the box text, "\n" for its line breaks), printer and capturelabel
//                            (those status labels), screen (text on the screen)
//   - KIND TEXT              the engine must never have shown this (status, log, screen, capture)
// TEXT takes escapes: \r \n \t \\ \xHH, ^A..^Z for control characters and ^^ for "^"; {HOME} is the program directory.
#pragma once

#include "zephyn/events/simulated_time.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/serial/serial_line.h"
#include "temp_dir.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zephyn::online::testing {

std::string unescape(const std::string& text);

struct PeerStep {
  enum Kind { Expect, Send, Wait, Drop } kind;
  std::string text;
  long ms = 0;
  int line = 0;
};

// The far end of the line, played from the transcript's steps.
class ScriptedPeer : public serial::SerialLine {
 public:
  ScriptedPeer(std::vector<PeerStep> steps, events::SimulatedTime& time) : steps_(std::move(steps)), time_(time) {}

  int open(const std::string&, const serial::LineSettings&) override;
  int change(const serial::LineSettings&) override { return open_ ? 0 : -7; }
  int close() override;
  serial::LineStatus status() override;
  int send(std::string_view bytes) override;
  int read(std::string& out, size_t maximum) override;
  int bufferStatus(serial::BufferStatus& status) override;
  int clearReceive() override;
  int clearTransmit() override { return open_ ? 0 : -7; }
  int setDtr(bool) override { return open_ ? 0 : -13; }
  int setBufferSizes(size_t r, size_t t) override;
  size_t receiveBufferSize() const override { return receive_; }
  size_t transmitBufferSize() const override { return transmit_; }
  int readableDescriptor() const override { return -1; }   // an in-process peer: polled

  void advance();   // plays the steps that can be played now
  bool finished() const { return next_ >= steps_.size(); }
  std::string failure() const { return failure_; }
  const std::string& sentAll() const { return sentAll_; }
  const std::string& unmatched() const { return sent_; }
  std::string pendingStep() const;

 private:
  std::vector<PeerStep> steps_;
  events::SimulatedTime& time_;
  size_t next_ = 0;
  std::string sent_;      // sent and not yet matched
  std::string sentAll_;
  std::string incoming_;
  bool open_ = false, dropped_ = false;
  long waitUntil_ = -1;
  std::string failure_;
  size_t receive_ = 4096, transmit_ = 4096;
};

// A view and prompter that record everything the engine shows.
class RecordingView : public EngineView, public prompt::Prompter {
 public:
  struct Event {
    std::string kind, text;
  };
  std::vector<Event> events;
  std::vector<std::string> answers;   // file choices to give, in order

  void stateWord(const std::string& w) override { events.push_back({"state", w}); }
  void status(const std::string& t) override { events.push_back({"status", t}); }
  void labels(const StatusLabels& l) override {
    events.push_back({"printer", l.printer});
    events.push_back({"capturelabel", l.capture});
  }
  void errorBox(const std::string& title, const std::string& message) override {
    events.push_back({"error", title});
    events.push_back({"message", message});
  }
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest&) override {
    if (answers.empty()) return std::nullopt;
    std::string a = answers.front();
    answers.erase(answers.begin());
    return prompt::FileAnswer{a, false};
  }
  // A question is kept among the events (kind "question", its title) and answered with the first button.
  int ask(std::string_view title, std::string_view, std::string_view, prompt::PromptIcon) override {
    events.push_back({"question", std::string(title)});
    return 1;
  }
};

struct Transcript {
  std::string name;
  std::vector<std::string> settings;   // "KEY VALUE"
  std::vector<std::pair<std::string, std::string>> copies;   // data file, name in the program directory
  struct Run {
    std::string operation;
    bool checkResult = false;
    long result = 0;
    int line = 0;
  };
  std::vector<Run> runs;
  std::vector<PeerStep> steps;
  struct Check {
    bool present;
    std::string kind, text;
    int line;
  };
  std::vector<Check> checks;
};

Transcript loadTranscript(const std::string& path);

// A whole engine around a scripted peer, on simulated time, with a program directory of its own.
class EngineHarness {
 public:
  explicit EngineHarness(const Transcript& t, const std::string& dataDirectory);
  ~EngineHarness();

  // Runs every operation; returns "" when all went as the transcript says, else what differed.
  std::string play();

  EngineConfig config;
  events::SimulatedTime time;
  RecordingView view;
  std::unique_ptr<ScriptedPeer> peer;
  std::unique_ptr<SessionEngine> engine;
  std::unique_ptr<ScriptInterpreter> interpreter;
  zephyn::testing::TempDir scratch{"zephyn-transcript"};
  std::string directory;       // the program directory (the fresh scratch folder)
  std::string dataDirectory;

 private:
  void applySetting(const std::string& key, const std::string& value);
  long runOperation(const std::string& operation);
  std::string logText() const;
  std::string capturedText() const;

  const Transcript& t_;
};

}  // namespace zephyn::online::testing
