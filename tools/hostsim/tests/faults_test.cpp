// faults_test.cpp: the injected faults seen from the program's side (a silent or slow host, a carrier
// dropped after so many bytes, a network that never wakes) and the loopback socket transport.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "command_output.h"
#include "simulated_service.h"
#include "support/pty_client.h"
#include "temp_dir.h"

using hostsim::testing::HostSim;
using Clock = std::chrono::steady_clock;

TEST(Faults, SilentHostAfterSoManyCommands) {
  // The logon does not use up the count: GO TOP is the one command answered, and GO WRITERS is the
  // first to meet silence.
  HostSim sim({"--silent-after", "1"});
  sim.dial();
  sim.logon();
  sim.command("GO TOP", "Enter choice !");
  sim.send("GO WRITERS\r");
  // readFor listens for the whole 600 ms and returns whatever came, so an empty result rules out a
  // late echo as well as an answer.
  EXPECT_EQ(sim.readFor(600), "") << "no echo and no answer";
  // The modem still hears the escape: the call can be hung up.
  sim.hangUp();
  EXPECT_NE(sim.transcript().find("fault: the host stops answering"), std::string::npos);
}

TEST(Faults, SilentRightAfterTheLogonAndANetworkThatNeverWakes) {
  {
    // With a count of zero the logon still completes, and the very first command after it goes
    // unanswered.
    HostSim sim({"--silent-after", "0"});
    sim.dial();
    sim.logon();
    sim.send("GO TOP\r");
    EXPECT_EQ(sim.readFor(500), "");
  }
  {
    HostSim sim({"--silent-wake"});
    sim.dial();
    sim.send("\x03");
    EXPECT_EQ(sim.readFor(500), "");
    // The wake-up is tried twice, because a program would repeat it; the second must not bring up
    // "Host Name: " either.
    sim.send("\x03");
    EXPECT_EQ(sim.readFor(300), "");
  }
}

TEST(Faults, SlowHostAnswersLate) {
  HostSim sim({"--slow-ms", "400"});
  sim.dial();
  sim.logon();
  sim.send("GO TOP\r");
  // The clock starts after the bytes are sent, so the host's delay may already be running. Asking
  // for 350 ms of the 400 leaves room for that.
  auto start = Clock::now();
  // The echo itself is awaited, so the delay is shown to come before the first byte of the answer
  // and not only before the page.
  sim.expect("GO TOP\r\n");
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_GE(waited, 350);
  sim.expect("Enter choice !");
}

TEST(Faults, CarrierDroppedAfterSoManyBytesOnceOnly) {
  // 150 bytes puts the cut inside the greeting: "Information Service" still gets through and "All
  // Rights Reserved" does not. A longer or shorter greeting in the world would move the cut and
  // upset both checks.
  HostSim sim({"--drop-after-bytes", "150"});
  sim.dial();
  sim.send("\x03");
  sim.expect("Host Name: ");
  // All three answers go out at once, without waiting for the questions, because the line may drop
  // before a later wait could be met. readUntilHangUp then gathers everything up to the drop.
  sim.send("CIS\r71234,567\rdemo-secret\r");
  std::string said = sim.readUntilHangUp();
  // The greeting is cut: the line went away in the middle.
  EXPECT_NE(said.find("Information Service"), std::string::npos) << said;
  EXPECT_EQ(said.find("All Rights Reserved"), std::string::npos);
  EXPECT_EQ(sim.readByte(200), -1);
  EXPECT_NE(sim.transcript().find("fault: carrier dropped after 150 bytes"), std::string::npos);
  // A fresh line under the same link; the next call goes through.
  sim.reopen();
  sim.dial();
  sim.logon();
}

TEST(Faults, WhatWasSentBeforeTheDropWaitsForAProgramThatReadsLate) {
  HostSim sim({"--drop-after-bytes", "150"});
  sim.dial();
  sim.send("\x03");
  sim.expect("Host Name: ");
  sim.send("CIS\r71234,567\rdemo-secret\r");
  // The program is kept from reading for a while, as on a loaded machine; the line goes meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  std::string said = sim.readUntilHangUp();
  EXPECT_NE(said.find("Information Service"), std::string::npos) << said;
  EXPECT_EQ(sim.readByte(200), -1);
}

TEST(Faults, DroppedCarrierAsNoCarrierText) {
  HostSim sim({"--drop-after-bytes", "150", "--drop-style", "message"});
  sim.dial();
  sim.send("\x03");
  sim.expect("Host Name: ");
  sim.send("CIS\r71234,567\rdemo-secret\r");
  // In this style the line stays open and the loss is only announced as text, so the test waits
  // for the words and not for a hang-up. The ATZ below goes over the same descriptor, with no
  // reopen().
  std::string said = sim.expect("NO CARRIER\r\n");
  EXPECT_EQ(said.find("All Rights Reserved"), std::string::npos);
  sim.command("\rATZ", "OK\r\n");
}

