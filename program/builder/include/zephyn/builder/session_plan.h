// session_plan.h: what a built script asks of the host, step by step with its script lines, so that after
// the session only the work that was done is cleared: forum entries, actions, marked downloads and threads,
// and the sending of the mail outbox.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::builder {

// The name the mail area's steps go by, where a forum's name would be.
inline constexpr std::string_view kMailArea = "MAIL";

struct PlannedStep {
  // MailOutbox: "SEND MAIL", the mail outbox's items; its forum is "MAIL" and its action none.
  enum class Kind { ForumEntry, Action, Download, MarkedThread, MailOutbox };
  Kind kind = Kind::Action;
  std::string forum;
  uint16_t action = 0;           // the action flag the step belongs to (none for the forum's entry)
  size_t firstLine = 0;          // the script lines the step wrote, 0-based: [firstLine, endLine)
  size_t endLine = 0;
  bool sectionMissing = false;   // a template section it needed is not there: the step cannot be done
  uint32_t catalogPosition = 0;  // Download: the mark, a catalog position
  std::string fileName;          // Download: the file that entry names
  int section = 0;               // MarkedThread: the mark
  uint32_t thread = 0;
};

using SessionPlan = std::vector<PlannedStep>;

}  // namespace zephyn::builder
