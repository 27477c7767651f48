// user_profile.cpp: where the per-user files live (the WIN.INI stand-in and the password key).
#include "zephyn/profile/profile.h"

#include "zephyn/text/ascii.h"

#include <cstdlib>
#include <sys/stat.h>

namespace zephyn::profile {

using namespace text;

std::string userConfigDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zephyn";
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : ".") + "/.config/zephyn";
}

void ensureUserConfigDirectory() {
  std::string dir = userConfigDirectory();
  // Create each missing level; the last one private to the user.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1))
    mkdir(dir.substr(0, slash).c_str(), 0755);
  mkdir(dir.c_str(), 0700);
}

std::string userProfilePath() { return userConfigDirectory() + "/WIN.INI"; }

std::string resolveProfileName(std::string_view name) {
  std::string_view t = trimView(name);
  if (t.empty() || equalsNoCase(t, "WIN.INI")) return userProfilePath();
  return std::string(name);
}

}  // namespace zephyn::profile
