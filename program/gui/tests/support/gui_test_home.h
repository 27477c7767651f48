// gui_test_home.h: a fresh copy of the demo program directory for one window test, with its own user settings.
#pragma once

#include "temp_dir.h"
#include "zephyn/gui/desktop_context.h"

#include <memory>
#include <string>

namespace zephyn::gui::test {

// Copies demo/ into a scratch folder and points XDG_CONFIG_HOME (the password key, WIN.INI) at
// another one, so that no test touches the user's files or another test's.
class TestHome {
 public:
  TestHome();
  const std::string& path() const { return home_; }
  std::string file(const std::string& name) const { return home_ + "/" + name; }
  // The windows' shared state on this directory, its ZPHNUSER.CFG loaded as the current configuration
  // (as the program has it once started).
  std::unique_ptr<DesktopContext> desktopContext() const;

 private:
  zephyn::testing::TempDir scratch_;
  std::string home_;
};

}  // namespace zephyn::gui::test
