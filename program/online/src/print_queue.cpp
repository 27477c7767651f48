// print_queue.cpp: the print queue of printer echo.
#include "zephyn/online/print_queue.h"

namespace zephyn::online {

// Gathers echoed text in pending_ until a CR LF completes a line, even one split between two
// calls, then queues it without that ending for takeLine, oldest first.
void PrintQueue::append(std::string_view text) {
  pending_.append(text);
  for (;;) {
    size_t end = pending_.find("\r\n");
    if (end == std::string::npos) break;
    lines_.push_back(pending_.substr(0, end));
    pending_.erase(0, end + 2);
  }
}

std::string PrintQueue::takeLine() {
  // A queued blank line gives the same empty result.
  if (lines_.empty()) return "";
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

}  // namespace zephyn::online
