// capture_fuzz.h: what the capture readers' fuzz targets share: the host hand-over, scratch files, and the checks after each input.
#pragma once

#include "zephyn/host/host_services.h"
#include "zphnprj.h"
#include "open_files.h"
#include "temp_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

// The fuzzer's input split into parameters, taken from its end, and the bytes of a file
// or text from its front: the seeds (whole captures) stay mostly the capture they are.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint32_t number(uint32_t low, uint32_t high) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && size_ > 0; ++i) value = (value << 8) | data_[--size_];
    return high - low == 0xFFFFFFFFu ? value : low + value % (high - low + 1);
  }
  bool flag() { return number(0, 1) == 1; }
  std::string text(size_t most) {
    size_t n = std::min<size_t>(number(0, static_cast<uint32_t>(most)), size_);
    std::string t(reinterpret_cast<const char*>(data_), n);
    data_ += n, size_ -= n;
    return t;
  }
  std::vector<uint8_t> rest() {
    std::vector<uint8_t> bytes(data_, data_ + size_);
    size_ = 0;
    return bytes;
  }

 private:
  const uint8_t* data_;
  size_t size_;
};

// A scratch file of this process, rewritten for every input; its folder goes when the process ends.
inline std::string scratchPath(const std::string& name) {
  static const zephyn::testing::TempDir dir("zephyn-fuzz");
  return dir.file(name);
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
  LeakCheck() : strings_(host::runtime().strings.liveCount()), files_(zephyn::testing::openFileCount()) {}
  ~LeakCheck() {
    if (host::runtime().strings.liveCount() != strings_) fail("host strings leaked");
    if (zephyn::testing::openFileCount() != files_) fail("files left open");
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
