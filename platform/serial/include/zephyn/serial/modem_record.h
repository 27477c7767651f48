// modem_record.h: the stored modem record: the modem's eleven command and response strings.
// The shell reads and writes them ("Modem Configuration"); the engine dials, hangs up and reads answers with them.
#pragma once

#include <string>

namespace zephyn::serial {

struct ModemRecord {
  std::string dialPrefix, dialSuffix;        // "DIALPREFIX", "DIALSUFFIX"
  std::string hangupPrefix, hangupSuffix;    // "HANGUPPREFIX", "HANGUPSUFFIX"
  std::string init, reset, escape;           // "INIT", "RESET", "ESCAPE"
  std::string ok, connect, busy, noCarrier;  // "OK", "CONNECT", "BUSY", "NOCARRIER"
};

}  // namespace zephyn::serial
