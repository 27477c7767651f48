// native_path_test.cpp: stored Windows-form and native paths mapped to the paths that are opened.
#include "zephyn/files/native_path.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using zephyn::files::nativePath;

// Checks how nativePath turns stored paths into ones that can be opened: separators are converted,
// drive letters become folders under drives, and names are matched to the spelling on disk. The
// fixture builds a small program directory with mixed-case names, so a result shows whether the
// disk's spelling was used.
class NativePath : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home_ + "/forums/writers");
    fs::create_directories(home_ + "/drives/c/DATA");
    std::ofstream(home_ + "/forums.ini") << "x";
    std::ofstream(home_ + "/forums/writers/Sections.LST") << "x";
  }
  zephyn::testing::TempDir dir_{"zephyn-native"};
  std::string home_ = dir_.path();
};

TEST_F(NativePath, MapsEachFormOfStoredPath) {
  // For "c:\data\w.msg", the drive gives drives/c, "data" takes the spelling of the existing DATA,
  // and w.msg does not exist, so it is kept.
  struct { const char* stored; std::string expected; } cases[] = {
      {"&ZephynPath\\FORUMS\\WRITERS\\SECTIONS.LST", home_ + "/forums/writers/Sections.LST"},
      {"&ZEPHYNPATH\\forums.ini", home_ + "/forums.ini"},
      {"FORUMS.INI", home_ + "/forums.ini"},
      {"  forums\\writers\\  ", home_ + "/forums/writers"},
      {"C:\\DATA\\W.MSG", home_ + "/drives/c/DATA/W.MSG"},
      {"c:\\data\\w.msg", home_ + "/drives/c/DATA/w.msg"},  // a part that matches nothing stays as written
      {"D:MSGS\\X.TXT", home_ + "/drives/d/MSGS/X.TXT"},
      {"\\DATA\\.\\SUB\\..\\W.MSG", home_ + "/drives/c/DATA/W.MSG"},
      {"C:\\..\\..\\DATA", home_ + "/drives/c/DATA"},  // ".." stops at a drive's root
      {"/usr/share/../lib", "/usr/lib"},
      {"NEW\\FILE.TXT", home_ + "/NEW/FILE.TXT"},
      {"..\\OTHER", home_ + "/../OTHER"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nativePath(c.stored, home_), c.expected) << c.stored;
}

TEST_F(NativePath, TokenReplacedByTheSettingsStillMapsItsSeparators) {
  EXPECT_EQ(nativePath(home_ + "\\FORUMS\\WRITERS\\SECTIONS.LST", home_), home_ + "/forums/writers/Sections.LST");
}

TEST_F(NativePath, AnExactNameWinsOverOtherCases) {
  std::ofstream(home_ + "/Forums.ini") << "y";
  EXPECT_EQ(nativePath("forums.ini", home_), home_ + "/forums.ini");
  // Neither file matches "FORUMS.INI" exactly; "F" (0x46) sorts before "f" (0x66), so Forums.ini
  // is chosen.
  EXPECT_EQ(nativePath("FORUMS.INI", home_), home_ + "/Forums.ini");  // the first in byte order
}

TEST_F(NativePath, WithoutAProgramDirectoryRelativePathsStayRelative) {
  // An empty program directory must not add a leading slash, which would make the path absolute.
  EXPECT_EQ(nativePath("SUB\\X.TXT", ""), "SUB/X.TXT");
  EXPECT_EQ(nativePath("E:\\X.TXT", ""), "drives/e/X.TXT");
}

}  // namespace
