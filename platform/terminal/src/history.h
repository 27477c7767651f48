// history.h: the kept text of a screen, cut at a line start from the front when it passes its limit, and the screens' base that keeps it.
#pragma once

#include "zephyn/terminal/screen.h"

#include <string>
#include <string_view>

namespace zephyn::terminal {

class History {
 public:
  explicit History(size_t limit) : limit_(limit < 256 ? 256 : limit) {}
  void append(std::string_view text) {
    text_.append(text);
    if (text_.size() <= limit_) return;
    size_t cut = text_.size() - limit_ * 3 / 4;   // cut a quarter more than needed, so cuts are rare
    size_t nl = text_.find('\n', cut);
    text_.erase(0, nl == std::string::npos ? cut : nl + 1);
  }
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  size_t limit_;
  std::string text_;
};

// The emulations' common base: what was written since the start or the last clear, kept for history().
class HistoryScreen : public Screen {
 public:
  std::string history() const override { return history_.text(); }

 protected:
  explicit HistoryScreen(size_t historyLimit) : history_(historyLimit) {}
  History history_;
};

}  // namespace zephyn::terminal
