// host_texts_test.cpp: the modem's answers, the logon texts and forum greetings, read from text alone.
#include "zephyn/online/host_texts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zephyn::online;

TEST(ModemAnswers, TheConfiguredAnswersOrTheStandardOnesInTheirOrder) {
  ModemSettings standard;
  ModemSettings own;
  // The blanks around the word must be trimmed, or "LINKED 9600" would not match below.
  own.connect = " LINKED ";
  own.busy = "ENGAGED";
  own.noCarrier = "LOST";
  own.ok = "READY";
  struct Case {
    const char* line;
    const ModemSettings* modem;
    ModemAnswer expected;
  };
  // Letter case does not matter, and the word may stand anywhere in the line, as "carrier LOST"
  // shows. A line without a known word, such as "NO DIALTONE", gives Other, as does an empty one.
  const Case cases[] = {
      {"CONNECT 2400", &standard, ModemAnswer::Connect},
      {"connect", &standard, ModemAnswer::Connect},
      {"BUSY", &standard, ModemAnswer::Busy},
      {"NO CARRIER", &standard, ModemAnswer::NoCarrier},
      {"NO DIALTONE", &standard, ModemAnswer::Other},
      {"", &standard, ModemAnswer::Other},
      {"CONNECT BUSY", &standard, ModemAnswer::Connect},   // the first in the order wins
      {"LINKED 9600", &own, ModemAnswer::Connect},
      {"CONNECT 2400", &own, ModemAnswer::Other},           // configured answers replace the standard ones
      {"ENGAGED", &own, ModemAnswer::Busy},
      {"carrier LOST", &own, ModemAnswer::NoCarrier},
  };
  for (const Case& c : cases) EXPECT_EQ(modemAnswer(c.line, *c.modem), c.expected) << c.line;
  // The modem's echo of the command comes first, so the whole text is searched for the OK word and
  // not just its first line.
  EXPECT_TRUE(modemAccepted("ATZ\r\nOK\r\n", standard));
  EXPECT_FALSE(modemAccepted("ERROR", standard));
  EXPECT_TRUE(modemAccepted("ready", own));
  // A configured word takes the place of the standard one, so plain OK no longer counts.
  EXPECT_FALSE(modemAccepted("OK", own));
}

TEST(LogonTexts, QuestionsAndGreetingLines) {
  // The questions are recognised in either letter case. One that is not known, or an empty text,
  // gives Other.
  EXPECT_EQ(logonQuestion("Host Name: "), LogonQuestion::HostName);
  EXPECT_EQ(logonQuestion("user id:"), LogonQuestion::UserId);
  EXPECT_EQ(logonQuestion("Password: "), LogonQuestion::Password);
  EXPECT_EQ(logonQuestion("Terminal type?"), LogonQuestion::Other);
  EXPECT_EQ(logonQuestion(""), LogonQuestion::Other);

  struct Case {
    const char* line;
    bool refused, mailWaiting, accepted, ok;
  };
  // The flags are set independently: "CompuServe Mail" counts both as mail waiting and as an
  // accepted logon. For ok the word must be alone on its line once blanks are trimmed, so "OK,
  // then" sets nothing.
  const Case cases[] = {
      {"?? LOGIN", true, false, false, false},
      {"You have Electronic MAIL waiting.", false, true, false, false},
      {"  CompuServe Mail  ", false, true, true, false},
      {"CompuServe Information Service", false, false, true, false},
      {"Copyright (c) 1995", false, false, true, false},
      {"All Rights Reserved", false, false, true, false},
      {" ok ", false, false, false, true},
      {"OK, then", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    LogonLine l = readLogonLine(c.line);
    EXPECT_EQ(l.refused, c.refused) << c.line;
    EXPECT_EQ(l.mailWaiting, c.mailWaiting) << c.line;
    EXPECT_EQ(l.accepted, c.accepted) << c.line;
    EXPECT_EQ(l.ok, c.ok) << c.line;
  }
}

TEST(ForumGreeting, ReadsTheFieldsInTheHostsOrder) {
  ForumGreeting g;
  // The fields are expected in this order, and a line for a field already passed is ignored.
  const std::vector<std::string> lines = {
      "One moment please...",
      "Welcome to the Writers Forum, Administrator Jane",
      "Hello, Pat Doe",
      "Last visit: 02/27/95 21:14",
      "Messages: 1201 to 1350",
      "Last read: 1290",
      "Sections selected: 1,3,5",
      "Members in conference: 12345678901234",
      "News flash: Contest results posted",
      "Last visit: 01/01/90 00:00",   // out of order: already read
      "3 messages waiting.",
  };
  std::vector<bool> taken;
  // One object takes all the lines, because what it makes of a line depends on those it has read
  // before.
  for (const auto& l : lines) taken.push_back(g.take(l));
  EXPECT_FALSE(taken[0]);
  EXPECT_TRUE(taken[1]);
  EXPECT_TRUE(g.hello);
  EXPECT_EQ(g.title, "Welcome to the Writers Forum, Administrator Jane");
  // Still the first date: the second "Last visit" line would have given 01/01/90 had it been read
  // again.
  EXPECT_EQ(g.lastVisitDate, "02/27/95");
  EXPECT_EQ(g.lastVisitTime, "21:14");
  EXPECT_EQ(g.lowMessage, "1201");
  EXPECT_EQ(g.highMessage, "1350");
  EXPECT_EQ(g.lastRead, "1290");
  EXPECT_EQ(g.sections, "1,3,5");
  // The line gives fourteen digits, of which the first ten are kept.
  EXPECT_EQ(g.members, "1234567890");   // ten characters at most
  EXPECT_EQ(g.flash, "Contest results posted");
  // Found even after the out-of-order line, which therefore does not end the reading.
  EXPECT_TRUE(g.messagesWaiting);
}

TEST(ForumGreeting, EdgesOfItsLines) {
  struct Case {
    const char* line;
    bool taken;
    const char *visitDate, *visitTime, *low, *high;
  };
  // A "Messages:" line is taken here with no "Last visit" before it, so earlier fields may be
  // missing. A keyword with nothing after it is still taken and leaves its fields empty.
  const Case cases[] = {
      {"Exiting WRITERS", false, "", "", "", ""},
      {"Visiting the forum", false, "", "", "", ""},
      {"Last visit:", true, "", "", "", ""},             // nothing after the keyword
      {"Last visit: 02/27/95", true, "02/27/95", "", "", ""},
      {"Messages: 1201", true, "", "", "1201", ""},       // no " TO ": the whole range is the low number
      {"MESSAGES:   7 TO 9  ", true, "", "", "7", "9"},
  };
  for (const Case& c : cases) {
    // A new object for each row, so that no row depends on the place reached by the one before.
    ForumGreeting g;
    EXPECT_EQ(g.take(c.line), c.taken) << c.line;
    EXPECT_EQ(g.lastVisitDate, c.visitDate) << c.line;
    EXPECT_EQ(g.lastVisitTime, c.visitTime) << c.line;
    EXPECT_EQ(g.lowMessage, c.low) << c.line;
    EXPECT_EQ(g.highMessage, c.high) << c.line;
    EXPECT_FALSE(g.hello) << c.line;
  }
}
