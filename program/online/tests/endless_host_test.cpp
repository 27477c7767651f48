// endless_host_test.cpp: hosts that talk a lot: one that never comes to a prompt does not hold the session
// forever (the waits for a prompt and the drain give up); a long answer on a fast line loses no line.
#include "zephyn/events/simulated_time.h"
#include "zephyn/online/session_engine.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace zephyn;
using namespace zephyn::online;

namespace {

// What every host line of these tests does alike: it opens, stays up, and has nothing to clear.
class HostLine : public serial::SerialLine {
 public:
  int open(const std::string&, const serial::LineSettings&) override { return open_ = true, 0; }
  int change(const serial::LineSettings&) override { return 0; }
  int close() override { return open_ = false, 0; }
  serial::LineStatus status() override { return {open_, open_, false}; }
  int bufferStatus(serial::BufferStatus& s) override { return s = {}, 0; }
  int clearReceive() override { return 0; }
  int clearTransmit() override { return 0; }
  int setDtr(bool) override { return 0; }
  int setBufferSizes(size_t, size_t) override { return 0; }
  size_t receiveBufferSize() const override { return 4096; }
  size_t transmitBufferSize() const override { return 4096; }
  int readableDescriptor() const override { return -1; }   // an in-process peer: polled

 private:
  bool open_ = false;
};

// An engine on `line` with no modem, its port open and "connected".
std::unique_ptr<SessionEngine> connectedEngine(serial::SerialLine& line, events::SimulatedTime& time,
                                               long maxCisResponseMs = 30000) {
  EngineSetup setup;
  setup.config.comm.port = "/dev/null-peer";
  setup.config.modem.typeOfModem = ">NONE<";
  setup.config.timing.maxCisResponseMs = maxCisResponseMs;
  setup.line = &line;
  setup.clock = &time;
  setup.pump = &time;
  auto engine = std::make_unique<SessionEngine>(std::move(setup));
  EXPECT_TRUE(engine->initialize());
  EXPECT_EQ(engine->host().dial(), 1);
  return engine;
}

// A line on which the host sends one line of text every `everyMs` of engine time, for `lines` lines
// (many more than any wait should pass over), then `closing` (a prompt, or nothing). It echoes what it
// is sent; with `opening` it first shows that prompt and talks only once it has been sent a command.
class TalkingHost : public HostLine {
 public:
  TalkingHost(events::SimulatedTime& time, long everyMs, int lines, std::string opening = "", std::string closing = "")
      : time_(time), everyMs_(everyMs), left_(lines), pending_(std::move(opening)), closing_(std::move(closing)),
        talking_(pending_.empty()) {}
  int send(std::string_view bytes) override {
    pending_.append(bytes);
    talking_ = true;
    return 0;
  }
  int read(std::string& out, size_t) override {
    out += pending_;
    pending_.clear();
    long now = time_.elapsed().count();
    if (talking_ && left_ > 0 && now >= next_) {
      out += "Please wait...\r\n";
      if (--left_ == 0) out += closing_;
      ++sent;
      next_ = now + everyMs_;
    }
    return 0;
  }
  int sent = 0;

 private:
  events::SimulatedTime& time_;
  long everyMs_, next_ = 0;
  int left_;
  std::string pending_, closing_;
  bool talking_;
};

struct EndlessHost : ::testing::Test {
  events::SimulatedTime time;
  std::unique_ptr<TalkingHost> host;
  std::unique_ptr<SessionEngine> engine;

  void start(long everyMs, int lines, std::string opening = "", std::string closing = "") {
    host = std::make_unique<TalkingHost>(time, everyMs, lines, std::move(opening), std::move(closing));
    engine = connectedEngine(*host, time, 2000);
  }
};

}  // namespace

TEST_F(EndlessHost, AWaitForAPromptGivesUpWhenOnlyLinesKeepComing) {
  start(500, 20000);
  std::string text;
  EXPECT_EQ(engine->driver().getPrompt(text), 0);
  EXPECT_EQ(engine->returnCode(), 4) << "CompuServe Host NOT RESPONDING CORRECTLY";
  EXPECT_EQ(engine->lastErrorTitle(), "CisGetToken COMMUNICATIONS ERRORS");
  EXPECT_FALSE(engine->portOpen());
  EXPECT_LT(host->sent, 1000);
}

TEST_F(EndlessHost, TheDrainAfterTheLogonEnds) {
  start(100, 20000);
  engine->host().drainInput();
  EXPECT_LT(host->sent, 1000);
  EXPECT_TRUE(engine->portOpen()) << "the drain itself reports nothing";
}

