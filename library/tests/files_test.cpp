// files_test.cpp: the file and path exports through the host binding: split, merge, absolute paths, dates, statistics.
#include "library_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

namespace zephyn::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory of its own. Tests that call chmod or set dates therefore
// work on files that no other test reads.
class Files : public LibraryTest {
 protected:
  // The name may hold a subdirectory, as in "sub/inner.txt"; the test that does this creates the
  // directory first. The result is a native absolute or relative path as the scratch directory
  // gives it, ready for the library and for stat alike.
  std::string file(const std::string& name, const std::string& content = "data") {
    std::string path = (dir_ / name).string();
    writeText(path, content);
    return path;
  }
  // Must stay declared before dir_: members are initialised in the order of declaration, and dir_
  // asks this one for its path.
  TempDir scratch_{"zephyn-files"};   // made writable again before it goes
  fs::path dir_ = scratch_.path();
};

struct SplitCase {
  const char* path;
  const char* drive;
  const char* directory;
  const char* name;
  const char* extension;
};

// The separators stay with their parts: the drive keeps its colon, the directory its last
// separator and the extension its dot. Only the last dot starts an extension, so "A.B.C" splits
// into "A.B" and ".C".
TEST_F(Files, SplitPathGivesTheFourParts) {
  const SplitCase cases[] = {
      {"C:\\DATA\\FORUM.MQS", "C:", "\\DATA\\", "FORUM", ".MQS"},
      {"FORUM", "", "", "FORUM", ""},
      {"..\\", "", "..\\", "", ""},
      {"C:\\DATA\\..", "C:", "\\DATA\\..", "", ""},  // a last part ".." names a directory
      {".", "", ".", "", ""},
      {"   D:MSGS/W.MSG", "D:", "MSGS/", "W", ".MSG"},  // leading blanks skipped, "/" separates
      {"/home/pat/zephyn/forums.ini", "", "/home/pat/zephyn/", "forums", ".ini"},
      {"A.B.C", "", "", "A.B", ".C"},
      {"", "", "", "", ""},
  };
  for (const SplitCase& c : cases) {
    // Declared inside the loop so that each path starts with fresh output variables; reuse of
    // variables that hold text is the subject of the next test.
    host::OwnedString drive, directory, name, extension;
    EXPECT_EQ(lib().SPLITPATH(c.path, drive.out(), directory.out(), name.out(), extension.out()), 0);
    EXPECT_EQ(drive.str(), c.drive) << c.path;
    EXPECT_EQ(directory.str(), c.directory) << c.path;
    EXPECT_EQ(name.str(), c.name) << c.path;
    EXPECT_EQ(extension.str(), c.extension) << c.path;
  }
}

TEST_F(Files, SplitPathEmptiesPartsThatHeldText) {
  host::OwnedString drive, directory, name, extension;
  lib().SPLITPATH("C:\\DATA\\FORUM.MQS", drive.out(), directory.out(), name.out(), extension.out());
  // The handle is noted, not the text: the second call has to empty this string in place, without
  // putting a new handle into the caller's variable.
  HostString before = drive.get();
  lib().SPLITPATH("FORUM", drive.out(), directory.out(), name.out(), extension.out());
  EXPECT_EQ(drive.get(), before);  // the same variable, now empty
  EXPECT_EQ(drive.str(), "");
  EXPECT_EQ(extension.str(), "");
  EXPECT_EQ(name.str(), "FORUM");
}

// MAKEPATH adds what the parts lack: the colon after the drive, the separator after the directory
// and the dot before the extension. The added separator follows the directory's own style, "\"
// after "\DATA" and "/" after "/home/pat".
TEST_F(Files, MakePathMergesTheParts) {
  struct { const char *drive, *directory, *name, *extension, *expected; } cases[] = {
      {"C", "\\DATA", "X", "TXT", "C:\\DATA\\X.TXT"},
      {"", "DATA/", "X", ".TXT", "DATA/X.TXT"},
      {"Cdrive", "\\", "X", "", "C:\\X"},  // only the drive's first character counts
      {"", "", "X", "", "X"},
      {"", "/home/pat", "forums", "ini", "/home/pat/forums.ini"},
  };
  for (const auto& c : cases) {
    host::OwnedString made(lib().MAKEPATH(c.drive, c.directory, c.name, c.extension));
    EXPECT_EQ(made.str(), c.expected);
  }
}

