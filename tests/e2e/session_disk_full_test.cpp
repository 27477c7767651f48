// session_disk_full_test.cpp: a session whose captures land on a file system that is full: a small tmpfs
// mounted for the program alone (in a user and mount namespace of its own), with the simulated service on
// the other end of the line. Nothing the host sent is reported as stored, no mail is deleted on the host,
// and the session fails.
#include "support/simulated_session.h"

#include "child_process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zephyn::e2e;
namespace fs = std::filesystem;

namespace {

// The shell commands that mount a small tmpfs on `folder` and fill it to the last byte, then run the
// command that follows them ("$0" "$@").
std::string fullFileSystemOn(const std::string& folder) {
  return "mount -t tmpfs -o size=64k zephyn-full '" + folder + "' || exit 97; " +
         "dd if=/dev/zero of='" + folder + "/filler' bs=4096 2>/dev/null; " +
         "exec \"$0\" \"$@\"";
}

// Whether this machine lets an unprivileged process mount a tmpfs of its own; why not, when it does not.
std::string whyNoSmallFileSystem(const std::string& scratch) {
  std::string probe = scratch + "/probe";
  fs::create_directories(probe);
  int pid = zephyn::testing::startProcess({"/usr/bin/unshare", "-rm", "/bin/sh", "-c", fullFileSystemOn(probe), "/bin/true"},
                                          scratch + "/probe.out", scratch + "/probe.err", {});
  int status = pid < 0 ? -1 : zephyn::testing::waitForExit(pid, 30);
  if (status == 0) return "";
  return "no small file system can be mounted here (unshare -rm and mount -t tmpfs, status " +
         std::to_string(status) + "): " + zephyn::testing::readText(scratch + "/probe.err");
}

}  // namespace

TEST(DiskFullSession, MailThatCannotBeStoredIsNotDeletedOnTheHostAndTheSessionFails) {
  SimulatedSession s("disk-full");
  std::string why = whyNoSmallFileSystem(s.scratch);
  if (!why.empty()) GTEST_SKIP() << why << " (the injected write failure of the engine's tests stands in)";

  // The mail capture goes to a folder of its own, which the program sees full.
  std::string spool = s.home + "/spool";
  fs::create_directories(spool);
  std::string cfg = s.read("ZPHNUSER.CFG");
  s.writeFile("ZPHNUSER.CFG", cfg + "\r\n[Default Directories]\r\nMESSAGEFILES=" + spool + "\r\n");
  ASSERT_TRUE(s.startHost());

  CommandResult r = s.runZephyn({"--session", "actions"}, 120, {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", fullFileSystemOn(spool)});
  EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
  EXPECT_NE(r.err.find("Capture COMMUNICATIONS ERRORS"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(spool + "/MAIL.MSG"), std::string::npos) << "the file is named: " << r.err;
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << "and the system's reason: " << r.err;
  EXPECT_NE(r.out.find("NOT STORED"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Session completed"), std::string::npos) << r.out;
  EXPECT_EQ(s.readRecord("events.txt").find("mail deleted"), std::string::npos) << s.readRecord("events.txt");
  EXPECT_EQ(s.hostTranscript().find("<  Delete"), std::string::npos) << "no Delete reached the host";
  EXPECT_NE(s.hostTranscript().find("Seed swap on Saturday"), std::string::npos) << "the mail was read";
}
