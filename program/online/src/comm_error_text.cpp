// comm_error_text.cpp: the fixed table of communications error messages.
#include "zephyn/online/comm_error_text.h"

namespace zephyn::online {

namespace {

// Turns a numeric communications code into message text for an error report. Zero and the two
// codes that share this ending are settled first; other codes go through a switch of fixed texts,
// and one without an entry still yields a text holding its number. Nothing is stored between
// calls. The ending starts with a space because it is joined directly to the words before it.
const char* const kAddendum =
    " defined in WINDOWS\nCheck Communication Settings\n(Base Port, IRQ, etc)\nUsing the WINDOWS CONTROL PANEL";

// Returns a string literal, so the pointer stays valid; nullptr tells the caller that the code has
// no entry. Entries carry no closing "!", since the caller adds it.
const char* plainMessage(int code) {
  switch (code) {
    case 8: return "Received text could NOT be stored; the session was stopped before anything else was asked of the host";
    case 7: return "Cannot Establish Contact with CompuServe Host\nCheck Telephone Numbers";
    case 6: return "Modem Not Responding Correctly,\nCheck Communication Settings";
    case 5: return "Communications Cancelled";
    case 4: return "CompuServe Host NOT RESPONDING CORRECTLY";
    case 3: return "CompuServe Host NOT RESPONDING";
    case 2: return "Userid or Password INCORRECTLY specified";
    case 1: return "Lost PHONE Connection with the Host";
    case -1: return "Invalid COM port specified";
    case -2: return "Invalid BAUD rate specified";
    case -3: return "Invalid PARITY specified";
    case -4: return "Invalid STOPBITS specified";
    case -5: return "Invalid DATABITS specified";
    case -7: return "COM port NOT OPEN";
    case -8: return "String TOO LONG to fit in XMIT Buffer";
    case -9: return "UART NOT FOUND";
    case -11: return "NO Terminal window set";
    case -12: return "Invalid SERVICE REQUEST during a File Transfer";
    case -13: return "Must open COM port PRIOR to DTR/RTS request";
    case -15:
    case -25: return "Transfer ABORTED after 10 attempts";
    case -16: return "Transfer Completed";
    case -17: return "Cannot send a ZERO Length File";
    case -19: return "Invalid BUFFERSIZE requested < 128 bytes";
    case -20: return "SEND/RECV BUFFER too small for File Transfer";
    case -21: return "TOO MANY in Batch Transfer (YMODEM) > 150";
    case -22: return "Invalid FILESPEC for File Transfer";
    case -23: return "No FILESPEC Specified for File Transfer";
    case -24: return "Invalid PATHSPEC for File Transfer";
    case -26: return "TOO MANY PORTS in use";
    case -27: return "Invalid SERVICE REQUEST";
    default: return nullptr;
  }
}

}  // namespace

// Code 1 gives "Lost PHONE Connection with the Host!", while -6, which has no entry, gives
// "UNKNOWN ERROR -6". The two messages built with the shared ending get no "!".
std::string CommErrorText(int code) {
  if (code == 0) return "";
  if (code == -10) return std::string("COM Port not Correctly") + kAddendum;
  if (code == -14) return std::string("Invalid IRQ number") + kAddendum;
  if (const char* m = plainMessage(code)) return std::string(m) + "!";
  return "UNKNOWN ERROR " + std::to_string(code);
}

}  // namespace zephyn::online
