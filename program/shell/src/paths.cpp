// paths.cpp: path joining and existence tests.
#include "zephyn/shell/paths.h"

#include <sys/stat.h>

namespace zephyn::shell {

std::string joinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out(dir);
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out.append(name);
  return out;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace zephyn::shell