TEST_F(EndlessHost, AReadIntoACaptureTakesAsLongAsTheHostTalks) {
  start(500, 200, "Forum !", "Forum !");
  zephyn::testing::TempDir scratch("zephyn-endless");
  std::string capture = scratch.file("CAPTURE.MSG");
  EXPECT_TRUE(engine->host().readMessages("REA NEW", capture, "READ"));
  EXPECT_EQ(engine->returnCode(), 0);
  EXPECT_EQ(host->sent, 200);
  std::string text = zephyn::testing::readText(capture);
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("Please wait...", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 200u);
}

namespace {

// A fast line (a pseudo-terminal, a socket): whatever the host has written is there in full at every read.
class FastHost : public HostLine {
 public:
  explicit FastHost(std::string afterCommand) : afterCommand_(std::move(afterCommand)) {}
  void say(const std::string& text) { pending_ += text; }
  int send(std::string_view bytes) override {
    pending_.append(bytes);
    pending_ += afterCommand_;
    afterCommand_.clear();
    return 0;
  }
  int read(std::string& out, size_t maximum) override {
    size_t n = std::min(maximum, pending_.size());
    out.append(pending_, 0, n);
    pending_.erase(0, n);
    return 0;
  }
  int clearReceive() override { return pending_.clear(), 0; }

 private:
  std::string afterCommand_, pending_;
};

}  // namespace

namespace {

struct FastSession {
  FastHost host;
  events::SimulatedTime time;
  std::unique_ptr<SessionEngine> engine;

  explicit FastSession(const std::string& answer) : host(answer + "Forum !"), engine(connectedEngine(host, time)) {
    host.say("Forum !");
  }
};

std::string numberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + " of a long message text\r\n";
  return text;
}

}  // namespace

TEST(FastHost, AReadIntoACaptureLosesNoLineOfALongAnswer) {
  const int kLines = 5000;   // about 300 KB, far more than the look-back text keeps
  FastSession s(numberedLines(kLines));
  zephyn::testing::TempDir scratch("zephyn-fast");
  std::string capture = scratch.file("CAPTURE.MSG");
  EXPECT_TRUE(s.engine->host().readMessages("REA NEW", capture, "READ")) << s.engine->lastErrorTitle();
  std::string text = zephyn::testing::readText(capture);
  EXPECT_NE(text.find("line 1 of a long"), std::string::npos);
  EXPECT_NE(text.find("line 2500 of a long"), std::string::npos);
  EXPECT_NE(text.find("line 5000 of a long"), std::string::npos);
  size_t lines = 0;
  for (size_t at = 0; (at = text.find(" of a long message text\r\n", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(kLines));
}

// What cannot be stored must not be read on as if it were: the session stops at once (no later command
// may delete or mark read on the host what is lost), once, naming the file and the reason.
TEST(FastHost, ACaptureThatCannotBeWrittenEndsTheSessionReportedOnce) {
  FastSession s(numberedLines(2000));
  EXPECT_FALSE(s.engine->host().readMessages("REA NEW", "/dev/full", "READ"));
  const auto& errors = s.engine->record().errors;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Capture: The capture file /dev/full could not be written: No space left on device", 0), 0u)
      << errors[0];
  EXPECT_FALSE(s.engine->portOpen()) << "the line is closed before anything more is asked of the host";
  EXPECT_EQ(s.engine->record().notStored, std::vector<std::string>{"/dev/full"});
}

namespace {

// A host that floods the line: every read brings 512 bytes of lines, until `limitBytes` (far past any drain).
class FloodingHost : public HostLine {
 public:
  explicit FloodingHost(size_t limitBytes) : left_(limitBytes) {}
  int send(std::string_view) override { return 0; }
  int read(std::string& out, size_t maximum) override {
    for (size_t room = std::min<size_t>(maximum, 512); left_ > 0 && room >= 16; room -= 16) {
      out += "noise noise ..\r\n";
      left_ -= std::min<size_t>(left_, 16);
      delivered += 16;
    }
    return 0;
  }
  size_t delivered = 0;

 private:
  size_t left_;
};

}  // namespace

TEST(FloodingHost, ACommandIsStillSentAndItsMissingEchoReported) {
  const size_t kFlood = size_t(16) << 20;
  FloodingHost host(kFlood);
  events::SimulatedTime time;
  auto engine = connectedEngine(host, time);
  engine->commReadPort();
  EXPECT_FALSE(engine->driver().sendCommand("GO WRITERS"));
  EXPECT_EQ(engine->lastErrorTitle(), "CisSendCommand COMMUNICATIONS ERRORS");
  EXPECT_LT(host.delivered, kFlood) << "the engine went on before the flood ended";
}
