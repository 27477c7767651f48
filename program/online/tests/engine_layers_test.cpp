// engine_layers_test.cpp: the line layer and the prompt driver on their own, on simulated time.
// The line is an in-process one that hands out queued reads.
#include "support/queued_line.h"
#include "zephyn/events/simulated_time.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/engine_line.h"
#include "zephyn/online/prompt_driver.h"
#include "zephyn/online/prompt_kinds.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace zephyn::online {
namespace {

TEST(EngineLineReceive, AnEnqAtALineStartWhileConnectedEndsTheTranslationThere) {
  LineFixture f;
  f.line.setConnected(true);
  f.device.reads = {std::string("Sending...\r\n\x05" "B\x10\x01", 16)};
  std::string fromEnq = f.readOnce();
  EXPECT_EQ(fromEnq, std::string("\x05" "B\x10\x01", 4));
  EXPECT_EQ(f.line.received(), "Sending...\r\n");
  EXPECT_EQ(f.heard.shownText, "Sending...\r\n");

  // Not connected, or inside a line, an ENQ is only text: nothing is handed on.
  LineFixture notConnected;
  notConnected.device.reads = {"\x05OK\r\n"};
  EXPECT_EQ(notConnected.readOnce(), "");
  LineFixture midLine;
  midLine.line.setConnected(true);
  midLine.device.reads = {"ab\x05" "cd\r\n"};
  EXPECT_EQ(midLine.readOnce(), "");
  EXPECT_NE(midLine.line.received().find("cd"), std::string::npos);
}

TEST(EngineLineReceive, AnEchoOfThePasswordSplitOverReadsIsNeverShownInClear) {
  LineFixture f("SECRET99");
  f.device.reads = {"Password: SEC", "RET99\r\nOK\r\n"};
  f.readOnce();
  EXPECT_EQ(f.heard.shownText, "Password: ");   // "SEC" is held: it may begin the password
  f.readOnce();
  EXPECT_EQ(f.heard.shownText, "Password: ********\r\nOK\r\n");
  EXPECT_EQ(f.line.screen().history().find("SECRET99"), std::string::npos);

  // A held tail that turns out to be something else is shown at the next text or at a flush.
  LineFixture g("SECRET99");
  g.device.reads = {"Name: SE"};
  g.readOnce();
  EXPECT_EQ(g.heard.shownText, "Name: ");
  g.line.flushHeld();
  EXPECT_EQ(g.heard.shownText, "Name: SE");
}

TEST(EngineLineReceive, NoCarrierIsHeardOnceOnALineOfItsOwnWhileConnected) {
  struct Case {
    std::deque<std::string> reads;
    bool connected;
    bool heard;
  };
  const Case cases[] = {
      {{"\r\nNO CARRIER\r\n", "\r\nNO CARRIER\r\n"}, true, true},   // twice: heard once
      {{"\r\nno carrier\r\n"}, true, true},
      {{"\r\nNO CAR", "RIER\r\n"}, true, true},                       // over two reads
      {{"\r\nNO CARRIER\r\n"}, false, false},
      {{"The NO CARRIER light\r\n"}, true, false},
      {{"\r\nNO CARRIERS\r\n"}, true, false},
      {{"\r\nNO CARRIER"}, true, false},   // not yet a whole line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reads.front());
    LineFixture f;
    f.line.setConnected(c.connected);
    f.device.reads = c.reads;
    while (!f.device.reads.empty()) f.readOnce();
    EXPECT_EQ(f.heard.noCarriers.size(), c.heard ? 1u : 0u);
    EXPECT_EQ(f.line.lost(), c.heard);
    if (c.heard) {
      f.line.setConnected(true);   // a new call forgets it
      EXPECT_FALSE(f.line.lost());
    }
  }
}

TEST(EngineLineLookBack, LinesAreTakenWholeOrInPiecesOfTheLimit) {
  LineFixture f;
  f.line.setFilter(false);   // the line ends as they come
  f.device.reads = {"one\r\ntwo\rthree\n" + std::string(1500, 'x') + "\r\nPrompt!"};
  f.readOnce();
  std::vector<std::string> taken;
  while (f.line.hasCompleteLine()) taken.push_back(f.line.takeLine());
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(taken[0], "one");
  EXPECT_EQ(taken[1], "two");
  EXPECT_EQ(taken[2], "three");
  EXPECT_EQ(taken[3], std::string(1024, 'x'));
  EXPECT_EQ(taken[4], std::string(476, 'x'));
  EXPECT_EQ(f.line.received(), "Prompt!");   // the prompt stays
  f.line.forget(3);
  EXPECT_EQ(f.line.received(), "mpt!");
  f.line.forget(100);
  EXPECT_EQ(f.line.received(), "");
}

TEST(EngineLineLookBack, AHostThatTalksWithoutBeingReadCannotFillMemory) {
  LineFixture f;
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + " of a host that does not stop\r\n";
  f.device.reads = {lines, lines};
  f.readOnce();
  f.readOnce();
  EXPECT_LE(f.line.received().size(), 65536u);
  EXPECT_GE(f.line.received().size(), 16384u);
  // Cut at a line start: the oldest whole lines went, the newest is there.
  EXPECT_EQ(f.line.received().compare(0, 5, "line "), 0);
  EXPECT_NE(f.line.received().find("line 1999 of a host that does not stop\r\n"), std::string::npos);
}

TEST(EngineLineSend, LongTextGoesInTransmitBufferPiecesAndNothingWhileClosed) {
  LineFixture f;
  f.device.transmit = 10;
  EXPECT_EQ(f.line.putString(std::string(25, 'a')), 0);
  ASSERT_EQ(f.device.sends.size(), 3u);
  EXPECT_EQ(f.device.sends[2], std::string(5, 'a'));
  f.line.close();
  EXPECT_FALSE(f.line.isOpen());
  EXPECT_EQ(f.line.putString("more"), 0);
  EXPECT_EQ(f.device.sends.size(), 3u);
  f.line.echo("local");
  EXPECT_EQ(f.heard.shownText, "");
}

// ---- the prompt driver ---------------------------------------------------------------------------------

struct Failure {
  std::string operation;
  int code;
};

struct DriverFixture : PromptDriver::Engine {
  explicit DriverFixture(const std::string& password = "") : lf(password) {
    // The device answers as time goes on: a queued piece is handed out once its time has come.
    lf.time.onPump([this] {
      while (!timed.empty() && lf.time.elapsed().count() >= timed.front().first) {
        lf.device.reads.push_back(timed.front().second);
        timed.pop_front();
      }
    });
    driver.restartAnswerTime();
  }
  void readPort() override {
    std::string fromEnq;
    lf.line.read(fromEnq);
  }
  int sendText(const std::string& text) override { return lf.line.putString(text); }
  void failed(const std::string& operation, int code) override { failures.push_back({operation, code}); }
  bool hasFailed() const override { return !failures.empty(); }
  void logLine(const std::string& text) override { log.push_back(text); }
  bool takeTransferEnded() override { return false; }

