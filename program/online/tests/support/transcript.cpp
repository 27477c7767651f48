// transcript.cpp: the scripted peer, the transcript reader and the engine harness.
#include "transcript.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace zephyn::online::testing {

// Plays a transcript against a real session engine in one process and reports what differed.
// loadTranscript() sorts the file into settings, copies, operations, peer steps and checks;
// EngineHarness builds the engine from them with a ScriptedPeer as its serial line, and play()
// runs the operations before it compares the results. The peer has no thread: its steps move on
// when the engine calls it, on the same simulated time. unescape() turns the transcript's notation
// into bytes for the peer's steps, the settings and the checks.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      if (n == 'r') out += '\r';
      else if (n == 'n') out += '\n';
      else if (n == 't') out += '\t';
      else if (n == 'x' && i + 2 < text.size()) {
        // Takes exactly two hex digits, so \x0D gives 13. With fewer than two characters left, the
        // branch is not taken and a plain 'x' comes out.
        out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 2;
      } else out += n;
    } else if (c == '^' && i + 1 < text.size() && text[i + 1] == '^') {
      out += '^';
      ++i;
    } else if (c == '^' && i + 1 < text.size() && text[i + 1] >= 'A' && text[i + 1] <= 'Z') {
      // ^M gives 'M' - 'A' + 1 = 13. A caret before anything but a capital or another caret stays
      // in the text.
      out += static_cast<char>(text[++i] - 'A' + 1);
    } else {
      out += c;
    }
  }
  return out;
}

// ---- the peer -------------------------------------------------------------------------------------------

int ScriptedPeer::open(const std::string&, const serial::LineSettings&) {
  open_ = true;
  // Lets a transcript that begins with '<' have its text waiting before the first read.
  advance();
  return 0;
}

int ScriptedPeer::close() {
  if (!open_) return -7;
  open_ = false;
  return 0;
}

serial::LineStatus ScriptedPeer::status() {
  // Moves the steps first, so a '!' whose turn has come already shows in this answer. After it the
  // line is still open, but without carrier and with the link lost.
  advance();
  serial::LineStatus s;
  s.open = open_;
  s.carrier = open_ && !dropped_;
  s.linkLost = open_ && dropped_;
  return s;
}

int ScriptedPeer::send(std::string_view bytes) {
  if (!open_) return -7;
  // Refused whole: nothing of an oversized piece is recorded or matched.
  if (bytes.size() > transmit_) return -8;
  // After a drop the bytes vanish, yet the call still succeeds. sent_ is used up as steps match
  // it, while sentAll_ keeps everything for the report.
  if (!dropped_) {
    sent_.append(bytes);
    sentAll_.append(bytes);
  }
  // Queues the reply to these bytes at once, so the engine's next read finds it.
  advance();
  return 0;
}

int ScriptedPeer::read(std::string& out, size_t maximum) {
  if (!open_) return -7;
  advance();
  size_t n = std::min(maximum, incoming_.size());
  // Appends to what the caller already has in out; anything beyond the maximum waits for the next
  // read.
  out.append(incoming_, 0, n);
  incoming_.erase(0, n);
  return 0;
}

int ScriptedPeer::bufferStatus(serial::BufferStatus& status) {
  if (!open_) return -7;
  // Does not move the steps, so it counts only text that earlier calls have queued.
  status.receive = incoming_.size();
  status.transmit = 0;
  return 0;
}

int ScriptedPeer::clearReceive() {
  if (!open_) return -7;
  // Text that is due by now is queued first and then thrown away with the rest.
  advance();
  incoming_.clear();
  return 0;
}

int ScriptedPeer::setBufferSizes(size_t r, size_t t) {
  if (r < 128 || t < 128) return -19;
  receive_ = r;
  transmit_ = t;
  return 0;
}

std::string ScriptedPeer::pendingStep() const {
  if (finished()) return "";
  const PeerStep& s = steps_[next_];
  // Indexed by the step's kind, so the order must match the enumerators of PeerStep.
  static const char* kinds[] = {">", "<", "~", "!"};
  return "line " + std::to_string(s.line) + ": " + kinds[s.kind] + " " + s.text;
}

