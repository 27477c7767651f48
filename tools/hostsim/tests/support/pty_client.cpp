// pty_client.cpp: the tests' scripted pty client of zephyn-hostsim.
#include "support/pty_client.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace hostsim::testing {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) { return zephyn::testing::readText(path); }

// Every carriage return is dropped, wherever it stands, and empty lines are kept: "a\r\n\r\nb"
// gives "a", "" and "b". Text after the last newline counts as a line only if there is some, so
// "a\n" gives just "a".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(current);
      current.clear();
    } else if (c != '\r') {
      current.push_back(c);
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

namespace {

// Has to match the simulator's transcript wording exactly, because reopen() counts these notes to
// learn that a line was left.
const std::string kLeftTheLine = "modem: the program left the line";

// The link itself (not the terminal it names, whose number a fresh line may reuse): the simulator
// puts a new link in its place for every new line.
ino_t linkInode(const std::string& link) {
  // lstat looks at the link, where stat would follow it to the terminal. 0 stands for no link.
  struct stat st;
  return lstat(link.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Counts hits that do not overlap. The text looked for must not be empty, since the search moves
// on by its length.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

HostSim::HostSim(const std::vector<std::string>& extraArgs) : scratch_("hostsim-test") {
  dir_ = scratch_.path();
  link_ = dir_ + "/ttySIM";
  // The tests' own arguments come after these. The guard time of 300 ms is tied to the pause in
  // hangUp(), and the transcript path to transcript() and reopen().
  std::vector<std::string> args{"--pty", link_, "--world", zephyn::testing::simulatedServiceWorld(), "--transcript", dir_ + "/transcript.txt",
                                "--record", dir_ + "/record", "--guard-ms", "300", "--dial-ms", "50"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  if (!service_.start(args, dir_ + "/hostsim.out", dir_ + "/hostsim.err"))
    ADD_FAILURE() << "the simulator did not come up: " << readFile(dir_ + "/hostsim.err");
  open();
}

void HostSim::open() {
  // What this line's end will look like to reopen().
  lineInode_ = linkInode(link_);
  leftBefore_ = count(transcript(), kLeftTheLine);
  // O_NOCTTY keeps the pty from becoming the test's controlling terminal. O_NONBLOCK makes a full
  // or empty line return at once, and the callers then wait in poll with a time limit.
  fd_ = ::open(link_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    ADD_FAILURE() << "cannot open " << link_;
    return;
  }
  struct termios tio;
  tcgetattr(fd_, &tio);
  // Without raw mode the terminal would hold back a prompt such as "Host Name: " until a line end,
  // turn carriage returns into newlines and echo the host's output back to it.
  cfmakeraw(&tio);
  tcsetattr(fd_, TCSANOW, &tio);
}

HostSim::~HostSim() {
  if (fd_ >= 0) close(fd_);
  service_.stop();
  // Setting HOSTSIM_KEEP to anything keeps the transcript and records for a look after the run. It
  // must be done here, before scratch_ is destroyed.
  if (getenv("HOSTSIM_KEEP")) scratch_.keep();
}

void HostSim::reopen() {
  // Opening the link again before the simulator has seen the cable go would hand the old call back to it,
  // so wait for its answer: a fresh line under the link (after it dropped the carrier) or its note that
  // the program left this line.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // Bytes left from the old call must not be taken for output of the new one.
  unread_.clear();
  auto until = Clock::now() + std::chrono::seconds(30);
  // Either sign ends the wait: a new link, or one more note in the transcript than when the line
  // was opened.
  while (linkInode(link_) == lineInode_ && count(transcript(), kLeftTheLine) == leftBefore_) {
    if (Clock::now() > until) {
      ADD_FAILURE() << "the simulator did not notice the closed line";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  open();
}

// Keeps writing until all bytes are out, since a write may take only part of them. If the line
// hangs up or has no room for a second, the rest is dropped without a failure; the test notices at
// its next expect().
void HostSim::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size() && fd_ >= 0) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else {
      struct pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0 || (p.revents & (POLLHUP | POLLERR))) return;
    }
  }
}

int HostSim::readByte(int timeoutMs) {
  if (!unread_.empty()) {
    // The cast keeps bytes in 0 to 255, so 0xFF is not mistaken for the -1 that means no byte.
    int b = static_cast<unsigned char>(unread_[0]);
    unread_.erase(0, 1);
    return b;
  }
  if (fd_ < 0) return -1;
  struct pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return -1;
  char buffer[65536];
  ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n <= 0) return -1;
  unread_.assign(buffer, static_cast<size_t>(n));
  // unread_ now holds at least one byte, so this call returns from the first branch and goes no
  // deeper.
  return readByte(0);
}

// Takes one byte at a time and stops right behind the text, leaving later bytes in unread_ for the
// next call. On a timeout it records a failure and returns what came, so the test goes on.
std::string HostSim::expect(const std::string& text, int timeoutMs) {
  std::string got;
  auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (got.find(text) == std::string::npos) {
    // The time left is worked out anew for each byte, so a host that trickles output cannot
    // stretch the deadline.
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) {
      ADD_FAILURE() << "expected \"" << text << "\", got \"" << got << "\"";
      return got;
    }
    int b = readByte(left);
    if (b >= 0) got.push_back(static_cast<char>(b));
  }
  return got;
}

// Runs for the full time even when bytes come early, and silence is no failure here; the caller
// judges the result.
std::string HostSim::readFor(int ms) {
  std::string got;
  auto until = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) return got;
    int b = readByte(left);
    if (b >= 0) got.push_back(static_cast<char>(b));
  }
}

