// paths_test.cpp: the path rules against a given current directory, Windows-form and native.
#include "paths.h"

#include <gtest/gtest.h>

namespace {

struct FullCase {
  const char* path;
  const char* current;
  const char* expected;  // null: no absolute form
};

TEST(FullPath, ResolvesAgainstTheCurrentDirectory) {
  const FullCase cases[] = {
      {"..\\A.TXT", "C:\\DATA\\SUB", "C:\\DATA\\A.TXT"},
      {"C:..\\..\\..", "C:\\DATA", nullptr},  // climbs above the root
      {"c:x.txt", "C:\\DATA", "c:\\DATA\\x.txt"},  // the path's own drive, as written
      {"d:x.txt", "C:\\DATA", "d:\\x.txt"},        // another drive: from its root
      {"\\MSGS\\.\\W.MSG", "c:\\DATA", "C:\\MSGS\\W.MSG"},  // the current drive in upper case
      {"C:\\DATA\\", "C:\\", "C:\\DATA"},          // a separator at the end is removed
      {"C:\\DATA\\..", "C:\\", "C:\\"},            // but a bare drive is its root
      {"C:", "C:\\DATA", "C:\\DATA"},
      {"", "C:\\DATA", "C:\\DATA"},
      {"sub/../b.txt", "/home/pat", "/home/pat/b.txt"},  // native: no drive, "/" separates
      {"sub\\b.txt", "/home/pat", "/home/pat/sub/b.txt"},
      {"/etc//./hosts", "/home/pat", "/etc/hosts"},
      {"../../..", "/home/pat", nullptr},
      {"..", "/home", "/"},
  };
  for (const FullCase& c : cases) {
    std::optional<std::string> full = zphn::fullPath(c.path, c.current);
    if (!c.expected) {
      EXPECT_FALSE(full.has_value()) << c.path << " from " << c.current << " gave " << full.value_or("");
    } else {
      ASSERT_TRUE(full.has_value()) << c.path << " from " << c.current;
      EXPECT_EQ(*full, c.expected) << c.path << " from " << c.current;
    }
  }
}

TEST(FullPath, FailsPastTheLongestPath) {
  std::string deep = "/" + std::string(zphn::kMaxPath, 'a');
  EXPECT_FALSE(zphn::fullPath(deep.c_str(), "/").has_value());
  std::string longest = "/" + std::string(zphn::kMaxPath - 1, 'a');
  EXPECT_TRUE(zphn::fullPath(longest.c_str(), "/").has_value());
}

TEST(SplitPath, LongNativePartsAreKeptWhole) {
  std::string dir = "/home/patricia-example/.local/share/zephyn/forums/writers-workshop/messages/";
  zphn::PathParts parts = zphn::splitPath((dir + "selection-list.threads").c_str());
  EXPECT_EQ(parts.directory, dir);
  EXPECT_EQ(parts.name, "selection-list");
  EXPECT_EQ(parts.extension, ".threads");
  EXPECT_EQ(zphn::makePath("", parts.directory.c_str(), parts.name.c_str(), parts.extension.c_str()),
            dir + "selection-list.threads");
}

TEST(SplitPath, PartsAreCutToTheirLimits) {
  std::string name(300, 'n');
  zphn::PathParts parts = zphn::splitPath((name + ".e").c_str());
  EXPECT_EQ(parts.name.size(), zphn::kMaxName);
  EXPECT_EQ(parts.extension, ".e");
}

TEST(MakePath, GoesOnWithTheDirectorysOwnSeparator) {
  EXPECT_EQ(zphn::makePath("", "/home/pat", "x", "txt"), "/home/pat/x.txt");
  EXPECT_EQ(zphn::makePath("C", "DATA", "x", "txt"), "C:DATA\\x.txt");
  EXPECT_EQ(zphn::makePath("", "data", "x", ""), "data/x");
  EXPECT_EQ(zphn::makePath(nullptr, nullptr, nullptr, nullptr), "");
  std::string longDir(zphn::kMaxPath, 'd');
  EXPECT_EQ(zphn::makePath("", longDir.c_str(), "x", ""), "");  // too long: no path at all
}

}  // namespace
