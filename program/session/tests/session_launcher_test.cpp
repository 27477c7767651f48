// session_launcher_test.cpp: the launcher run in process against the simulated service: a window's view sees
// the snapshot, the busy span and the screen rows; the completed-session hook and the search index; a stop, early or from another thread;
// what it refuses.
#include "support/simulated_session.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/search/search_index.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/scripted_prompter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zephyn;

namespace {

// What a terminal window would be told, kept for the test to read.
class WindowView : public online::EngineView, public prompt::Prompter {
 public:
  void stateWord(const std::string& word) override { words.push_back(word); }
  void screenChanged(int first, int last) override {
    if (first < 0 || last < first || last >= 25) badRows = true;
    ++screenReports;
  }
  void snapshotChanged(const online::EngineSnapshot& now) override {
    if (!now.connected) return;
    connectedSeen = now;
    if (engine) descriptor = engine->lineDescriptor();
    if (engine && onConnected) onConnected(*engine);
  }
  void busyChanged(bool busy) override { busyChanges.push_back(busy); }
  // The actions session asks nothing and shows no error: either would be a fault.
  void errorBox(const std::string& title, const std::string& message) override {
    ADD_FAILURE() << "error box " << title << ": " << message;
  }
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest& request) override {
    ADD_FAILURE() << "file choice " << request.title;
    return std::nullopt;
  }
  int ask(std::string_view title, std::string_view, std::string_view, prompt::PromptIcon) override {
    ADD_FAILURE() << "question " << title;
    return 0;
  }

  online::SessionEngine* engine = nullptr;
  std::function<void(online::SessionEngine&)> onConnected;
  int descriptor = -1;
  std::vector<std::string> words;
  std::vector<bool> busyChanges;
  std::optional<online::EngineSnapshot> connectedSeen;
  int screenReports = 0;
  bool badRows = false;
};

struct Launch {
  explicit Launch(const std::string& name) : sim(name) { ::setenv("XDG_CONFIG_HOME", sim.config.c_str(), 1); }
  session::LaunchSetup setup() {
    session::LaunchSetup s;
    s.view = &view;
    s.enginePrompter = &view;
    s.prompter = &prompter;
    return s;
  }
  e2e::SimulatedSession sim;
  WindowView view;
  shell::ScriptedPrompter prompter;
};

session::LaunchRequest actionsSession() {
  session::LaunchRequest r;
  r.session.button = builder::SessionButton::Actions;
  return r;
}

}  // namespace

TEST(SessionLauncher, ActionsSessionShowsItsStateToTheWindowAndCallsTheHookOnce) {
  Launch l("launcher-mail");
  ASSERT_TRUE(l.sim.startHost());
  int hookCalls = 0;
  session::LaunchSetup setup = l.setup();
  online::SessionEngine* attached = nullptr;
  setup.sessionStarting = [&](online::SessionEngine& e, online::ScriptInterpreter&, const std::string& script) {
    attached = &e;
    l.view.engine = &e;
    EXPECT_FALSE(script.empty());
    EXPECT_EQ(e.lineDescriptor(), -1);   // the port is not open yet
    EXPECT_FALSE(e.busy());
  };
  setup.afterCompletedSession = [&](const session::LaunchResult& r) {
    ++hookCalls;
    EXPECT_TRUE(r.actionsRecomputed);
    EXPECT_FALSE(r.forums.empty());
  };
  session::SessionLauncher launcher(l.sim.home, std::move(setup));
  session::LaunchResult r = launcher.run(actionsSession());

  ASSERT_TRUE(r.outcome.completed) << r.summary << r.outcome.errorTitle << r.outcome.errorMessage;
  EXPECT_NE(r.summary.find("Session completed"), std::string::npos) << r.summary;
  EXPECT_NE(r.summary.find("MAIL: MAIL.MSG"), std::string::npos) << r.summary;
  EXPECT_EQ(hookCalls, 1);
  EXPECT_NE(attached, nullptr);
  EXPECT_NE(l.sim.read("MAIL.MSG"), "");
  // The search index has read what the session captured.
  search::SearchIndex index(search::defaultDatabasePath(l.sim.home));
  search::SearchRequest mail;
  mail.query = "forum:MAIL";
  EXPECT_FALSE(index.search(mail).empty());
  // One busy span for the whole session.
  EXPECT_EQ(l.view.busyChanges, (std::vector<bool>{true, false}));
  // While connected the snapshot had the connection, its time and the open port.
  ASSERT_TRUE(l.view.connectedSeen.has_value());
  EXPECT_TRUE(l.view.connectedSeen->portOpen);
  EXPECT_GT(l.view.connectedSeen->connectTime, 0);
  EXPECT_TRUE(l.view.connectedSeen->busy);
  EXPECT_GT(l.view.screenReports, 0);
  EXPECT_FALSE(l.view.badRows);
  EXPECT_GE(l.view.descriptor, 0);   // a window could watch the line while connected
}

