// modem_logon_test.cpp: the modem's commands and results, the logon dialogue with its refusals, the
// forum greeting, OFF, the escape and the transcript, driven over the pty by the scripted client.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/pty_client.h"

using hostsim::testing::HostSim;

// Started first, on the link of a program directory that the program has not created yet (the way
// the README starts it on a fresh machine): the folder is made and the line is up.
TEST(Line, ThePtyLinksFolderIsMadeWhenMissing) {
  zephyn::testing::TempDir scratch("hostsim-link-folder");
  const std::string link = scratch.path() + "/share/zephyn/ttySIM";
  zephyn::testing::SimulatedService service;
  ASSERT_TRUE(service.start({"--pty", link, "--world", zephyn::testing::simulatedServiceWorld()},
                            scratch.path() + "/out", scratch.path() + "/err"))
      << hostsim::testing::readFile(scratch.path() + "/err");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(Modem, AnswersSetUpCommandsAndConnects) {
  HostSim sim;
  std::string said = sim.command("\rATZ", "OK\r\n");
  EXPECT_NE(said.find("ATZ"), std::string::npos) << "echo is on after ATZ";
  said = sim.command("\rAT&F E0 V1 X4", "OK\r\n");
  said = sim.command("\rATI", "OK\r\n");
  EXPECT_EQ(said.find("ATI"), std::string::npos) << "E0 turned the echo off";
  EXPECT_NE(said.find("ZEPHYN SIMULATED MODEM"), std::string::npos);
  sim.command("\rATV0", "0\r");
  sim.command("\rATV1 Q0 S7=45 M1 L2", "OK\r\n");
  sim.send("\rATDT555-0100\r");
  EXPECT_NE(sim.expect("\r\n").size(), 0u);
  EXPECT_NE(sim.expect("CONNECT 9600\r\n").find("CONNECT 9600"), std::string::npos);
}

TEST(Modem, BusyForTheFirstDialsThenConnects) {
  HostSim sim({"--busy", "2"});
  sim.command("\rATZ", "OK\r\n");
  sim.command("\rATDT555-0100", "BUSY\r\n");
  sim.command("\rATDT555-0100", "BUSY\r\n");
  sim.command("\rATDT555-0100", "CONNECT");
}

TEST(Modem, UnansweredDialEndsInNoCarrierWhenTheProgramGivesUp) {
  HostSim sim({"--no-answer", "always"});
  sim.command("\rATZ", "OK\r\n");
  sim.send("\rATDT555-0100\r");
  EXPECT_EQ(sim.readFor(400).find("CONNECT"), std::string::npos);
  // Any character cancels the dial, as on a real modem; the init that follows gets its OK.
  sim.send("\rAT&F E0 V1 X4\r");
  std::string said = sim.expect("OK\r\n");
  EXPECT_NE(said.find("NO CARRIER"), std::string::npos);
}

TEST(Modem, WrongNumberRingsUnanswered) {
  HostSim sim({"--number", "555-0100", "--no-answer-seconds", "1"});
  sim.command("\rATZ", "OK\r\n");
  std::string said = sim.command("\rATDT555-0199", "NO CARRIER\r\n", 4000);
  EXPECT_EQ(said.find("CONNECT"), std::string::npos);
  sim.command("\rATDT 555 0100", "CONNECT");
}

TEST(Logon, WakeUpHostNameUserIdPasswordAndGreeting) {
  HostSim sim;
  sim.dial();
  std::string greeting = sim.logon();
  EXPECT_NE(greeting.find("^C"), std::string::npos);
  EXPECT_NE(greeting.find("CompuServe Information Service"), std::string::npos);
  EXPECT_NE(greeting.find("Copyright"), std::string::npos);
  EXPECT_NE(greeting.find("All Rights Reserved"), std::string::npos);
  EXPECT_NE(greeting.find("You have Electronic Mail waiting."), std::string::npos);
  EXPECT_EQ(greeting.find("demo-secret"), std::string::npos) << "the password is not echoed";
  std::string top = sim.command("GO TOP", "Enter choice !");
  EXPECT_NE(top.find("GO TOP\r\n"), std::string::npos) << "commands are echoed";
  EXPECT_NE(top.find(" 8 Hobbies/Lifestyles/Education"), std::string::npos);
}

TEST(Logon, WrongPasswordIsRefusedAndAskedAgain) {
  HostSim sim;
  sim.dial();
  sim.send("\x03");
  sim.expect("Host Name: ");
  sim.command("CIS", "User ID: ");
  sim.command("71234,567;TTY", "Password: ");
  std::string said = sim.command("not-it", "Password: ");
  EXPECT_NE(said.find("?? LOGINE - Invalid entry - try again"), std::string::npos);
  EXPECT_EQ(said.find("CompuServe Information Service"), std::string::npos);
  // The engine starts again at the wake-up: ETX at a logon question restarts the dialogue.
  sim.send("\x03");
  sim.expect("Host Name: ");
  sim.command("CIS", "User ID: ");
  sim.command("71234,567", "Password: ");
  sim.send("demo-secret\r");
  sim.expect("\r\nOK\r\n");
}

TEST(Logon, RefusalModesAndTheLimit) {
  {
    HostSim sim({"--wrong-password-prompt", "userid"});
    sim.dial();
    sim.send("\x03");
    sim.expect("Host Name: ");
    sim.command("CIS", "User ID: ");
    sim.command("71234,567", "Password: ");
    EXPECT_NE(sim.command("wrong", "User ID: ").find("?? LOGINE"), std::string::npos);
  }
  {
    // Refused even with the right password, until the host gives up and drops the line.
    HostSim sim({"--reject-logons", "always", "--logon-attempts", "2"});
    sim.dial();
    sim.send("\x03");
    sim.expect("Host Name: ");
    sim.command("CIS", "User ID: ");
    sim.command("71234,567", "Password: ");
    sim.command("demo-secret", "Password: ");
    std::string said = sim.command("demo-secret", "NO CARRIER\r\n");
    EXPECT_NE(said.find("?? LOGINE"), std::string::npos);
    EXPECT_EQ(said.find("Information Service"), std::string::npos);
  }
  {
    HostSim sim({"--user", "70000,1", "--password", "other"});
    sim.dial();
    sim.send("\x03");
    sim.expect("Host Name: ");
    EXPECT_NE(sim.command("XYZ", "Host Name: ").find("Host is unavailable"), std::string::npos);
    sim.command("CIS", "User ID: ");
    sim.command("70000,1", "Password: ");
    sim.send("other\r");
    sim.expect("\r\nOK\r\n");
  }
}

TEST(Forum, GreetingCarriesTheLinesTheEngineReads) {
  HostSim sim;
  sim.dial();
  sim.logon();
  std::string greeting = sim.command("GO WRITERS", "Forum !");
  for (const char* text : {"One moment please...", "Welcome to Writers' Workshop Forum, V. 4C(232)",
                           "Hello, Pat Example", "Last visit:  28-Mar-95  20:11:42", "Forum messages:   1201 to   1211",
                           "Last message you've read:   1203", "Sections selected: All", "Members in conference: 2",
                           "You have 2 message(s) waiting.",
                           "News FLASH: The spring short-story contest closes on 30 April."})
    EXPECT_NE(greeting.find(std::string(text) + "\r\n"), std::string::npos) << text;
  // A forum with a bulletin pauses before its prompt; leaving the first forum says so first.
  std::string garden = sim.command("GO CIS:GARDEN", "Press <CR> !");
  EXPECT_NE(garden.find("Exiting at "), std::string::npos);
  EXPECT_NE(garden.find("Thank you for visiting Writers' Workshop Forum"), std::string::npos);
  EXPECT_EQ(garden.find("read:", garden.find("Thank you")) == std::string::npos ? 0 : 1, 1) << "the new greeting follows";
  EXPECT_NE(sim.command("", "Forum !").find(""), std::string::npos);
}

TEST(Forum, UnknownWordsAndMenuNames) {
  HostSim sim;
  sim.dial();
  sim.logon();
  EXPECT_NE(sim.command("GO NOSUCH", "NOSUCH is unrecognized!").size(), 0u);
  EXPECT_NE(sim.command("FROBNICATE", "FROBNICATE is unrecognized!").size(), 0u);
  // A word holding "LIB" would read as the library prompt: it is left out.
  EXPECT_NE(sim.command("GO LIBRARY", "Command is unrecognized!").size(), 0u);
  // A menu of forums is long (more than 100 lines) and pauses at "More !".
  std::string menu = sim.command("GO HOBBIES", "More !");
  menu += sim.command("", "More !");
  menu += sim.command("", "More !");
  menu += sim.command("", "More !");
  menu += sim.command("", "Enter choice !");
  int lines = 0;
  for (char c : menu) lines += c == '\n' ? 1 : 0;
  EXPECT_GT(lines, 100);
}

TEST(Logoff, OffShowsConnectTimeAndDropsTheLine) {
  HostSim sim;
  sim.dial();
  sim.logon();
  sim.command("GO PCTECH", "Forum !");
  std::string off = sim.command("OFF", "NO CARRIER\r\n");
  EXPECT_NE(off.find("Exiting at "), std::string::npos);
  EXPECT_NE(off.find("Thank you for using CompuServe!"), std::string::npos);
  EXPECT_NE(off.find("Off at "), std::string::npos);
  EXPECT_NE(off.find("Connect time = 0:00"), std::string::npos);
  // The modem is back in its command state: "+++" is no escape there, the hang-up and reset get their OKs.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  sim.send("+++");
  EXPECT_EQ(sim.readFor(500).find("OK"), std::string::npos);
  sim.command("\rATH0", "OK\r\n");
  sim.command("\rATZ", "OK\r\n");
}

TEST(Escape, PlusesWithGuardTimeReachTheModemAndAtoGoesBack) {
  HostSim sim;
  sim.dial();
  sim.logon();
  // Pluses inside a command are data.
  EXPECT_NE(sim.command("GO +++", "is unrecognized!").find("+++"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  sim.send("+++");
  sim.expect("OK\r\n");
  sim.command("ATO", "CONNECT");
  sim.command("GO ASTRO", "Forum !");
  sim.hangUp();
  // Hung up: the host is gone; the modem answers commands again.
  sim.command("\rAT", "OK\r\n");
}

TEST(Escape, ClosingThePortDropsTheCallAndTheNextCallStartsAfresh) {
  HostSim sim;
  sim.dial();
  sim.logon();
  sim.reopen();
  sim.dial();
  sim.logon();
}

TEST(Transcript, ShowsEachStepWithTheDirectionsAndMasksThePassword) {
  HostSim sim;
  sim.dial();
  sim.logon();
  sim.command("OFF", "NO CARRIER\r\n");
  std::string t = sim.transcript();
  EXPECT_NE(t.find("<  \\rATZ\\r"), std::string::npos) << t;
  EXPECT_NE(t.find(">  CONNECT 9600\\r\\n"), std::string::npos);
  EXPECT_NE(t.find("#  modem: connected"), std::string::npos);
  EXPECT_NE(t.find(">  Host Name: "), std::string::npos);
  EXPECT_NE(t.find("<  ***********\\r"), std::string::npos);
  EXPECT_EQ(t.find("demo-secret"), std::string::npos);
  EXPECT_NE(t.find("#  host: logon accepted for 71234,567"), std::string::npos);
  EXPECT_NE(t.find("#  host: logged off"), std::string::npos);
  // Every line carries a time stamp.
  for (auto& line : hostsim::testing::splitLines(t)) EXPECT_EQ(line.size() > 13 ? line[2] : ' ', ':') << line;
}
