// configuration_records.h: the six records of the user's configuration file, their sections, keys and defaults.
//
// The online engine reads these records for dialing and logon: the phone number and waits
// from DialingConfiguration, the line from CommunicationsConfiguration, the modem's command
// strings and responses from ModemConfiguration, and the user ID and plain password from
// UserInformation. Every text is trimmed; numbers are kept as the user typed them and read
// through the helpers below.
#pragma once

#include "zephyn/serial/modem_record.h"
#include "zephyn/serial/port_record.h"

#include <string>
#include <string_view>

namespace zephyn::shell {

// The records, numbered as the customization flags and the Settings menu number them.
enum class ConfigurationRecord {
  UserInformation = 1,
  ProcessingOptions = 2,
  DefaultDirectories = 3,
  Dialing = 4,
  Communications = 5,
  Modem = 6,
};
inline constexpr int kConfigurationRecordCount = 6;

namespace config_sections {
inline constexpr std::string_view kUserInformation = "CompuServe User Information";
inline constexpr std::string_view kDefaultDirectories = "Default Directories";
inline constexpr std::string_view kDialing = "Dialing Configuration";
inline constexpr std::string_view kCommunications = "Communications Configuration";
inline constexpr std::string_view kModem = "Modem Configuration";
inline constexpr std::string_view kProcessingOptions = "Processing Options";
}  // namespace config_sections

// "CompuServe User Information": the password is held here in plain text and stored sealed
// (password_box.h); it must never be logged, shown or captured.
struct UserInformation {
  std::string name;      // "NAME"
  std::string userId;    // "USERID"
  std::string password;  // "PASSWORD", sealed in the file
};

// "Default Directories": "&ZephynPath" replaced on reading.
struct DefaultDirectories {
  std::string controlFiles;   // "CONTROLFILES"
  std::string scriptFiles;    // "SCRIPTFILES"
  std::string messageFiles;   // "MESSAGEFILES"
  std::string downloadFiles;  // "DOWNLOADFILES"
};

// "Dialing Configuration"
struct DialingConfiguration {
  std::string number;       // "NUMBER": the telephone number
  std::string maxWait;      // "MAXWAIT": seconds to wait for the connection
  std::string noRedials;    // "NOREDIALS": number of redials
  std::string redialWait;   // "REDIALWAIT": seconds before a retry
  std::string network;      // "NETWORK": an entry of "NetWork Options"
  std::string logonScript;  // "LOGONSCRIPT": script run at logon, in capitals

  int maxWaitSeconds() const;     // a missing or non-numeric value gives 0
  int redialCount() const;
  int redialWaitSeconds() const;
};

// "Communications Configuration": one key "PORT" of six ";"-joined fields, each with its own
// default. A port that begins with "/" or "tcp:" is a device path or network address as it is;
// "&ZephynPath" in it is replaced on reading (the demo's simulated line lives there).
struct CommunicationsConfiguration : serial::PortRecord {
  long baud() const;  // the baud rate as a number (0 when it is not one)
};
// The "PORT" value: missing or empty fields keep their defaults; extra fields are ignored.
CommunicationsConfiguration parsePortValue(std::string_view value);
std::string formatPortValue(const CommunicationsConfiguration& c);

// "Modem Configuration": the modem's name and its eleven command and response strings.
using ModemCommands = serial::ModemRecord;
struct ModemConfiguration {
  std::string typeOfModem;  // "TYPEOFMODEM": a predefined modem's name or "[user defined]"
  ModemCommands commands;
};

// "Processing Options"
struct ProcessingOptions {
  std::string readMail = "Always";       // "ReadMailOption": compared with "Always" and "Only"
  std::string sendMail = "Always";       // "SendMailOption"
  std::string keepMailOutBox = "Append"; // "KeepMailOutBox"
  std::string keepMsgOutBox = "Append";  // "KeepMsgOutBox"
  std::string logActivity = "Never";     // "LogActivity"
};

}  // namespace zephyn::shell
