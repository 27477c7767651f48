// gui_test_home.cpp: makes the scratch program directory of a window test from the source tree's demo/.
#include "gui_test_home.h"

#include <cstdlib>
#include <filesystem>

namespace zephyn::gui::test {

TestHome::TestHome() : home_(scratch_.file("home")) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(ZEPHYN_SOURCE_DIR) / "demo", home_, fs::copy_options::recursive);
  const std::string config = scratch_.file("config");
  fs::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

std::unique_ptr<DesktopContext> TestHome::desktopContext() const {
  auto context = std::make_unique<DesktopContext>(home_);
  context->configuration.open(file("ZPHNUSER.CFG"));
  return context;
}

}  // namespace zephyn::gui::test
