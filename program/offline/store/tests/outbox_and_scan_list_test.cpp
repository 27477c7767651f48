// outbox_and_scan_list_test.cpp: queued outgoing items, and the scan list file read, rewritten and deleted.
#include "temp_dir.h"
#include "zephyn/store/outbox.h"
#include "zephyn/store/scan_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::testing {
namespace {

TEST(Outbox, OnlyLiveItemLinesCount) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.SND");
  struct Case {
    std::string content;
    bool queued;
  };
  const Case cases[] = {
      {"", false},
      {"\r\n~D\tReply\t3\t1\t0\t1\t03-01-1995\t10:00:00\tHi\tX\tY\t \t\r\nbody ~X\tnot at a line start\r\n", false},
      {"~X Reply with a blank, not a TAB\r\n~x\tlower case\r\n", false},
      {"\r\n~D\told\r\n\r\n \t~X\tCompose\t3\t0\t0\t1\t03-01-1995\t10:00:00\tHi\tX\tY\t \t\r\n", true},
      {std::string(100000, 'a') + "\n~X\t", true},
  };
  for (const Case& c : cases) {
    writeText(path, c.content);
    EXPECT_EQ(store::outgoingQueued(path), c.queued) << c.content.substr(0, 40);
  }
  EXPECT_FALSE(store::outgoingQueued(dir.file("missing.SND")));
}

TEST(ScanList, NamesAreTrimmedAndAnEmptyListDeletesTheFile) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LXC");
  EXPECT_FALSE(store::hasScanList(path));
  EXPECT_EQ(store::readScanList(path), std::nullopt);
  writeText(path, "  All Files \r\n\r\nRoses\n   \nNew Uploads");
  EXPECT_TRUE(store::hasScanList(path));
  EXPECT_EQ(store::readScanList(path), (std::vector<std::string>{"All Files", "Roses", "New Uploads"}));
  ASSERT_FALSE(store::writeScanList(path, {"Roses", " ", "All Files"}));
  EXPECT_EQ(readText(path), "Roses\r\nAll Files\r\n");
  ASSERT_FALSE(store::writeScanList(path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zephyn::testing
