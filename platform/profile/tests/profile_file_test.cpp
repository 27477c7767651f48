// profile_file_test.cpp: profile files by name: missing files, numbers, WIN.INI, private modes, atomic rewrites.
#include "zephyn/profile/profile.h"

#include "zephyn/files/atomic_write.h"

#include "file_limit.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zephyn::profile {
namespace {

using testing::exitStatusWithFileLimit;
using testing::readText;
using testing::TempDir;
using testing::writeText;

// Runs profile reads and edits against real files, each test in a directory of its own. Edits
// return a std::error_code, so EXPECT_FALSE on one means success and EXPECT_TRUE means that an
// error was reported. The first tests cover names, numbers and permissions; the next ones change a
// file between reads to show that a kept parse is never served stale; the AtomicWrite tests make a
// rewrite fail or race with a reader and then look at what is left on disk.
TEST(ProfileFile, MissingFileReadsAsEmptyAndDeletingFromItCreatesNothing) {
  TempDir dir;
  ProfileFile file(dir.file("none.ini"));
  EXPECT_EQ(file.readString("S", "k", "dflt"), "dflt");
  EXPECT_EQ(file.readNumber("S", "k", 7), 7);
  EXPECT_TRUE(file.sections().empty());
  // Nothing is there to remove, so the edit ends as a success before the write that would create
  // the file.
  EXPECT_FALSE(file.removeKey("S", "k"));
  EXPECT_FALSE(file.removeSection("S"));
  EXPECT_FALSE(std::filesystem::exists(file.path()));
}

TEST(ProfileFile, NumbersAreTheValuesLeadingDigits) {
  TempDir dir;
  writeText(dir.file("n.ini"), "[N]\na= 42 \nb=12abc\nc=abc\nd=-5\ne=\nf=99999999999999999999\n");
  ProfileFile file(dir.file("n.ini"));
  struct Case { const char* key; long expected; } cases[] = {
      {"a", 42}, {"b", 12}, {"c", 0}, {"d", -5}, {"e", 0}, {"missing", -1}, {"f", LONG_MAX}};
  // The fallback -1 appears only for the absent key; c and e exist without digits and give 0. The
  // 20 digits of f exceed a 64-bit long and clamp to LONG_MAX.
  for (const Case& c : cases) EXPECT_EQ(file.readNumber("n", c.key, -1), c.expected) << c.key;
}

TEST(ProfileFile, WritesCreateTheFileAndKeepTheRest) {
  TempDir dir;
  std::string path = dir.file("Zephyn.INI");
  writeText(path, "; shipped\n[User Profile]\nFLAGS=NNNNNN\n");
  ProfileFile file(path);
  EXPECT_FALSE(file.write("USER PROFILE", "CONFIGURATION", "/x/ZPHNUSER.CFG"));
  EXPECT_FALSE(file.write("user profile", "flags", "YNNNNN"));
  // The replaced line stays where it was but takes the caller's spelling, flags, while the new key
  // goes to the end of the section.
  EXPECT_EQ(readText(path), "; shipped\n[User Profile]\nflags=YNNNNN\nCONFIGURATION=/x/ZPHNUSER.CFG\n");
  EXPECT_FALSE(file.removeSection("User Profile"));
  EXPECT_EQ(readText(path), "; shipped\n");
}

TEST(ProfileFile, EmptyNameAndWinIniGoToTheUserProfile) {
  TempDir dir;
  // Set before any ProfileFile is built, because the constructor resolves the name to a path and
  // keeps it.
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  for (const char* name : {"", "WIN.INI", "win.ini", "  Win.Ini "}) EXPECT_EQ(resolveProfileName(name), dir.file("zephyn/WIN.INI"));
  EXPECT_EQ(resolveProfileName("other.ini"), "other.ini");
  ProfileFile win("");
  EXPECT_FALSE(win.write("Windows", "Device", "printer"));
  EXPECT_EQ(ProfileFile("win.ini").readString("windows", "device"), "printer");
  struct stat st;
  ASSERT_EQ(stat(dir.file("zephyn").c_str(), &st), 0);
  // The first write made this directory, whose last level is created with mode 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  unsetenv("XDG_CONFIG_HOME");
}

TEST(ProfileFile, PrivateFilesAreWrittenOwnerOnlySharedOnesKeepTheirMode) {
  TempDir dir;
  std::string priv = dir.file("ZPHNUSER.CFG"), shared = dir.file("FORUMS.INI");
  writeText(priv, "[A]\n");
  writeText(shared, "[A]\n");
  // Modes are set explicitly so the result does not depend on the umask. Each differs from what
  // the other kind of access would leave: 0644 must shrink to 0600, and 0640 must stay.
  chmod(priv.c_str(), 0644);
  chmod(shared.c_str(), 0640);
  ProfileFile(priv, FileAccess::Private).write("A", "k", "v");
  ProfileFile(shared).write("A", "k", "v");
  struct stat st;
  stat(priv.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  stat(shared.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ProfileFile, AnUnreadableFileIsNeverOverwritten) {
  TempDir dir;
  std::string path = dir.file("sub");
  std::filesystem::create_directory(path);  // reading a directory fails with something other than "missing"
  // The load error is returned before the change is applied, so no write is tried.
  EXPECT_TRUE(ProfileFile(path).write("A", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Reads come from a parse kept between reads; whatever happens to the file in between, even in the
// same instant and to the same size, the next read sees it.
TEST(ProfileFile, EveryReadSeesTheFileAsItIsNow) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> change;
    std::string expected;
  };
  // Old and new text in the first case are both 8 bytes long, so a check of the size alone would
  // miss the change.
  const Case cases[] = {
      {"rewritten in place, same size", [](const std::string& p) { writeText(p, "[S]\nk=2\n"); }, "2"},
      {"replaced by another file", [](const std::string& p) { files::writeFileAtomically(p, "[S]\nk=3\n"); }, "3"},
      {"grown", [](const std::string& p) { writeText(p, "[S]\nk=44\nj=1\n"); }, "44"},
      {"removed", [](const std::string& p) { std::filesystem::remove(p); }, "fallback"},
      {"written through another name", [](const std::string& p) { ProfileFile(p).write("s", "K", "5"); }, "5"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string path = dir.file("cached.ini");
    writeText(path, "[S]\nk=1\n");
    ProfileFile file(path);
    ASSERT_EQ(file.readString("S", "k", "fallback"), "1") << c.name;
    ASSERT_EQ(file.readString("S", "k", "fallback"), "1") << c.name;   // from the kept parse
    c.change(path);
    EXPECT_EQ(file.readString("S", "k", "fallback"), c.expected) << c.name;
    // A second object with the names in another case must agree, so the result does not hang on
    // the object that read first.
    EXPECT_EQ(ProfileFile(path).readString("s", "K", "fallback"), c.expected) << c.name;
  }
}

TEST(ProfileFile, EditsStartFromTheFileAsItIsNow) {
  TempDir dir;
  std::string path = dir.file("edit.ini");
  writeText(path, "[S]\r\nk=1\r\n");
  ProfileFile file(path);
  ASSERT_EQ(file.readString("S", "k"), "1");
  writeText(path, "[S]\r\nk=9\r\n; kept\r\n");   // by another program
  EXPECT_FALSE(file.write("S", "j", "2"));
  // The outside change to k=9 and its comment survive because the edit loads the file again
  // instead of using the parse from the earlier read. The comment is the section's last non-blank
  // line, so j=2 follows it.
  EXPECT_EQ(readText(path), "[S]\r\nk=9\r\n; kept\r\nj=2\r\n");
  EXPECT_EQ(file.readString("S", "j"), "2");
  // A kept file that became something unreadable is not overwritten either.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_TRUE(file.write("S", "k", "3"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Reading hides the error that the write reported and gives the fallback, not the value kept
  // from before.
  EXPECT_EQ(file.readString("S", "k", "none"), "none");
}

// Counts the entries not named old.ini, such as a temporary file that a failed rewrite left
// behind.
size_t leftoverFiles(const TempDir& dir) {
  size_t n = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) n += entry.path().filename() != "old.ini";
  return n;
}

// The write runs as an unprivileged user when the tests run as root, since root writes anywhere.
TEST(AtomicWrite, AnUnwritableDirectoryReportsTheErrorAndLeavesTheOldFileWhole) {
  TempDir dir;
  std::string path = dir.file("old.ini");
  writeText(path, "[Old]\nk=v\n");
  // The child may run as another user and must still be able to read the file, so that the failure
  // comes from the write. Mode 0555 on the directory allows lookups but no new entries.
  chmod(path.c_str(), 0666);
  chmod(dir.path().c_str(), 0555);
  // A child process does the write because setuid cannot be undone by the test process afterwards.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Status 3 marks a failed change of user, apart from status 1 for a wrong result of the write.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
    std::error_code error = ProfileFile(path).write("Old", "k", "new");
    // _exit skips destructors and exit handlers, so the child does not clean up what the parent
    // still uses.
    _exit(error == std::errc::permission_denied ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Write permission comes back so that the directory's entries can be removed again.
  chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readText(path), "[Old]\nk=v\n");
  EXPECT_EQ(leftoverFiles(dir), 0u);
}

// A rewrite that fails half-way (the disk fills up) leaves no partial file and no temporary.
TEST(AtomicWrite, AFailureHalfWayLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string path = dir.file("old.ini");
  writeText(path, "[Old]\nk=v\n");
  // The new text takes 4105 bytes: 8 for "[Old]\nk=", 4096 for the value and 1 for the line end,
  // far over the limit of 64. The lambda turns the expected error into exit status 0.
  EXPECT_EQ(exitStatusWithFileLimit(64, [&] {
              return ProfileFile(path).write("Old", "k", std::string(4096, 'x')) == std::errc::file_too_large ? 0 : 1;
            }),
            0);
  EXPECT_EQ(readText(path), "[Old]\nk=v\n");
  EXPECT_EQ(leftoverFiles(dir), 0u);
}

TEST(AtomicWrite, AFailedFirstWriteOfAPrivateFileLeavesNoFile) {
  TempDir dir;
  std::string path = dir.file("new.cfg");
  EXPECT_EQ(exitStatusWithFileLimit(16, [&] {
              return ProfileFile(path, FileAccess::Private).write("S", "k", std::string(100, 'x')) ? 0 : 1;
            }),
            0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(AtomicWrite, AConcurrentReaderSeesTheOldOrTheNewFileNeverAMixture) {
  TempDir dir;
  std::string path = dir.file("old.ini");
  // The values differ in both letter and length, so a cut-off or mixed read equals neither.
  const std::string a(300000, 'a'), b(200000, 'b');
  ProfileFile file(path);
  ASSERT_FALSE(file.write("S", "k", a));
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0};
  std::thread reader([&] {
    while (!done) {
      std::string v = file.readString("S", "k");  // one whole-file read each time
      if (v != a && v != b) ++torn;
      ++reads;
    }
  });
  // The file starts with a, and i = 0 writes b, so every round changes the value. Writing an equal
  // value would count as no change and skip the rewrite.
  for (int i = 0; i < 60; ++i) ASSERT_FALSE(file.write("S", "k", i % 2 ? a : b));
  while (reads < 20) std::this_thread::yield();
  // Set only after at least 20 reads, so zero torn reads cannot merely mean that the reader hardly
  // ran.
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace zephyn::profile
