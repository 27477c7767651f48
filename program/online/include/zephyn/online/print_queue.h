// print_queue.h: printer echo: received text collects into lines, complete lines wait for the printer.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace zephyn::online {

class PrintQueue {
 public:
  // Appends text; every complete line (ending with CR LF) moves to the queue without its line end.
  void append(std::string_view text);
  void clearPending() { pending_.clear(); }
  bool hasLines() const { return !lines_.empty(); }
  // The oldest waiting line; the printer side takes lines one by one.
  std::string takeLine();
  size_t size() const { return lines_.size(); }
  const std::string& pending() const { return pending_; }

 private:
  std::string pending_;
  std::deque<std::string> lines_;
};

}  // namespace zephyn::online
