// capture_fuzz.h: what the capture readers' fuzz targets share: the host hand-over, scratch files, and the checks after each input.
#pragma once

#include "zephyn/host/host_services.h"
#include "zphnprj.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zephyn::fuzz {

inline void handOverHost() {
  static bool done = false;
  if (!done) ZPHNSETHOST(host::services());
  done = true;
}

inline int openFiles() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// A scratch file of this process, rewritten for every input.
inline std::string scratchPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zephyn-fuzz-" + std::to_string(getpid()) + "-" + name;
}

inline void writeScratch(const std::string& path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// By value: the HostString fields of the packed records may lie at any address.
inline void release(HostString s) { host::runtime().strings.release(s); }

// Every string the library made is held by a record and gone after release; every file it
// opened is closed again. Anything else is a leak, reported as a crash.
class LeakCheck {
 public:
  LeakCheck() : strings_(host::runtime().strings.liveCount()), files_(openFiles()) {}
  ~LeakCheck() {
    if (host::runtime().strings.liveCount() != strings_) fail("host strings leaked");
    if (openFiles() != files_) fail("files left open");
  }

 private:
  static void fail(const char* what) {
    std::fprintf(stderr, "==LEAK== %s\n", what);
    std::abort();
  }
  size_t strings_;
  int files_;
};

}  // namespace zephyn::fuzz
