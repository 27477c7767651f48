// temp_dir.h: scratch folders for tests (in the test's own TEST_TMPDIR), and whole-file reads and writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zephyn::testing {

// The test's own scratch folder, ending in "/": TEST_TMPDIR (which ctest gives every test), else the temp folder.
inline std::string scratchRoot() {
  const char* t = std::getenv("TEST_TMPDIR");
  if (t && *t) return std::string(t).back() == '/' ? std::string(t) : std::string(t) + "/";
  return std::filesystem::temp_directory_path().string() + "/";
}

// A fresh folder of a unique name under the scratch root, removed with everything in it afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "zephyn-test") {
    std::string pattern = scratchRoot() + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder " + pattern);
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    if (kept_) return;
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  void keep() { kept_ = true; }   // left in place, to look at after a failed run

 private:
  std::filesystem::path path_;
  bool kept_ = false;
};

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace zephyn::testing
