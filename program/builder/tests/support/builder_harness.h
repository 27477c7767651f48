// builder_harness.h: a scripted question box, a forum table in memory and a build driver for the builder's tests.
#pragma once

#include "temp_dir.h"
#include "zephyn/builder/script_builder.h"
#include "zephyn/shell/scripted_prompter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zephyn::testing {

class RecordedProgress : public builder::BuildProgress {
 public:
  std::vector<std::string> shown;
  int cleared = 0;
  void showProgress(const std::string& forum, const std::string& step) override { shown.push_back(forum + "|" + step); }
  void clearProgress() override { ++cleared; }
};

// Forums by name; each forum's files live in the test's folder under the forum's name.
class MemoryForums : public builder::ForumSource {
 public:
  explicit MemoryForums(std::string dir) : dir_(std::move(dir)) {}
  std::map<std::string, builder::ForumDefinition> forums;
  builder::ForumDefinition loadForum(const std::string& name) override {
    auto it = forums.find(name);
    if (it != forums.end()) return it->second;
    builder::ForumDefinition d;
    d.name = name;
    return d;
  }
  builder::ForumFiles filesOf(const builder::ForumDefinition& f) override { return files(f.name); }
  builder::ForumFiles files(const std::string& name) const {
    std::string base = dir_ + "/" + name;
    return {base + ".SND", base + ".MXS", base + ".LBR", base + ".LXR", base + ".LSC", base + ".LXC"};
  }

 private:
  std::string dir_;
};

// 2 March 1995, 14:05:09 UTC; the tests run in UTC.
inline std::chrono::system_clock::time_point fixedNow() {
  setenv("TZ", "UTC", 1);
  tzset();
  return std::chrono::system_clock::from_time_t(794153109);
}

class BuilderTest : public ::testing::Test {
 protected:
  BuilderTest() : forums(dir.path()) {
    setup.templatePath = std::string(ZEPHYN_TEST_DATA) + "/sections.tpl";
    setup.scriptPath = dir.file("Zephyn.SCR");
    setup.programDirectory = "/zephyn";
    setup.version = "V1";
    setup.now = fixedNow;
    setup.settings.userId = "71234,567";
    setup.settings.userName = "Pat Example";
    setup.settings.readMailOption = "Never";
    setup.settings.sendMailOption = "Never";
  }

  builder::ForumDefinition& forum(const std::string& name) {
    builder::ForumDefinition& f = forums.forums[name];
    f.name = name;
    return f;
  }

  struct Part {
    int mode;
    std::string forum;
    uint16_t actions;
  };
  // begin, the parts, end; the script's text ("" when there is none).
  std::string run(const std::vector<Part>& parts) {
    builder::ScriptBuilder b(setup, forums, prompter, &progress);
    EXPECT_TRUE(b.build(builder::kBegin));
    for (const Part& p : parts) b.build(p.mode, p.forum, p.actions);
    endResult = b.build(builder::kEnd);
    plan = b.plan();
    return scriptText();
  }
  std::string scriptText() const {
    if (!std::filesystem::exists(setup.scriptPath)) return "";
    return readText(setup.scriptPath);
  }
  bool scriptExists() const { return std::filesystem::exists(setup.scriptPath); }

  TempDir dir;
  MemoryForums forums;
  builder::BuildSetup setup;
  shell::ScriptedPrompter prompter;
  RecordedProgress progress;
  bool endResult = false;
  builder::SessionPlan plan;   // the last run's steps
};

// Joins lines with CR LF, as the script holds them.
inline std::string lines(std::initializer_list<std::string> ls) {
  std::string out;
  for (const std::string& l : ls) out += l + "\r\n";
  return out;
}

}  // namespace zephyn::testing
