// engine_texts_test.cpp: the error table, line parameters, timing and logon settings, the log file name.
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/file_table.h"

#include <gtest/gtest.h>

using namespace zephyn::online;

// Covers the codes from 9 down to -28 with no gap. Two numbers inside that range, -6 and -18, have
// no message of their own and must give "UNKNOWN ERROR" with the number, as must 9 and -28 at its
// ends. Code 0 means no error and gives an empty text. Codes -15 and -25 share one wording, so a
// text cannot be turned back into its code.
TEST(CommErrorText, EveryMessageOfTheTable) {
  // Starts with a blank because it is joined straight onto the short texts of -10 and -14.
  const std::string addendum =
      " defined in WINDOWS\nCheck Communication Settings\n(Base Port, IRQ, etc)\nUsing the WINDOWS CONTROL PANEL";
  struct Case {
    int code;
    std::string text;
  } cases[] = {
      {7, "Cannot Establish Contact with CompuServe Host\nCheck Telephone Numbers!"},
      {6, "Modem Not Responding Correctly,\nCheck Communication Settings!"},
      {5, "Communications Cancelled!"},
      {4, "CompuServe Host NOT RESPONDING CORRECTLY!"},
      {3, "CompuServe Host NOT RESPONDING!"},
      {2, "Userid or Password INCORRECTLY specified!"},
      {1, "Lost PHONE Connection with the Host!"},
      {0, ""},
      {-1, "Invalid COM port specified!"},
      {-2, "Invalid BAUD rate specified!"},
      {-3, "Invalid PARITY specified!"},
      {-4, "Invalid STOPBITS specified!"},
      {-5, "Invalid DATABITS specified!"},
      {-6, "UNKNOWN ERROR -6"},
      {-7, "COM port NOT OPEN!"},
      {-8, "String TOO LONG to fit in XMIT Buffer!"},
      {-9, "UART NOT FOUND!"},
      {-10, "COM Port not Correctly" + addendum},
      {-11, "NO Terminal window set!"},
      {-12, "Invalid SERVICE REQUEST during a File Transfer!"},
      {-13, "Must open COM port PRIOR to DTR/RTS request!"},
      {-14, "Invalid IRQ number" + addendum},
      {-15, "Transfer ABORTED after 10 attempts!"},
      {-16, "Transfer Completed!"},
      {-17, "Cannot send a ZERO Length File!"},
      {-18, "UNKNOWN ERROR -18"},
      {-19, "Invalid BUFFERSIZE requested < 128 bytes!"},
      {-20, "SEND/RECV BUFFER too small for File Transfer!"},
      {-21, "TOO MANY in Batch Transfer (YMODEM) > 150!"},
      {-22, "Invalid FILESPEC for File Transfer!"},
      {-23, "No FILESPEC Specified for File Transfer!"},
      {-24, "Invalid PATHSPEC for File Transfer!"},
      {-25, "Transfer ABORTED after 10 attempts!"},
      {-26, "TOO MANY PORTS in use!"},
      {-27, "Invalid SERVICE REQUEST!"},
      {8, "Received text could NOT be stored; the session was stopped before anything else was asked of the host!"},
      {9, "UNKNOWN ERROR 9"},
      {-28, "UNKNOWN ERROR -28"},
  };
  // The code is printed on a mismatch, and the loop goes on, so one wrong text does not hide the
  // rows after it.
  for (const auto& c : cases) EXPECT_EQ(CommErrorText(c.code), c.text) << c.code;
}

TEST(LineParameters, FromTheCommunicationsRecord) {
  // Filled by position: port, speed, parity, data bits, stop bits, carrier detect. The parity word
  // becomes a number, here "Even" to 2.
  CommunicationsSettings c{"COM2:", "2400", "Even", "8", "1", "Check"};
  LineParameters p = deriveLineParameters(c);
  EXPECT_EQ(p.port, 2);
  EXPECT_EQ(p.baudRate, 2400);
  EXPECT_EQ(p.parity, 2);
  EXPECT_EQ(p.dataBits, 8);
  EXPECT_EQ(p.stopBits, 1);
  EXPECT_TRUE(p.checkCarrier);
  // The label keeps the port name as configured, colon included, and joins the rest as speed, data
  // bits, parity letter and stop bits: 2400, 8, E, 1.
  EXPECT_EQ(portLabel(c, p), "COM2: 2400,8E1");
  // An unknown parity word falls back to 0 instead of stopping the derivation.
  c.parity = "Xtra";
  c.carrierDetect = "Ignore";
  p = deriveLineParameters(c);
  EXPECT_EQ(p.parity, 0);
  EXPECT_FALSE(p.checkCarrier);
  // Lower-case "odd" still gives 1, so the parity word need not be capitalised.
  EXPECT_EQ(deriveLineParameters({"COM1:", "9600", "odd", "7", "2", ""}).parity, 1);
  // A device path may stand in place of a COM name. The label then shows the whole path, with N
  // for no parity.
  CommunicationsSettings path{"/home/pat/zephyn/ttySIM", "115200", "None", "8", "1", "Ignore"};
  EXPECT_EQ(portLabel(path, deriveLineParameters(path)), "/home/pat/zephyn/ttySIM 115200,8N1");
}