TEST_F(Files, FullPathUsesTheCurrentDirectory) {
  fs::create_directories(dir_ / "DATA" / "SUB");
  // The current directory belongs to the whole process, so it is saved here and put back before
  // the results are checked.
  fs::path saved = fs::current_path();
  fs::current_path(dir_ / "DATA" / "SUB");
  host::OwnedString up(lib().FULLPATH("..\\A.TXT"));
  host::OwnedString same(lib().FULLPATH("./x/../B.TXT"));
  host::OwnedString above(lib().FULLPATH("../../../../../../../../../../../../../../../.."));
  fs::current_path(saved);
  EXPECT_EQ(up.str(), (dir_ / "DATA" / "A.TXT").string());
  EXPECT_EQ(same.str(), (dir_ / "DATA" / "SUB" / "B.TXT").string());
  // Climbing above the root yields a real string with no text in it, not the handle 0, so a caller
  // has to test the length.
  EXPECT_NE(above.get(), 0u);
  EXPECT_EQ(above.str(), "");
  // A path with a drive is cleaned up as text: the "." part goes and the current directory adds
  // nothing.
  host::OwnedString drive(lib().FULLPATH("C:\\DATA\\.\\X.TXT"));
  EXPECT_EQ(drive.str(), "C:\\DATA\\X.TXT");
}

// The packed date holds the year since 1980 in the bits from 9 up, the month from bit 5 and the
// day below. The time holds hours from bit 11, minutes from bit 5 and seconds halved.
TEST_F(Files, FileDatesRoundTripInThePackedForm) {
  std::string path = file("dated.txt");
  // 12 stands for 1992: 6144 + 64 + 7 = 6215, or 0x1847.
  const uint16_t date = (12 << 9) | (2 << 5) | 7;  // 07-Feb-1992
  // Seconds are kept in steps of two, so 38 is stored as 19 and comes back whole; an odd second
  // could not.
  const uint16_t time = (14 << 11) | (5 << 5) | 19;  // 14:05:38
  EXPECT_EQ(lib().SETFILEDATE(path.c_str(), date, time), 0);
  uint16_t d = 0, t = 0;
  EXPECT_EQ(lib().GETFILEDATE(path.c_str(), &d, &t), 0);
  EXPECT_EQ(d, date);
  EXPECT_EQ(t, time);
  // Asks the system directly, because a set and a get that shared one mistake would still agree
  // with each other. The packed values are local time, hence localtime; tm_year counts from 1900.
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  std::tm local = *std::localtime(&st.st_mtime);
  EXPECT_EQ(local.tm_year, 92);
  EXPECT_EQ(local.tm_hour, 14);
}

TEST_F(Files, GetFileDateWorksOnAReadOnlyFile) {
  std::string path = file("readonly.txt");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // On POSIX the owner may set a file's times without having write permission. The date is
  // 01-Jan-2000, 20 years after 1980, at midnight.
  EXPECT_EQ(lib().SETFILEDATE(path.c_str(), (20 << 9) | (1 << 5) | 1, 0), 0);
  // t starts at 1 so that the expected 0 must have been written by the call.
  uint16_t d = 0, t = 1;
  EXPECT_EQ(lib().GETFILEDATE(path.c_str(), &d, &t), 0);
  EXPECT_EQ(d, (20 << 9) | (1 << 5) | 1);
  EXPECT_EQ(t, 0);
}

// The code tells a missing file (2) from a missing directory on the way to it (3); a null path
// counts as a missing file.
TEST_F(Files, DateCallsReportTheFileErrors) {
  uint16_t d = 11, t = 22;
  EXPECT_EQ(lib().GETFILEDATE((dir_ / "missing.txt").c_str(), &d, &t), 2);
  EXPECT_EQ(lib().GETFILEDATE((dir_ / "nodir" / "missing.txt").c_str(), &d, &t), 3);
  // 0x1821 unpacks to 01-Jan-1992, a valid date, so the error can only be about the file.
  EXPECT_EQ(lib().SETFILEDATE((dir_ / "missing.txt").c_str(), 0x1821, 0), 2);
  EXPECT_EQ(d, 11);  // a failed call leaves the caller's words alone
  EXPECT_EQ(t, 22);
  EXPECT_EQ(lib().GETFILEDATE(nullptr, &d, &t), 2);
}