void ScriptedPeer::advance() {
  // Takes as many steps as it can in one call and stops at an unfinished '>' or '~'. A failure is
  // final: once it is set, no later step is played.
  while (next_ < steps_.size() && failure_.empty()) {
    const PeerStep& s = steps_[next_];
    if (s.kind == PeerStep::Expect) {
      std::string want = unescape(s.text);
      // Compares only as much as both sides have, since the engine may send in pieces. For "ATZ",
      // a sent "AT" matches so far and waits for more, while "AH" fails at once.
      size_t common = std::min(want.size(), sent_.size());
      if (sent_.compare(0, common, want, 0, common) != 0) {
        failure_ = "line " + std::to_string(s.line) + ": expected the engine to send [" + s.text + "], it sent [" +
                   sent_ + "]";
        return;
      }
      if (sent_.size() < want.size()) return;
      // Removes just the matched bytes; what is left over is held against the next '>' step.
      sent_.erase(0, want.size());
    } else if (s.kind == PeerStep::Send) {
      if (!dropped_) incoming_ += unescape(s.text);
    } else if (s.kind == PeerStep::Wait) {
      long now = time_.elapsed().count();
      // A negative value means no wait is running. The time counts from when the step is reached:
      // 200 ms reached at 500 ends at 700. It is reset afterwards so that the next '~' starts its
      // own.
      if (waitUntil_ < 0) waitUntil_ = now + s.ms;
      if (now < waitUntil_) return;
      waitUntil_ = -1;
    } else {
      dropped_ = true;
      // Text the engine had not yet read is lost with the carrier.
      incoming_.clear();
    }
    ++next_;
  }
}

// ---- the transcript file -----------------------------------------------------------------------------

Transcript loadTranscript(const std::string& path) {
  Transcript t;
  t.name = fs::path(path).stem().string();
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and '#' lines are skipped, so reported numbers match the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    char tag = line[0];
    // The text starts at the third character, after the tag and one separator; further blanks
    // belong to the text.
    std::string rest = line.size() > 2 ? line.substr(2) : "";
    switch (tag) {
      case '@': {
        std::istringstream words(rest);
        std::string verb;
        words >> verb;
        std::string tail;
        std::getline(words, tail);
        // Reading the verb leaves the blank after it in the stream. Just that one is removed.
        if (!tail.empty() && tail[0] == ' ') tail.erase(0, 1);
        if (verb == "set") {
          t.settings.push_back(tail);
        } else if (verb == "copy") {
          size_t blank = tail.find(' ');
          // With a single name the copy keeps the name of its source.
          t.copies.emplace_back(tail.substr(0, blank), blank == std::string::npos ? tail : tail.substr(blank + 1));
        } else if (verb == "run") {
          Transcript::Run r;
          r.line = number;
          // Searches from the right, so the operation may itself contain " = ". "dial = 0" becomes
          // the operation "dial" with an expected result of 0.
          size_t eq = tail.rfind(" = ");
          if (eq != std::string::npos) {
            r.checkResult = true;
            r.result = std::strtol(tail.c_str() + eq + 3, nullptr, 10);
            tail = tail.substr(0, eq);
          }
          r.operation = tail;
          t.runs.push_back(r);
        }
        break;
      }
      case '>': t.steps.push_back({PeerStep::Expect, rest, 0, number}); break;
      case '<': t.steps.push_back({PeerStep::Send, rest, 0, number}); break;
      case '~': t.steps.push_back({PeerStep::Wait, rest, std::strtol(rest.c_str(), nullptr, 10), number}); break;
      case '!': t.steps.push_back({PeerStep::Drop, rest, 0, number}); break;
      case '=':
      case '-': {
        size_t blank = rest.find(' ');
        // The first word is the kind and the rest is the text looked for. '=' asks for it to be
        // there, '-' for it to be absent.
        t.checks.push_back({tag == '=', rest.substr(0, blank), blank == std::string::npos ? "" : rest.substr(blank + 1),
                            number});
        break;
      }
      default: break;
    }
  }
  return t;
}

// ---- the harness --------------------------------------------------------------------------------------