std::string HostSim::readUntilHangUp(int timeoutMs) {
  // Bytes already fetched by an earlier read come first, or the start of the text would be
  // missing.
  std::string got = unread_;
  unread_.clear();
  auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (fd_ >= 0) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
    if (left <= 0) {
      ADD_FAILURE() << "the line was not dropped; got \"" << got << "\"";
      return got;
    }
    struct pollfd p{fd_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline is checked.
    if (poll(&p, 1, left) <= 0) continue;
    if (!(p.revents & POLLIN)) return got;   // hung up, nothing left to read
    char buffer[65536];
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return got;   // the simulator's side is gone
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// The wait begins with any bytes still unread and includes the echo, so a prompt that is part of
// the command itself can be met by the echo alone.
std::string HostSim::command(const std::string& cmd, const std::string& prompt, int timeoutMs) {
  send(cmd + "\r");
  return expect(prompt, timeoutMs);
}

std::string HostSim::dial() {
  std::string said = command("\rATZ", "OK\r\n");
  said += command("\rAT&F E0 V1 X4", "OK\r\n");
  send("\rATDT555-0100\r");
  said += expect("CONNECT");
  // Reads the rest of the result line, such as " 9600", so that it does not turn up in the text
  // logon() returns.
  said += expect("\r\n");
  return said;
}

std::string HostSim::logon(const std::string& password) {
  // The wake-up is a bare ETX with no carriage return. Each answer after it waits for its
  // question, and the text returned runs through the greeting to the first "OK" line.
  send("\x03");
  std::string said = expect("Host Name: ");
  said += command("CIS", "User ID: ");
  said += command("71234,567;TTY", "Password: ");
  send(password + "\r");
  said += expect("\r\nOK\r\n");
  return said;
}

std::string HostSim::hangUp() {
  // The line has to be quiet for the 300 ms guard time before the pluses; 350 leaves a margin.
  // With a shorter pause they would pass to the host as data and no "OK" would come.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  send("+++");
  std::string said = expect("OK\r\n");
  said += command("\rATH0", "OK\r\n");
  return said;
}

// Read from disk at each call, so a test sees what the simulator has written up to that moment.
std::string HostSim::transcript() const { return readFile(dir_ + "/transcript.txt"); }
std::string HostSim::recorded(const std::string& file) const { return readFile(dir_ + "/record/" + file); }

}  // namespace hostsim::testing
