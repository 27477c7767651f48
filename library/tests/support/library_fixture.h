// library_fixture.h: a test fixture that binds the real library and checks that each test leaks no string or file.
#pragma once

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "open_files.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zephyn::testing {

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

  // A scratch folder of this test program's own, so that parallel runs never share files.
  static const std::string& scratchDirectory() {
    static const zephyn::testing::TempDir made("zephyn-library");
    static const std::string dir = made.path() + "/";
    return dir;
  }

  static std::string scratchPath(const std::string& name) { return scratchDirectory() + name; }

  // Writes a scratch file in the scratch folder and returns its path; it is removed after the test.
  std::string writeFile(const std::string& name, const std::string& content) {
    std::string path = scratchDirectory() + name;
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