EngineHarness::EngineHarness(const Transcript& t, const std::string& data) : dataDirectory(data), t_(t) {
  directory = scratch.path();
  config.programDirectory = directory;
  config.comm.port = "/dev/null-peer";
  config.comm.baudRate = "2400";
  config.dialing = {"555-0100", 3, 1, 2, ""};
  config.modem = {{"ATDT", "", "ATH0", "", "AT&F E0", "ATZ", "+++", "OK", "CONNECT", "BUSY", "NO CARRIER"}, "TEST MODEM"};
  config.user = {"Pat Example", "71234,567", "demo-secret"};
  config.directories = {"&ZephynPath", "&ZephynPath", "&ZephynPath", "&ZephynPath"};
  config.options.logActivity = true;
  // Settings overwrite the defaults above and must be applied before the configuration is copied
  // into the engine's setup further down.
  for (const std::string& s : t.settings) {
    size_t blank = s.find(' ');
    applySetting(s.substr(0, blank), blank == std::string::npos ? "" : unescape(s.substr(blank + 1)));
  }
  // The files are in place before the engine is built. copy_file() throws if the source is missing
  // or the target exists, which ends the test early.
  for (const auto& [from, to] : t.copies) fs::copy_file(fs::path(data) / from, fs::path(directory) / to);
  // A copy, because {HOME} is replaced in the steps and the caller's transcript is const.
  std::vector<PeerStep> steps = t.steps;
  for (PeerStep& s : steps)
    for (size_t at; (at = s.text.find("{HOME}")) != std::string::npos;) s.text.replace(at, 6, directory);
  peer = std::make_unique<ScriptedPeer>(steps, time);
  EngineSetup setup;
  setup.config = config;
  setup.line = peer.get();
  // One simulated time is both clock and pump, and the peer reads it too, so the engine and the
  // '~' steps agree on how much time has passed.
  setup.clock = &time;
  setup.pump = &time;
  setup.view = &view;
  setup.prompter = &view;
  setup.automated = true;
  // "manual" has to be known before the engine is constructed, "debug" needs the interpreter that
  // exists only afterwards; hence two passes over the settings.
  for (const std::string& s : t.settings)
    if (s == "manual") setup.automated = false;
  engine = std::make_unique<SessionEngine>(std::move(setup));
  interpreter = std::make_unique<ScriptInterpreter>(*engine);
  for (const std::string& s : t.settings)
    if (s == "debug") interpreter->menu.debug = true;
}

// The engine was given plain pointers to the peer, the time and the view, so it goes first, while
// they still exist.
EngineHarness::~EngineHarness() { engine.reset(); }

void EngineHarness::applySetting(const std::string& key, const std::string& value) {
  // Worked out for every key but used only by the numeric ones; text that is not a number gives 0.
  long n = std::strtol(value.c_str(), nullptr, 10);
  // A key that matches nothing changes nothing, which is how "manual" and "debug" pass through
  // here.
  if (key == "modem.type") config.modem.typeOfModem = value;
  else if (key == "modem.init") config.modem.init = value;
  else if (key == "modem.escape") config.modem.escape = value;
  else if (key == "dialing.maxWait") config.dialing.maxWaitSeconds = static_cast<int>(n);
  else if (key == "dialing.redials") config.dialing.redials = static_cast<int>(n);
  else if (key == "dialing.redialWait") config.dialing.redialWaitSeconds = static_cast<int>(n);
  else if (key == "dialing.logonScript") config.dialing.logonScript = value;
  else if (key == "comm.carrier") config.comm.carrierDetect = value;
  else if (key == "comm.port") config.comm.port = value;
  else if (key == "comm.parity") config.comm.parity = value;
  else if (key == "user.password") config.user.password = value;
  else if (key == "timing.maxCisResponseMs") config.timing.maxCisResponseMs = n;
  else if (key == "timing.maxModemResponseMs") config.timing.maxModemResponseMs = n;
  else if (key == "logon.type") config.options.logonCisType = value;
  else if (key == "limits.forum") {
    // Three numbers separated by blanks, in the order of the fields read below.
    std::istringstream in(value);
    in >> config.options.forumLimits.maxLine >> config.options.forumLimits.splitAtLine >>
        config.options.forumLimits.splitAtChar;
  }
}

long EngineHarness::runOperation(const std::string& op) {
  std::string rest;
  size_t blank = op.find(' ');
  std::string verb = op.substr(0, blank);
  if (blank != std::string::npos) rest = op.substr(blank + 1);
  if (verb == "init") return engine->initialize();
  if (verb == "diskfull") {   // the engine's files take N more bytes, then every write fails with ENOSPC
    engine->files().failWritesAfter(static_cast<size_t>(std::strtoul(rest.c_str(), nullptr, 10)), ENOSPC);
    return 0;
  }
  if (verb == "dial") return engine->host().dial();
  if (verb == "logon") return engine->host().logon();
  // The comma discards what the call gives and reports 0, so the operation still has a result to
  // compare.
  if (verb == "hangup") return engine->host().hangUp(), 0;
  if (verb == "logoff") return engine->host().logoff(true), 0;
  if (verb == "close") return engine->closePort(false), 0;
  // A true result becomes 1 and a false one 0, which is what a transcript's " = " is compared
  // with.
  if (verb == "line") return interpreter->executeLine(rest);
  if (verb == "script") return interpreter->runScriptFile(rest);
  if (verb == "gettoken") {
    std::string text;
    return engine->driver().getToken(text);
  }
  if (verb == "cancel") return engine->requestCancel(), 0;
  // Marks an unknown verb; play() turns it into a problem of its own.
  return -999;
}

