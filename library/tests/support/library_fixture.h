// library_fixture.h: a test fixture that binds the real library and checks that each test leaks no string or file.
#pragma once

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zephyn::testing {

inline int openFileCount() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// Every test starts and ends with the same number of host strings and open files:
// what the library hands out, the test takes into OwnedString and so releases.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api_ = &host::lib();
    strings_ = host::runtime().strings.liveCount();
    files_ = openFileCount();
  }
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
    EXPECT_EQ(host::runtime().strings.liveCount(), strings_) << "host strings leaked";
    EXPECT_EQ(openFileCount(), files_) << "files left open";
  }
  const host::LibraryApi& lib() const { return *api_; }
  host::ControlRegistry& controls() { return host::runtime().controls; }

  static std::string dataPath(const std::string& name) { return std::string(ZEPHYN_TEST_DATA) + "/" + name; }

  // A path in the temporary folder of this test process only: test runs of several
  // checkouts share the temporary folder.
  static std::string scratchPath(const std::string& name) {
    return std::string(::testing::TempDir()) + "zephyn-" + std::to_string(getpid()) + "-" + name;
  }

  // Writes a scratch file in the test's temporary folder and returns its path.
  std::string writeFile(const std::string& name, const std::string& content) {
    std::string path = scratchPath(name);
    written_.push_back(path);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

 private:
  const host::LibraryApi* api_ = nullptr;
  std::vector<std::string> written_;
  size_t strings_ = 0;
  int files_ = 0;
};

}  // namespace zephyn::testing
