// atomic_write_test.cpp: user files are replaced whole or left as they were, whatever fails.
#include "zephyn/files/atomic_write.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using zephyn::files::AtomicFileWriter;
using zephyn::files::writeFileAtomically;

// Runs writeFileAtomically and AtomicFileWriter against real files and checks content, permissions
// and the number of files left afterwards. The fixture gives each test a scratch folder of its
// own. The writes return an error code, which is true on failure, so ASSERT_FALSE around a write
// asserts success. Failures are real system errors, brought about by a read-only folder, a file
// size limit and paths that cannot be opened.
std::string contentOf(const std::string& path) { return zephyn::testing::readText(path); }

class AtomicWrite : public ::testing::Test {
 protected:
  // Only the files the test made: no temporary file is left behind.
  size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  zephyn::testing::TempDir scratch_{"zephyn-atomic"};   // made writable again before it goes
  // Must stay declared after scratch_: members are initialised in declaration order, and this one
  // calls scratch_.path().
  std::string dir_ = scratch_.path();
};

TEST_F(AtomicWrite, CreatesAndReplacesTheWholeFile) {
  std::string file = path("ZEPHYN.CFG");
  ASSERT_FALSE(writeFileAtomically(file, "first version, rather long\n"));
  EXPECT_EQ(contentOf(file), "first version, rather long\n");
  // The second text is shorter than the first, so an overwrite in place without truncation would
  // leave the tail of the old text behind.
  ASSERT_FALSE(writeFileAtomically(file, "second\n"));
  EXPECT_EQ(contentOf(file), "second\n");
  // Empty content must leave an empty file, not remove it, so the count below is still 1.
  ASSERT_FALSE(writeFileAtomically(file, ""));
  EXPECT_EQ(contentOf(file), "");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, KeepsTheFilesPermissionsAndItsLink) {
  std::string real = path("real.ini");
  std::string link = path("link.ini");
  std::ofstream(real) << "old";
  // 0600 differs from what a new file gets under a common umask such as 022 (0644), so the mode
  // check fails if the old permissions are not carried over.
  ASSERT_EQ(chmod(real.c_str(), 0600), 0);
  fs::create_symlink(real, link);
  ASSERT_FALSE(writeFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contentOf(real), "new");
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicWrite, OwnerOnlyContentIsNeverOpenToOthers) {
  std::string opened = path("ZPHNUSER.CFG"), fresh = path("NEW.CFG");
  std::ofstream(opened) << "old";
  ASSERT_EQ(chmod(opened.c_str(), 0644), 0);
  // One file exists with 0644 and must be narrowed; the other does not exist and must be created
  // narrow. Both end at 0600.
  struct Case { std::string file; } cases[] = {{opened}, {fresh}};
  for (const Case& c : cases) {
    ASSERT_FALSE(writeFileAtomically(c.file, "sealed", zephyn::files::Permissions::OwnerOnly));
    struct stat st {};
    ASSERT_EQ(stat(c.file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.file;
    EXPECT_EQ(contentOf(c.file), "sealed");
  }
  EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicWrite, UnwritableFolderLeavesTheOldFileAndReportsTheError) {
  std::string file = path("marks.dl");
  std::ofstream(file) << "old marks";
  // Without write permission on the folder no temporary file can be created in it, while 0555
  // still lets the unprivileged child search it.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  // Root may write anywhere, so the attempt runs as an unprivileged user in a child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is dropped first, because after setuid the process would no longer have the right
    // to change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::error_code error = writeFileAtomically(file, "new marks");
    // _exit skips destructors and the test framework's exit handlers, so the child cannot remove
    // the scratch folder the parent still checks.
    _exit(error == std::errc::permission_denied ? 0 : (error ? 1 : 2));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another error, 2: reported success, 3: could not drop privileges";
  EXPECT_EQ(contentOf(file), "old marks");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, DiskFullWhileWritingLeavesTheOldFile) {
  std::string file = path("outbox.txt");
  std::ofstream(file) << "queued reply";
  // A file size limit stands in for a full disk: the write fails part way through.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again without privileges. The 100000 bytes
  // written below go well past 4096.
  small.rlim_cur = 4096;
  // SIGXFSZ ends the process by default; when it is ignored, the write fails with EFBIG instead,
  // which is the error expected below.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::error_code error = writeFileAtomically(file, std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(contentOf(file), "queued reply");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicWrite, MissingFolderIsReported) {
  EXPECT_EQ(writeFileAtomically(path("no/such/folder/x.txt"), "x"), std::errc::no_such_file_or_directory);
  // Only the presence of an error is checked for an empty path, not which one.
  EXPECT_TRUE(writeFileAtomically("", "x"));
  EXPECT_EQ(entries(), 0u);
}

TEST_F(AtomicWrite, WriterInPiecesCommitsOrDiscards) {
  std::string file = path("copy.msg");
  std::ofstream(file) << "original";
  {
    AtomicFileWriter writer(file);
    // Here true means success, the opposite of commit(), whose true result is an error.
    EXPECT_TRUE(writer.write("abandoned "));
  }  // no commit
  EXPECT_EQ(contentOf(file), "original");
  EXPECT_EQ(entries(), 1u);
  AtomicFileWriter writer(file);
  writer.write("one ");
  writer.write("two");
  EXPECT_FALSE(writer.commit());
  EXPECT_EQ(contentOf(file), "one two");
  EXPECT_TRUE(writer.commit());  // a second commit is an error, not a second rename
  EXPECT_EQ(contentOf(file), "one two");
}

}  // namespace
