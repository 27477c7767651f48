// open_files.h: how many descriptors the test process holds, to tell that a reader closed every file.
#pragma once

#include <dirent.h>

namespace zephyn::testing {

inline int openFileCount() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

}  // namespace zephyn::testing