TEST(Transport, LoopbackSocketServesOneCallAtATime) {
  zephyn::testing::TempDir scratch("hostsim-tcp");
  zephyn::testing::SimulatedService service;
  // Port 0 lets the system pick a free port, so parallel runs do not collide. The port actually
  // taken is read back from readyOn().
  ASSERT_TRUE(service.start({"--tcp", "127.0.0.1:0", "--world", zephyn::testing::simulatedServiceWorld(), "--dial-ms", "20"},
                            scratch.file("out.txt"), scratch.file("err.txt")))
      << zephyn::testing::readText(scratch.file("err.txt"));
  std::string ready = service.readyOn();
  // Searching backwards from position 0 can match only at the start, so this is a "begins with"
  // test.
  ASSERT_EQ(ready.rfind("tcp:127.0.0.1:", 0), 0u) << ready;
  int port = std::atoi(ready.c_str() + ready.rfind(':') + 1);

  auto call = [&](bool logOn) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    EXPECT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Sends, then collects until the wanted text arrives or five seconds pass. The collected text
    // is local to each call, so bytes received beyond the wanted text are lost to the next one;
    // each wait must therefore name something that comes after its own send.
    auto talk = [&](const std::string& send, const std::string& want) {
      ::send(s, send.data(), send.size(), 0);
      std::string got;
      auto until = Clock::now() + std::chrono::seconds(5);
      while (got.find(want) == std::string::npos && Clock::now() < until) {
        struct pollfd q{s, POLLIN, 0};
        // Short polls of 100 ms let the loop look at the deadline even when the host says nothing.
        if (poll(&q, 1, 100) > 0) {
          char b[4096];
          ssize_t k = recv(s, b, sizeof b, 0);
          if (k <= 0) break;
          got.append(b, static_cast<size_t>(k));
        }
      }
      EXPECT_NE(got.find(want), std::string::npos) << got;
    };
    talk("ATZ\r", "OK\r\n");
    talk("ATDT555-0100\r", "CONNECT 9600");
    if (logOn) {
      talk("\x03", "Host Name: ");
      talk("CIS\r", "User ID: ");
      talk("71234,567\r", "Password: ");
      talk("demo-secret\r", "\r\nOK\r\n");
      talk("OFF\r", "NO CARRIER");
    }
    close(s);
  };
  call(false);   // hanging up by closing the socket
  // The second call can only succeed if the first one, closed without logging off, has freed the
  // modem.
  call(true);
}

TEST(Options, HelpDocumentsEveryFlagAndBadValuesAreRefused) {
  const zephyn::testing::CommandOutput run = zephyn::testing::runCommand(zephyn::testing::simulatedServiceBinary() + " --help");
  const std::string& help = run.out;
  EXPECT_EQ(run.status, 0);
  for (const char* flag : {"--pty", "--tcp", "--world", "--record", "--transcript", "--line-rate", "--busy", "--no-answer",
                           "--reject-logons", "--silent-after", "--drop-after-bytes", "--drop-in-transfer",
                           "--corrupt-rate", "--lose-rate", "--slow-ms", "--bplus-window", "--bplus-check", "--bplus-quote",
                           "--bplus-resume"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  // The cases differ in kind: values out of range, an unknown flag, two transports at once, and an
  // address that is not loopback.
  for (const char* bad : {" --pty /tmp/x --bplus-block 100", " --pty /tmp/x --corrupt-rate 2", " --nonsense",
                          " --pty /tmp/x --tcp 127.0.0.1:1", " --tcp 10.0.0.1:2323"}) {
    std::string cmd = zephyn::testing::simulatedServiceBinary() + bad + " 2>/dev/null";
    // system() waits for the command to end, so a bad line that was accepted would hold the test
    // here while the simulator serves.
    EXPECT_NE(system(cmd.c_str()), 0) << bad;
  }
}

TEST(Pacing, LineRateLimitsWhatTheHostSends) {
  HostSim sim({"--line-rate", "2400"});
  sim.dial();
  sim.logon();
  sim.send("GO TOP\r");
  auto start = Clock::now();
  std::string page = sim.expect("Enter choice !");
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // 240 characters a second: the page cannot arrive faster than its length allows.
  EXPECT_GE(seconds, 0.8 * static_cast<double>(page.size()) / 240.0) << page.size() << " bytes in " << seconds << " s";
}
