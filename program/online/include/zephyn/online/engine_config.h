// engine_config.h: what the online engine takes from the configuration and the program settings, as plain values.
#pragma once

#include "zephyn/serial/modem_record.h"
#include "zephyn/serial/port_record.h"

#include <optional>
#include <string>

namespace zephyn::online {

// The communications record's six fields, as stored ("COM1:", "2400", "None", "8", "1", "Ignore").
// The stored communications record, as the shell keeps it.
using CommunicationsSettings = serial::PortRecord;

// The line parameters the engine derives from them.
struct LineParameters {
  int port = 0;           // value of the port name's last two characters
  long baudRate = 0;
  int parity = 0;         // position of the parity word's first letter in "NOEMS", minus one; unknown: 0
  int dataBits = 0;
  int stopBits = 0;
  bool checkCarrier = false;
};
LineParameters deriveLineParameters(const CommunicationsSettings& comm);
// "COM2: 2400,8N1" (a device path or socket shows itself instead of "COMn").
std::string portLabel(const CommunicationsSettings& comm, const LineParameters& line);

struct DialingSettings {
  std::string number;
  int maxWaitSeconds = 0;
  int redials = 0;
  int redialWaitSeconds = 0;
  std::string logonScript;
};

// The stored modem record and the modem's type.
struct ModemSettings : serial::ModemRecord {
  std::string typeOfModem;
  // No modem: the first six characters are ">NONE<" (any case) or the type is empty after trimming.
  bool noModem() const;
};

struct UserInformation {
  std::string name, userId, password;   // the password in clear, as the logon sends it
};

struct Directories {
  std::string control, script, message, download;   // stored forms ("&ZephynPath\..." allowed)
};

// The timing keys of "Pgm Options" in milliseconds, each raised to its minimum.
struct EngineTiming {
  long commandRecognitionMs = 150;
  long maxCisResponseMs = 30000;
  long minModemCharDelayMs = 150;
  long maxModemResponseMs = 5000;
  long errorMessageDelayMs = 3000;
  long animateDelayMs = 250;
};
// A stored number of seconds (fractions allowed; missing or bad reads as 0) in ms, raised to `minimumMs`.
long timingFromSeconds(const std::string& stored, long minimumMs);
// "MaximumCisResponseTime": a stored wait is used as it is (10 waits 10 seconds, at least one second);
// 0, missing or bad waits 30 seconds.
long hostResponseTimeFromSeconds(const std::string& stored);

// "LogonCisType": empty gives ";TTY"; a value without a leading ";" gets one; ";[NONE]" gives nothing.
std::string logonTypeSuffix(const std::string& stored);
// "FileTransferPriority" clamped to 0..5000.
int clampTransferPriority(long stored);

struct MessageLimits {
  int maxTitle = 0, maxLine = 40, splitAtLine = 10, splitAtChar = 10;
  std::string splitChars;
};

struct EngineOptions {
  std::string logonCisType = ";TTY";   // already normalised
  int transferPriority = 0;
  int terminalType = 0;                 // 0 TTY, 1 ANSI
  bool logActivity = false;
  MessageLimits forumLimits{0, 79, 95, 2000, ""};
  MessageLimits mailLimits{0, 79, 950, 32000, ""};
  size_t receiveBufferSize = 4096, transmitBufferSize = 4096;
  size_t transferReceiveBufferSize = 16384, transferTransmitBufferSize = 4096;
};
// "LogActivity" processing option: anything but "Never"/"No"/"None"/"N"/"" (any case) turns the log on.
bool logActivityFrom(const std::string& option);

// A forum's directories from its definition (stored forms); nullopt when the forum is not defined.
struct ForumDirectories {
  std::string control, message, download, script;
};

struct EngineConfig {
  std::string programDirectory;   // native directory that "&ZephynPath" stands for
  CommunicationsSettings comm;
  DialingSettings dialing;
  ModemSettings modem;
  UserInformation user;
  Directories directories;
  EngineTiming timing;
  EngineOptions options;
};

}  // namespace zephyn::online
