// mail_indicator.h: the main window's mail indicator: its state, pictures and caption.
#pragma once

#include <optional>
#include <string>

namespace zephyn::shell {

class ProgramSettings;

// 1, plus 10 when received mail waits to be read, plus 1 when outgoing mail is queued.
int mailIndicatorState(bool receivedWaiting, bool outgoingQueued);

struct MailIndicatorLook {
  std::string pictureKey;  // "NoMail", "SndMail", "RcvMail" or "SndRcvMail"
  std::string caption;     // "", "MAIL TO SEND!" or "YOU HAVE MAIL!"
  bool darkBlue = false;   // "MAIL TO SEND!" is drawn in dark blue (0x800000)
};
MailIndicatorLook mailIndicatorLook(int state);

// The four pictures of "MAIL BUTTONS" (native paths); nothing, which switches the indicator off
// for good, when a key is missing or names a file that does not exist.
struct MailPictures {
  std::string noMail, sndMail, rcvMail, sndRcvMail;
  const std::string& of(const std::string& pictureKey) const;
};
std::optional<MailPictures> readMailPictures(const ProgramSettings& settings);

// Whether captured mail waits (MAIL.MSG holds a "Date: " line) and outgoing mail is queued
// (MAIL.SND holds a live "~X" item), in the configuration's message directory.
bool receivedMailWaiting(const std::string& mailCapture);
bool outgoingMailQueued(const std::string& mailOutbox);

}  // namespace zephyn::shell