TEST_F(Files, StatisticsOfFilesDirectoriesAndDevices) {
  std::string writable = file("w.txt", std::string(300, 'x'));
  std::string readOnly = file("r.txt", "abc");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  FileStatistics s{};
  ASSERT_EQ(lib().FILESTATS(writable.c_str(), &s), 0);
  // The mode is the file type plus the owner's rights: 0x8000 for a regular file, 0x100 for read
  // and 0x80 for write. The read-only file below lacks the 0x80. The unary + hands the check a
  // copy of the field, not a reference into the record.
  EXPECT_EQ(+s.mode, 0x8180);
  EXPECT_EQ(+s.size, 300u);
  EXPECT_EQ(+s.links, 1);
  EXPECT_EQ(+s.device, 2);
  EXPECT_EQ(+s.rdev, +s.device);
  struct stat st {};
  ASSERT_EQ(stat(writable.c_str(), &st), 0);
  // The file system's modification time is reported in all three time fields, as the two checks
  // below show.
  EXPECT_EQ(+s.modifyTime, static_cast<uint32_t>(st.st_mtime));
  EXPECT_EQ(+s.accessTime, +s.modifyTime);
  EXPECT_EQ(+s.changeTime, +s.modifyTime);

  ASSERT_EQ(lib().FILESTATS(readOnly.c_str(), &s), 0);
  EXPECT_EQ(+s.mode, 0x8100);
  EXPECT_EQ(+s.size, 3u);

  ASSERT_EQ(lib().FILESTATS(dir_.c_str(), &s), 0);
  // 0x4000 marks a directory, with read (0x100) and search (0x40) rights. Its size is reported as
  // 0, whatever the file system says.
  EXPECT_EQ(+s.mode, 0x4140);
  EXPECT_EQ(+s.size, 0u);

  ASSERT_EQ(lib().FILESTATS("/dev/null", &s), 0);
  // 0x2000 marks a character device. Devices have no drive, so the device number is -1 and the
  // time is 0.
  EXPECT_EQ(+s.mode, 0x2180);
  EXPECT_EQ(+s.device, -1);
  EXPECT_EQ(+s.modifyTime, 0u);

  EXPECT_EQ(lib().FILESTATS((dir_ / "missing").c_str(), &s), -1);
  EXPECT_EQ(lib().FILESTATS("NOSUCHFILE", &s), -1);
  EXPECT_EQ(lib().FILESTATS(nullptr, &s), -1);
}

TEST_F(Files, StatisticsTryTheAbsoluteForm) {
  FileStatistics s{};
  ASSERT_EQ(lib().FILESTATS("D:\\", &s), 0);  // a drive's root
  EXPECT_EQ(+s.mode, 0x4140);
  // Drives count from 0 for A:, which makes D: number 3.
  EXPECT_EQ(+s.device, 3);
  EXPECT_EQ(+s.size, 0u);
  // A drive's root gets a fixed time, local midnight on 01-Jan-1980. With tm_isdst at -1, mktime
  // itself decides whether daylight saving applied.
  std::tm y1980{};
  y1980.tm_year = 80;
  y1980.tm_mday = 1;
  y1980.tm_isdst = -1;
  EXPECT_EQ(+s.modifyTime, static_cast<uint32_t>(std::mktime(&y1980)));

  fs::create_directories(dir_ / "sub");
  file("sub/inner.txt", "12345");
  fs::path saved = fs::current_path();
  fs::current_path(dir_);
  // The result is stored and checked after the directory is restored: a failing ASSERT leaves the
  // test at once and would strand later tests in the scratch directory.
  int16_t found = lib().FILESTATS("sub\\inner.txt", &s);  // Windows separators reach the native file
  fs::current_path(saved);
  ASSERT_EQ(found, 0);
  EXPECT_EQ(+s.size, 5u);
}

}  // namespace
}  // namespace zephyn::testing