TEST(EngineSettings, TimingLogonTypeAndPriority) {
  // Seconds as text become milliseconds. Zero or an empty text takes the default of 30000, and a
  // very short time is raised to a floor: "0.2" would be 200 but gives 1000.
  EXPECT_EQ(hostResponseTimeFromSeconds("10"), 10000);
  EXPECT_EQ(hostResponseTimeFromSeconds("0"), 30000);
  EXPECT_EQ(hostResponseTimeFromSeconds(""), 30000);
  EXPECT_EQ(hostResponseTimeFromSeconds("0.2"), 1000);
  // Here the caller passes the default, already in milliseconds, and there is no one-second floor:
  // "0.5" stays 500. Zero, empty, unreadable and negative texts take the default.
  EXPECT_EQ(timingFromSeconds("45", 30000), 45000);
  EXPECT_EQ(timingFromSeconds("0", 5000), 5000);
  EXPECT_EQ(timingFromSeconds("", 150), 150);
  EXPECT_EQ(timingFromSeconds("0.5", 150), 500);
  EXPECT_EQ(timingFromSeconds("junk", 150), 150);
  EXPECT_EQ(timingFromSeconds("-3", 150), 150);
  // An empty type counts as TTY. The suffix carries one leading semicolon, added when the setting
  // lacks it and not doubled when it is there, while "[none]" in either letter case suppresses the
  // suffix altogether.
  EXPECT_EQ(logonTypeSuffix(""), ";TTY");
  EXPECT_EQ(logonTypeSuffix("TTY"), ";TTY");
  EXPECT_EQ(logonTypeSuffix(";[none]"), "");
  EXPECT_EQ(logonTypeSuffix("[NONE]"), "");
  EXPECT_EQ(logonTypeSuffix(";VT100"), ";VT100");
  // Priorities are held within 0 to 5000, both ends included.
  EXPECT_EQ(clampTransferPriority(9000), 5000);
  EXPECT_EQ(clampTransferPriority(-5), 0);
  EXPECT_EQ(clampTransferPriority(1234), 1234);
  EXPECT_TRUE(logActivityFrom("Always"));
  EXPECT_FALSE(logActivityFrom("Never"));
  EXPECT_FALSE(logActivityFrom(""));
}

TEST(EngineSettings, NoModemRule) {
  ModemSettings m;
  m.typeOfModem = ">NONE<";
  EXPECT_TRUE(m.noModem());
  // The marker is matched without regard to letter case, and text after it does not matter. A type
  // made of blanks also means no modem.
  m.typeOfModem = ">none< direct cable";
  EXPECT_TRUE(m.noModem());
  m.typeOfModem = "   ";
  EXPECT_TRUE(m.noModem());
  m.typeOfModem = "ZEPHYN SIMULATED MODEM";
  EXPECT_FALSE(m.noModem());
}

TEST(ActivityLog, MonthlyName) {
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, so 95 and 2 mean March 1995, which the name shows
  // as 9503. Noon in mid-month keeps the time zone from moving the date into another month.
  tm.tm_year = 95;
  tm.tm_mon = 2;
  tm.tm_mday = 15;
  tm.tm_hour = 12;
  std::time_t t = std::mktime(&tm);
  EXPECT_EQ(activityLogName(t), "ZPHN9503.LOG");
  // The "yymm" in the pattern is replaced where it stands and the text around it is kept: ABCD,
  // then 9503, then XY.TXT.
  EXPECT_EQ(activityLogName(t, "ABCDyymmXY.TXT"), "ABCD9503XY.TXT");
}
