// serial_port_test.cpp: the serial port over a real pseudo-terminal and a loopback socket.
#include "zephyn/serial/return_codes.h"
#include "zephyn/serial/serial_port.h"

#include "pseudo_terminal.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace zephyn::serial;

namespace {

// Reads until `want` bytes came or ms ran out; reads at least once, however late this thread runs.
std::string readFor(SerialLine& line, size_t want, int ms = 10000) {
  std::string got;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    line.read(got, 4096);
    if (got.size() >= want) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
  return got;
}

// The hang-up reaches the port when the kernel has delivered it: wait for that, within a generous limit.
bool carrierGoesAway(SerialPort& p) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (p.status().carrier && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return !p.status().carrier;
}

std::string readFd(int fd, size_t want) {
  std::string got;
  char buf[256];
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.size() < want && std::chrono::steady_clock::now() < end) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, n);
    else std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return got;
}

struct Pty : zephyn::testing::PseudoTerminal {
  Pty() { EXPECT_GE(master, 0) << "no pseudo-terminal"; }
};

// A socket bound to a loopback port of its own, listening or not, and the "tcp:" port name that reaches it.
struct LoopbackSocket {
  int fd = -1;
  std::string portName;
  explicit LoopbackSocket(bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || (listening && ::listen(fd, 1) != 0)) {
      ::close(fd);
      fd = -1;
      return;
    }
    portName = "tcp:127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  }
  ~LoopbackSocket() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether the descriptor turns readable within `ms` (what a window's socket notifier waits for).
bool readableWithin(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 1 && (p.revents & (POLLIN | POLLHUP)) != 0;
}

}  // namespace

TEST(SerialPort, BadNamesAndSettingsGiveThePackCodes) {
  SerialPort p;
  EXPECT_EQ(p.open("LPT1", {}), kInvalidPort);
  EXPECT_EQ(p.open("/nonexistent/ttyX", {}), kUartNotFound);
  Pty pty;
  EXPECT_EQ(p.open(pty.path, {1234, 0, 8, 1}), kInvalidBaud);
  EXPECT_EQ(p.open(pty.path, {2400, 7, 8, 1}), kInvalidParity);
  EXPECT_EQ(p.open(pty.path, {2400, 0, 8, 3}), kInvalidStopBits);
  EXPECT_EQ(p.open(pty.path, {2400, 0, 9, 1}), kInvalidDataBits);
  EXPECT_FALSE(p.status().open);
  std::string s;
  EXPECT_EQ(p.read(s, 10), kPortNotOpen);
  EXPECT_EQ(p.send("x"), kPortNotOpen);
  EXPECT_EQ(p.setDtr(false), kDtrBeforeOpen);
  EXPECT_EQ(p.close(), kPortNotOpen);
  EXPECT_EQ(p.setBufferSizes(127, 4096), kBufferTooSmall);
}

TEST(SerialPort, PseudoTerminalCarriesBytesBothWaysAndLosesCarrierWhenThePeerCloses) {
  Pty pty;
  SerialPort p;
  ASSERT_EQ(p.open(pty.path, {115200, 0, 8, 1}), kOk);
  EXPECT_TRUE(p.status().open);
  EXPECT_TRUE(p.status().carrier);
  EXPECT_EQ(p.send("ATZ\r"), kOk);
  EXPECT_EQ(readFd(pty.master, 4), "ATZ\r");   // raw: no CR translation on the way out
  std::string bin("\r\n\x05\x00\xff", 5);
  ASSERT_EQ(::write(pty.master, bin.data(), bin.size()), 5);
  EXPECT_EQ(readFor(p, 5), bin);               // raw: the port translates nothing
  std::string nothing;
  EXPECT_EQ(p.read(nothing, 100), kOk);        // an empty read of a terminal is not a hang-up
  EXPECT_EQ(nothing, "");
  EXPECT_TRUE(p.status().carrier);
  EXPECT_FALSE(p.status().linkLost);
  ::close(pty.master);
  pty.master = -1;
  EXPECT_EQ(readFor(p, 1, 50), "");
  EXPECT_FALSE(p.status().carrier);
  EXPECT_TRUE(p.status().linkLost);
  EXPECT_EQ(p.send("into the void"), kOk);
  EXPECT_EQ(p.close(), kOk);
}

TEST(SerialPort, BufferStatusAndClearingTheReceiveQueue) {
  Pty pty;
  SerialPort p;
  ASSERT_EQ(p.open(pty.path, {}), kOk);
  ASSERT_EQ(::write(pty.master, "0123456789", 10), 10);
  BufferStatus st;
  for (int i = 0; i < 200 && st.receive < 10; ++i) {
    p.bufferStatus(st);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(st.receive, 10u);
  EXPECT_EQ(p.clearReceive(), kOk);
  p.bufferStatus(st);
  EXPECT_EQ(st.receive, 0u);
  std::string s;
  p.read(s, 100);
  EXPECT_EQ(s, "");
}

// On a pseudo-terminal what was sent is in the peer's hands at once (nothing is queued on our side), as on
// a socket: clearing the transmit queue must not take it back. A B Plus failure packet sent on cancel was
// lost this way when the hang-up that follows cleared the queue before the peer had read it.
TEST(SerialPort, ClearingTheTransmitQueueOfAPseudoTerminalKeepsWhatWasSent) {
  for (int round = 0; round < 50; ++round) {
    Pty pty;
    SerialPort p;
    ASSERT_EQ(p.open(pty.path, {}), kOk);
    ASSERT_EQ(p.send("failure packet"), kOk);
    EXPECT_EQ(p.clearTransmit(), kOk);
    ASSERT_EQ(readFd(pty.master, 14), "failure packet") << "round " << round;
  }
}

TEST(SerialPort, TextLongerThanTheTransmitBufferIsRefused) {
  Pty pty;
  SerialPort p;
  ASSERT_EQ(p.open(pty.path, {}), kOk);
  ASSERT_EQ(p.setBufferSizes(4096, 128), kOk);
  EXPECT_EQ(p.send(std::string(129, 'x')), kTooLongForBuffer);
  EXPECT_EQ(p.send(std::string(128, 'x')), kOk);
}

TEST(SerialPort, TcpLineConnectsTurnsReadableAndNoticesTheHangUp) {
  LoopbackSocket server(true);
  ASSERT_GE(server.fd, 0);
  SerialPort p;
  ASSERT_EQ(p.open(server.portName, {}), kOk);
  int peer = ::accept(server.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_TRUE(p.status().carrier);
  p.send("hello");
  EXPECT_EQ(readFd(peer, 5), "hello");
  EXPECT_FALSE(readableWithin(p.readableDescriptor(), 0));
  ASSERT_EQ(::write(peer, "bye", 3), 3);
  EXPECT_TRUE(readableWithin(p.readableDescriptor(), 10000));
  ::close(peer);
  EXPECT_EQ(readFor(p, 3), "bye");
  EXPECT_TRUE(carrierGoesAway(p));
  EXPECT_TRUE(p.status().linkLost);
}

TEST(SerialPort, TcpRefusedConnectionIsAMissingDevice) {
  // A port of our own that is bound but not listening refuses for sure, whatever else runs on the machine.
  LoopbackSocket closed(false);
  ASSERT_GE(closed.fd, 0);
  SerialPort p;
  EXPECT_EQ(p.open(closed.portName, {}), kUartNotFound);
}

TEST(SerialPort, DescriptorTurnsReadableWhenBytesArriveAndIsGoneWhenClosed) {
  SerialPort p;
  EXPECT_EQ(p.readableDescriptor(), -1);
  Pty pty;
  ASSERT_EQ(p.open(pty.path, {}), kOk);
  int fd = p.readableDescriptor();
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(readableWithin(fd, 0));
  ASSERT_EQ(::write(pty.master, "RING", 4), 4);
  EXPECT_TRUE(readableWithin(fd, 10000));
  EXPECT_EQ(readFor(p, 4), "RING");
  EXPECT_FALSE(readableWithin(fd, 0));   // read empty: quiet again
  EXPECT_EQ(p.close(), kOk);
  EXPECT_EQ(p.readableDescriptor(), -1);
}
