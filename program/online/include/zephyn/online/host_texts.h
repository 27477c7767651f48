// host_texts.h: what the modem's answers, the host's logon texts and a forum's greeting say, read from text
// alone; the engine's loops wait for the lines and act on what these readers make of them.
#pragma once

#include "zephyn/online/engine_config.h"

#include <string>

namespace zephyn::online {

// ---- the modem ------------------------------------------------------------------------------------------
// A line from the modem while dialing, by the configured answers (blank ones: "CONNECT", "BUSY", "NO
// CARRIER"); the first that the line contains, in that order, decides.
enum class ModemAnswer { Other, Connect, Busy, NoCarrier };
ModemAnswer modemAnswer(const std::string& line, const ModemSettings& modem);
// Whether a modem's response holds its "OK" (the configured one, blank: "OK").
bool modemAccepted(const std::string& response, const ModemSettings& modem);

// ---- the logon --------------------------------------------------------------------------------------------
// The question a prompt of the logon asks; anything else is answered with a line end.
enum class LogonQuestion { HostName, UserId, Password, Other };
LogonQuestion logonQuestion(const std::string& prompt);

// What a line of the host's greeting after the password says.
struct LogonLine {
  bool refused = false;       // "?? LOGIN": the host asks again
  bool mailWaiting = false;   // "MAIL WAITING" or a line "COMPUSERVE MAIL": accepted, mail waits
  bool accepted = false;      // the host names itself (its name, copyright, rights reserved)
  bool ok = false;            // the host's "OK" line (it counts once the logon is accepted)
};
LogonLine readLogonLine(const std::string& line);

// ---- a forum's greeting -------------------------------------------------------------------------------------
// Reads a forum's greeting line by line: "HELLO", the title, the visit, message range, last read message,
// sections and member count (each only in that order, as the host sends them), the news flash.
class ForumGreeting {
 public:
  // False for the lines that pass on the way to a forum ("ONE MOMENT", "EXITING", "VISITING").
  bool take(const std::string& line);

  bool hello = false;              // the forum said hello: the forum was entered
  bool messagesWaiting = false;
  std::string title;               // the last "WELCOME" line
  std::string lastVisitDate, lastVisitTime, lowMessage, highMessage, lastRead, sections, members;
  std::string flash;               // the news flash, "" when none

 private:
  int stage_ = 0;
};

}  // namespace zephyn::online