// A stop ends the session as the Cancel button does, whether it was set before the first wait (a signal
// during start-up) or comes from another thread once the line is up; no action is cleared. The mail that
// waited stays whole in MAIL.SND and is named among what was not done, as the forums' work is.
TEST(SessionLauncher, AStopCancelsTheSessionAndKeepsEveryAction) {
  for (bool fromAnotherThread : {false, true}) {
    SCOPED_TRACE(fromAnotherThread ? "requestStop from another thread while connected" : "stop set before the start");
    Launch l(fromAnotherThread ? "launcher-stop-thread" : "launcher-stop-early");
    l.sim.writeFile("MAIL.SND", "\r\n~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:05:00\tSeed swap\t70000,222\tPat Example\t \t\t\r\n"
                                "Yes, I will bring the runner beans.\r\n");
    const std::string outbox = l.sim.read("MAIL.SND");
    ASSERT_TRUE(l.sim.startHost());
    std::atomic<bool> stop{!fromAnotherThread};
    std::thread stopper;
    int hookCalls = 0;
    session::LaunchSetup setup = l.setup();
    setup.stopRequest = &stop;
    setup.sessionStarting = [&](online::SessionEngine& e, online::ScriptInterpreter&, const std::string&) { l.view.engine = &e; };
    setup.afterCompletedSession = [&](const session::LaunchResult&) { ++hookCalls; };
    if (fromAnotherThread)
      l.view.onConnected = [&](online::SessionEngine& e) {
        if (!stopper.joinable()) stopper = std::thread([&e] { e.requestStop(); });
      };
    session::SessionLauncher launcher(l.sim.home, std::move(setup));
    session::LaunchResult r = launcher.run(actionsSession());
    if (stopper.joinable()) stopper.join();
    EXPECT_FALSE(r.nothingToDo);
    EXPECT_FALSE(r.outcome.completed);
    EXPECT_EQ(r.outcome.errorMessage, "User Cancelled!") << r.outcome.errorTitle;
    EXPECT_NE(r.summary.find("Session FAILED"), std::string::npos) << r.summary;
    EXPECT_FALSE(r.actionsRecomputed);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_FALSE(std::filesystem::exists(search::defaultDatabasePath(l.sim.home)));  // indexed after completed ones only
    EXPECT_EQ(l.sim.readRecord("mail.txt"), "");   // nothing was sent
    EXPECT_EQ(l.sim.read("MAIL.SND"), outbox);
    const session::AfterSessionNotice notice = session::afterSessionNotice(r);
    EXPECT_EQ(notice.title, "NOT DONE");
    EXPECT_NE(notice.text.find("\n    MAIL: the mail outbox was not sent"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find("WRITERS: "), std::string::npos) << notice.text;
    EXPECT_EQ(l.view.busyChanges.back(), false);
    if (fromAnotherThread) {
      EXPECT_TRUE(l.view.connectedSeen.has_value());
    }
  }
}

TEST(SessionLauncher, RefusesToRunWithoutAViewOrAPrompter) {
  WindowView view;
  shell::ScriptedPrompter prompter;
  session::LaunchSetup noView;
  noView.enginePrompter = &view;
  noView.prompter = &prompter;
  EXPECT_THROW(session::SessionLauncher("/nonexistent", noView), std::invalid_argument);
  session::LaunchSetup noPrompter;
  noPrompter.view = &view;
  noPrompter.enginePrompter = &view;
  EXPECT_THROW(session::SessionLauncher("/nonexistent", noPrompter), std::invalid_argument);
}
