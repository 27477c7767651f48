// text_page.h: a report page that keeps its text as lines (bold wrapped in "*"), for reading reports back in tests.
#pragma once

#include "zephyn/report/report_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zephyn::report {

// Pages of text lines; bold text is wrapped in "*".
class TextPage : public PageSurface {
 public:
  TextPage(int columns, int lines) : columns_(columns), lines_(lines) { pages.emplace_back(); }
  int columns() const override { return columns_; }
  int lines() const override { return lines_; }
  void text(int line, int column, const std::string& t, bool bold) override {
    std::vector<std::string>& p = pages.back();
    if (p.size() <= static_cast<size_t>(line)) p.resize(static_cast<size_t>(line) + 1);
    std::string s = bold ? "*" + t + "*" : t;
    std::string& l = p[static_cast<size_t>(line)];
    if (l.size() < static_cast<size_t>(column)) l.resize(static_cast<size_t>(column), ' ');
    l.replace(static_cast<size_t>(column), std::min(s.size(), l.size() - static_cast<size_t>(column)), s);
  }
  void rule(int, int, int) override {}
  void newPage() override { pages.emplace_back(); }
  std::string all() const {
    std::string out;
    for (const auto& p : pages) {
      for (const auto& l : p) out += l + "\n";
      out += "----\n";
    }
    return out;
  }
  std::vector<std::vector<std::string>> pages;

 private:
  int columns_, lines_;
};

}  // namespace zephyn::report
