// path_util.cpp: names, directories and existence of native paths.
#include "path_util.h"

#include <sys/stat.h>

namespace zephyn::online {

// Cuts path strings without touching the disk, and asks stat what exists. Since stat follows
// symbolic links, a link counts as whatever it points to, and a dangling one as missing.
std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  // A path ending in a separator gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool pathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool regularFileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zephyn::online
