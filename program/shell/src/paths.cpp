// paths.cpp: existence tests of files and folders.
#include "zephyn/shell/paths.h"

#include <sys/stat.h>

namespace zephyn::shell {

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace zephyn::shell
