// session_password_test.cpp: zephyn --session with a damaged password key: a clear message, and the configuration kept.
#include "command_output.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::testing {
namespace {

std::string run(const std::string& command) { return runCommand(command + " 2>&1").out; }

// The session itself fails at once: the demo's port (a simulated line) is not there.
TEST(SessionPassword, ADamagedKeyFileIsNamedAndTheConfigurationKept) {
  TempDir home, user;
  std::filesystem::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", home.path(), std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(user.file("zephyn"));
  writeText(user.file("zephyn/password.key"), "short");
  const std::string before = readText(home.file("ZPHNUSER.CFG"));
  std::string out = run("XDG_CONFIG_HOME='" + user.path() + "' " + ZEPHYN_BINARY_DIR + "/bin/zephyn --home '" +
                        home.path() + "' --session mail");
  EXPECT_NE(out.find("The password key file " + user.file("zephyn/password.key") + " is damaged"), std::string::npos) << out;
  EXPECT_EQ(readText(user.file("zephyn/password.key")), "short");
  EXPECT_EQ(readText(home.file("ZPHNUSER.CFG")), before);
  EXPECT_EQ(out.find("demo-secret"), std::string::npos);
}

}  // namespace
}  // namespace zephyn::testing
