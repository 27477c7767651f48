// mail_indicator.cpp: the mail indicator's state from the mail files, and its pictures and captions.
#include "zephyn/shell/mail_indicator.h"

#include "zephyn/files/native_path.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/store/outbox.h"

#include "line_scan.h"

namespace zephyn::shell {

// Reduces the two mail conditions to one number and maps that number to a picture key and caption.
// The tens stand for received mail and the units for outgoing mail on top of a base of 1, giving
// 1, 2, 11 or 12. MailPictures::of then picks the file for the key, out of the set
// readMailPictures loads from the settings.
int mailIndicatorState(bool receivedWaiting, bool outgoingQueued) {
  return 1 + (receivedWaiting ? 10 : 0) + (outgoingQueued ? 1 : 0);
}

MailIndicatorLook mailIndicatorLook(int state) {
  switch (state) {
    case 2: return {"SndMail", "MAIL TO SEND!", true};
    case 11: return {"RcvMail", "YOU HAVE MAIL!", false};
    case 12: return {"SndRcvMail", "YOU HAVE MAIL!", false};
    // State 1 ends here, as does any number mailIndicatorState does not produce.
    default: return {"NoMail", "", false};
  }
}

const std::string& MailPictures::of(const std::string& key) const {
  if (key == "SndMail") return sndMail;
  if (key == "RcvMail") return rcvMail;
  if (key == "SndRcvMail") return sndRcvMail;
  return noMail;
}

std::optional<MailPictures> readMailPictures(const ProgramSettings& settings) {
  MailPictures p;
  std::pair<const TextSetting*, std::string*> wanted[] = {{&settings::kNoMail, &p.noMail},
                                                          {&settings::kSndMail, &p.sndMail},
                                                          {&settings::kRcvMail, &p.rcvMail},
                                                          {&settings::kSndRcvMail, &p.sndRcvMail}};
  for (auto& [setting, field] : wanted) {
    std::string stored = settings.get(*setting);
    // The set is all or nothing: one unset or missing picture rejects the other three too.
    if (stored.empty()) return std::nullopt;
    *field = files::nativePath(stored, settings.programDirectory());
    if (!fileExists(*field)) return std::nullopt;
  }
  return p;
}

// The blank after the colon is part of the tag, so a line holding just "Date:" does not count.
bool receivedMailWaiting(const std::string& mailCapture) { return detail::hasLineStartingWith(mailCapture, "Date: "); }

bool outgoingMailQueued(const std::string& mailOutbox) { return store::outgoingQueued(mailOutbox); }

}  // namespace zephyn::shell
