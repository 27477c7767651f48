// history.h: the kept text of a screen, cut at a line start from the front when it passes its limit.
#pragma once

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

}  // namespace zephyn::terminal