  LineFixture lf;
  std::deque<std::pair<long, std::string>> timed;   // (engine milliseconds, text)
  std::vector<Failure> failures;
  std::vector<std::string> log;
  PromptDriver driver{lf.line, lf.config, lf.loop, *this};
};

TEST(PromptDriver, LinesComeFirstThenThePromptOnceItStaysUnchanged) {
  DriverFixture d;
  d.lf.device.reads = {"Welcome\r\nNews\r\nForum !"};
  std::string text;
  EXPECT_EQ(d.driver.getToken(text), kNoPrompt);
  EXPECT_EQ(text, "Welcome");
  EXPECT_EQ(d.driver.getPrompt(text), kForumPrompt);   // "News" passed over
  EXPECT_EQ(text, "Forum !");
  EXPECT_TRUE(d.failures.empty());
  // The prompt stays in the look-back text for the echo check.
  EXPECT_EQ(d.lf.line.received(), "Forum !");
}

TEST(PromptDriver, AQuietHostIsAnErrorUnlessTheCallerTakesIt) {
  DriverFixture d;
  std::string text;
  EXPECT_EQ(d.driver.getToken(text), kNoPrompt);
  ASSERT_EQ(d.failures.size(), 1u);
  EXPECT_EQ(d.failures[0].operation, "CisGetToken");
  EXPECT_EQ(d.failures[0].code, kHostNotResponding);

  DriverFixture q;
  bool quiet = false;
  EXPECT_EQ(q.driver.getToken(text, &quiet), kNoPrompt);
  EXPECT_TRUE(quiet);
  EXPECT_TRUE(q.failures.empty());
}

TEST(PromptDriver, AHostThatTalksOnWithoutAPromptIsReportedUnlessLongOutputIsAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    DriverFixture d;
    d.driver.allowLongOutput(allowed);
    for (long at = 0; at <= 25000; at += 500) d.timed.push_back({at, "more text\r\n"});
    std::string text;
    int lines = 0;
    while (d.failures.empty() && lines < 100 && d.driver.getToken(text) == kNoPrompt && !text.empty()) ++lines;
    ASSERT_EQ(d.failures.size(), 1u);
    if (allowed) {
      EXPECT_EQ(lines, 51);   // every line was taken; then the host went quiet
      EXPECT_EQ(d.failures[0].code, kHostNotResponding);
    } else {
      EXPECT_LT(lines, 51);
      EXPECT_GE(lines, 39);   // the lines of ten times the response time
      EXPECT_EQ(d.failures[0].code, kHostNotCorrect);
    }
  }
}

