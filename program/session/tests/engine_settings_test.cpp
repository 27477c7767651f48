// engine_settings_test.cpp: the engine's values read from the settings file through the typed keys, and
// what a session leaves for the next one read back the same way.
#include "temp_dir.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/shell/settings_keys.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zephyn;

namespace {

// Checks that text in a settings file reaches the engine's configuration converted and kept within
// its limits. Settings::with is the shared path: it writes a file with one key into a temporary
// directory and runs the real reading code on it, so key name, parsing and conversion are tested
// together. One test walks a table of such cases, another covers the logon suffix and the transfer
// rate flag, and the last sets values through ProgramSettings and reads them back with
// engineConfig.
struct Settings {
  zephyn::testing::TempDir dir{"zephyn-engine-settings"};
  // A settings file with one "Pgm Options" key, read as the engine would.
  online::EngineConfig with(const std::string& key, const std::string& value) {
    zephyn::testing::writeText(dir.file("Zephyn.INI"), "[Pgm Options]\r\n" + key + "=" + value + "\r\n");
    shell::ProgramSettings settings(dir.path());
    shell::Configuration configuration(settings, std::nullopt);
    return session::engineConfig(settings, configuration);
  }
};

}  // namespace

TEST(EngineSettings, EachKeyReachesItsValue) {
  using Read = std::function<long(const online::EngineConfig&)>;
  const Read recognition = [](const online::EngineConfig& e) { return e.timing.commandRecognitionMs; };
  const Read hostAnswer = [](const online::EngineConfig& e) { return e.timing.maxCisResponseMs; };
  const Read modemChar = [](const online::EngineConfig& e) { return e.timing.minModemCharDelayMs; };
  const Read modemAnswer = [](const online::EngineConfig& e) { return e.timing.maxModemResponseMs; };
  const Read errorDelay = [](const online::EngineConfig& e) { return e.timing.errorMessageDelayMs; };
  const Read animate = [](const online::EngineConfig& e) { return e.timing.animateDelayMs; };
  // The cast lets options of other types share the one reader signature that the table needs.
  const Read priority = [](const online::EngineConfig& e) { return long(e.options.transferPriority); };
  const Read terminal = [](const online::EngineConfig& e) { return long(e.options.terminalType); };
  struct Case {
    const char *key, *value;
    // Only a pointer is kept, so the readers above must be named variables that outlive the table.
    const Read* read;
    long expected;
  };
  // Several rows sit beyond a limit on purpose: priority 99999 comes back as 5000 and -3 as 0.
  const Case cases[] = {
      {"CommandRecognitionTime", "0.5", &recognition, 500},
      {"CommandRecognitionTime", "", &recognition, 150},        // the least it may be
      {"MaximumCisResponseTime", "", &hostAnswer, 30000},
      {"MaximumCisResponseTime", "0.2", &hostAnswer, 1000},
      {"MaximumCisResponseTime", "45", &hostAnswer, 45000},
      {"MinimumModemCharDelay", "0.2", &modemChar, 200},
      {"MaximumModemResponseTime", "7", &modemAnswer, 7000},
      {"ErrorMessageDelay", "1", &errorDelay, 3000},
      {"ErrorMessageDelay", "4.25", &errorDelay, 4250},
      {"AnnimateDelay", "0.3", &animate, 300},
      {"FileTransferPriority", "12", &priority, 12},
      {"FileTransferPriority", "99999", &priority, 5000},
      {"FileTransferPriority", "-3", &priority, 0},
      {"TerminalType", "1", &terminal, 1},
      {"TerminalType", "0", &terminal, 0},
      {"TerminalType", "", &terminal, 0},
  };
  for (const Case& c : cases) {
    // A new Settings for each case brings its own directory, so no key of an earlier case can
    // linger.
    Settings s;
    EXPECT_EQ((*c.read)(s.with(c.key, c.value)), c.expected) << c.key << "=" << c.value;
  }
}

TEST(EngineSettings, LogonTypeAndTheRealTimeRate) {
  Settings s;
  // An empty key falls back to TTY, a name gets a leading semicolon, and "[none]" switches the
  // suffix off.
  EXPECT_EQ(s.with("LogonCisType", "").options.logonCisType, ";TTY");
  EXPECT_EQ(s.with("LogonCisType", "ANSI").options.logonCisType, ";ANSI");
  EXPECT_EQ(s.with("LogonCisType", "[none]").options.logonCisType, "");
  for (const auto& [value, on] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"", false}}) {
    s.with("ShowRealTimeRate", value);
    // The settings object inside with is gone by now, so the file is opened again. A default
    // EngineConfig is enough, because the flag comes from the settings alone.
    shell::ProgramSettings settings(s.dir.path());
    EXPECT_EQ(session::transferSettings(settings, online::EngineConfig{}).rateOverLastInterval, on) << value;
  }
}

TEST(EngineSettings, WhatASessionKeepsIsReadBackByTheNext) {
  Settings s;
  // This call is made for the file it leaves behind. Starting from 0 shows that the 1 read later
  // came from set.
  s.with("TerminalType", "0");
  shell::ProgramSettings settings(s.dir.path());
  settings.set(shell::settings::kTerminalType, 1);
  settings.set(shell::settings::kFileTransferPriority, 250);
  shell::Configuration configuration(settings, std::nullopt);
  online::EngineConfig next = session::engineConfig(settings, configuration);
  EXPECT_EQ(next.options.terminalType, 1);
  EXPECT_EQ(next.options.transferPriority, 250);
}
