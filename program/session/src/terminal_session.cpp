// terminal_session.cpp: the manual session of the terminal window over the engine.
#include "zephyn/session/terminal_session.h"

#include "engine_parts.h"
#include "zephyn/builder/automated_script.h"

#include <stdexcept>

namespace zephyn::session {

// Runs the terminal window's manual session over one engine that lives as long as the
// TerminalSession. Parts owns the engine pieces; engine_ and interpreter_ are plain pointers into
// it. dial, dialAndLogon and runScript open the port when needed and hold a BusyScope while they
// work, and during that time typing, polling and further such calls are turned away. hangUp and
// close do not ask whether the engine is busy.
struct TerminalSession::Parts {
  std::unique_ptr<EngineParts> engine;
};

TerminalSession::TerminalSession(std::string programDirectory, TerminalSetup setup)
    : programDirectory_(std::move(programDirectory)), setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  if (!setup_.view || !setup_.enginePrompter)
    throw std::invalid_argument("TerminalSession needs a view and an engine prompter");
  const std::string configFile = builder::configurationFilePath(programDirectory_, builder::SessionRequest{});
  parts_->engine = makeEngineParts(programDirectory_, wiringFrom(setup_, configFile, false));
  engine_ = parts_->engine->engine.get();
  interpreter_ = parts_->engine->interpreter.get();
}

TerminalSession::~TerminalSession() {
  if (engine_ && engine_->portOpen()) engine_->closePort(false);
}

bool TerminalSession::isOpen() const { return engine_->portOpen(); }

bool TerminalSession::open() {
  if (engine_->portOpen()) return true;
  online::SessionEngine::BusyScope busy(*engine_);
  return engine_->initialize();
}

bool TerminalSession::dial() {
  // Busy is tested before open, so a running step does not have the port initialized beneath it.
  // open releases its own scope on return, and the next line takes a new one.
  if (engine_->busy() || !open()) return false;
  online::SessionEngine::BusyScope busy(*engine_);
  engine_->host().dial();
  // Success is read from the engine's state: there must be a connection and the port must still be
  // open.
  return engine_->connected() && engine_->portOpen();
}

bool TerminalSession::dialAndLogon() {
  if (engine_->busy() || !open()) return false;
  online::SessionEngine::BusyScope busy(*engine_);
  engine_->host().dial();
  if (!engine_->connected() || !engine_->portOpen()) return false;
  return engine_->host().logon();
}

void TerminalSession::hangUp() {
  if (!engine_->portOpen()) return;
  online::SessionEngine::BusyScope busy(*engine_);
  engine_->host().hangUp();
}

void TerminalSession::typed(std::string_view bytes) {
  // Bytes typed while a step runs are dropped, not queued, so they cannot mix with what that step
  // sends.
  if (bytes.empty() || !engine_->portOpen() || engine_->busy()) return;
  engine_->commPutString(std::string(bytes));
}

void TerminalSession::poll() {
  if (!engine_->portOpen() || engine_->busy()) return;
  engine_->commReadPort();
}

bool TerminalSession::runScript(const std::string& path) {
  if (engine_->busy() || !open()) return false;
  online::SessionEngine::BusyScope busy(*engine_);
  bool ran = interpreter_->runScriptFile(path);
  // The label is reset whether or not the script ran.
  engine_->setScriptLabel("Script: [None]");
  return ran;
}

bool TerminalSession::executeLine(const std::string& line) {
  // Printer echo and capture lines touch no line: they may run while a step of the engine waits.
  return interpreter_->executeLine(line);
}

void TerminalSession::logoffAndClose() {
  if (!engine_->portOpen() || engine_->busy()) return;
  online::SessionEngine::BusyScope busy(*engine_);
  // Logging off needs the open port, so closing comes second.
  engine_->host().logoff(true);
  engine_->closePort(false);
}

void TerminalSession::close() {
  if (engine_->portOpen()) engine_->closePort(false);
}

}  // namespace zephyn::session