TEST(PromptDriver, ACommandIsSentAndItsEchoChecked) {
  DriverFixture d;
  d.lf.device.reads = {"Forum !"};
  std::string text;
  ASSERT_EQ(d.driver.getPrompt(text), kForumPrompt);
  d.timed.push_back({d.lf.time.elapsed().count() + 50, "GO WRITERS\r\n"});
  EXPECT_TRUE(d.driver.sendCommand("GO WRITERS"));
  ASSERT_FALSE(d.lf.device.sends.empty());
  EXPECT_EQ(d.lf.device.sends.back(), "GO WRITERS\r");
  EXPECT_TRUE(d.failures.empty());
  EXPECT_EQ(d.lf.line.received(), "");   // the prompt and its echo were taken
}

TEST(PromptDriver, AWrongEchoIsLoggedWithoutThePassword) {
  DriverFixture d("SECRET99");
  d.lf.device.reads = {"Password:"};
  std::string text;
  ASSERT_EQ(d.driver.getPrompt(text), kColonPrompt);
  d.timed.push_back({d.lf.time.elapsed().count() + 50, "Something else\r\n"});
  EXPECT_FALSE(d.driver.sendCommand("SECRET99"));
  ASSERT_EQ(d.failures.size(), 1u);
  EXPECT_EQ(d.failures[0].operation, "CisSendCommand");
  ASSERT_EQ(d.log.size(), 1u);
  EXPECT_EQ(d.log[0].find("SECRET99"), std::string::npos);
  EXPECT_EQ(d.log[0].find("SE"), std::string::npos) << d.log[0];
}

TEST(PromptDriver, APromptAnsweredWithoutAnyEchoDoesNotPassForTheNextOne) {
  DriverFixture d;
  d.lf.device.reads = {"Forum !"};
  std::string text;
  ASSERT_EQ(d.driver.getPrompt(text), kForumPrompt);
  EXPECT_TRUE(d.driver.sendCommand("GO WRITERS"));   // no answer at all: taken as answered
  EXPECT_EQ(d.lf.line.received(), "");
}

// The next item's command goes out on the heels of the "Posted" line, before the level's prompt has come
// in; the host then falls silent. The prompt that arrives during the wait for the echo was answered by the
// command: taken for the answer, it would make the item look refused instead of unanswered.
TEST(PromptDriver, APromptThatComesAfterATypedAheadCommandDoesNotPassForItsAnswer) {
  DriverFixture d;
  d.lf.device.reads = {"Message #1212 Posted.\r\n"};
  std::string text;
  ASSERT_EQ(d.driver.getToken(text), kNoPrompt);
  ASSERT_EQ(text, "Message #1212 Posted.");
  d.timed.push_back({d.lf.time.elapsed().count() + 6, "Forum !"});
  EXPECT_TRUE(d.driver.sendCommand("Compose"));   // no echo: taken as answered
  EXPECT_EQ(d.lf.line.received(), "");
  bool quiet = false;
  EXPECT_EQ(d.driver.getToken(text, &quiet), kNoPrompt);
  EXPECT_TRUE(quiet) << "the host has said nothing since the command";
  EXPECT_TRUE(d.failures.empty());
}

}  // namespace
}  // namespace zephyn::online