std::string EngineHarness::logText() const {
  std::string all;
  // Looks at the top level of the directory only, unlike capturedText(), which goes into folders.
  for (auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().extension() != ".LOG") continue;
    all += zephyn::testing::readText(entry.path().string());
  }
  return all;
}

std::string EngineHarness::capturedText() const {
  std::string all;
  for (auto& entry : fs::recursive_directory_iterator(directory)) {
    // Takes every regular file but the logs, including those the transcript copied in, so a
    // capture check can also match their text. The order of the files is not defined, so a check
    // should not span two of them.
    if (!entry.is_regular_file() || entry.path().extension() == ".LOG") continue;
    all += zephyn::testing::readText(entry.path().string());
  }
  return all;
}

std::string EngineHarness::play() {
  std::string problems;
  // Done before every transcript's operations, so they start with an initialized engine.
  engine->initialize();
  for (const auto& run : t_.runs) {
    std::string operation = run.operation;
    for (size_t at; (at = operation.find("{HOME}")) != std::string::npos;) operation.replace(at, 6, directory);
    long result = runOperation(operation);
    if (result == -999) problems += "line " + std::to_string(run.line) + ": unknown operation " + run.operation + "\n";
    if (run.checkResult && result != run.result)
      problems += "line " + std::to_string(run.line) + ": " + run.operation + " gave " + std::to_string(result) +
                  ", expected " + std::to_string(run.result) + "\n";
  }
  // Closes the engine's files before they are read back below, so that text still held in buffers
  // is on disk.
  engine->files().closeAll();
  if (!peer->failure().empty()) problems += peer->failure() + "\n";
  // A failed match also leaves steps over, so both messages can appear. Surplus bytes are reported
  // only when every step was played.
  if (!peer->finished()) problems += "the peer stopped at " + peer->pendingStep() + "\n";
  else if (!peer->unmatched().empty()) problems += "the engine also sent [" + peer->unmatched() + "]\n";
  std::string log = logText(), captured = capturedText(), screen = engine->screen().history();
  auto home = [&](std::string text) {
    for (size_t at; (at = text.find("{HOME}")) != std::string::npos;) text.replace(at, 6, directory);
    return text;
  };
  // Position after the last event that matched. Event checks must therefore follow the order of
  // events: if A came before B, asking for B and then A fails. Log, screen and capture checks do
  // not move it.
  size_t at = 0;
  for (const auto& c : t_.checks) {
    std::string want = home(unescape(c.text));
    // Absence is judged over all events, wherever the search stands, and a part of the text is
    // enough to count as seen.
    if (!c.present) {
      bool seen = false;
      if (c.kind == "log") seen = log.find(want) != std::string::npos;
      else if (c.kind == "screen") seen = screen.find(want) != std::string::npos;
      else if (c.kind == "capture") seen = captured.find(want) != std::string::npos;
      else
        for (auto& e : view.events) seen = seen || (e.kind == c.kind && e.text.find(want) != std::string::npos);
      if (seen) problems += "line " + std::to_string(c.line) + ": shown although it must not be: " + c.text + "\n";
      continue;
    }
    if (c.kind == "log" || c.kind == "screen" || c.kind == "capture") {
      const std::string& where = c.kind == "log" ? log : c.kind == "screen" ? screen : captured;
      if (where.find(want) == std::string::npos)
        problems += "line " + std::to_string(c.line) + ": " + c.kind + " lacks [" + c.text + "]\n";
      continue;
    }
    size_t found = at;
    // A required event must match in kind and in its whole text, not just a part.
    while (found < view.events.size() && !(view.events[found].kind == c.kind && view.events[found].text == want))
      ++found;
    if (found == view.events.size()) {
      // The position stays where it was, so one missing event does not make the later checks fail
      // too.
      problems += "line " + std::to_string(c.line) + ": no " + c.kind + " [" + c.text + "] after event " +
                  std::to_string(at) + "\n";
    } else {
      at = found + 1;
    }
  }
  // The full record is added only when something went wrong; an empty string means the transcript
  // was met.
  if (!problems.empty()) {
    problems += "-- events:\n";
    for (auto& e : view.events) problems += "   " + e.kind + ": " + e.text + "\n";
    problems += "-- sent: " + peer->sentAll() + "\n";
    problems += "-- log:\n" + log + "-- captures:\n" + captured + "\n";
  }
  return problems;
}

}  // namespace zephyn::online::testing
