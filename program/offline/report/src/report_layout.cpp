// report_layout.cpp: page headers, the fit test, placing text at columns, and word wrap.
#include "zephyn/report/report_layout.h"

#include <algorithm>

namespace zephyn::report {

ReportLayout::ReportLayout(PageSurface& surface, std::string title, std::string date)
    : surface_(surface), title_(std::move(title)), date_(std::move(date)) {}

void ReportLayout::startPage() {
  if (page_ > 0) surface_.newPage();
  ++page_;
  line_ = 0;
  surface_.text(0, 0, date_, false);
  std::string number = "Page#" + std::to_string(page_);
  surface_.text(0, std::max(0, right() - static_cast<int>(number.size())), number, false);
  printCentred(title_, 0, right(), true);
  line_ = 1;
  if (!subtitle_.empty()) {
    printCentred(subtitle_, 0, right(), true);
    ++line_;
  }
  ++line_;
  if (headings_) headings_(*this, line_);  // the headings move the line on themselves
}

void ReportLayout::fit(int lines) {
  if (page_ == 0 || line_ + lines > surface_.lines()) startPage();
}

void ReportLayout::printAt(const std::string& text, int column, bool bold) { surface_.text(line_, std::max(0, column), text, bold); }

void ReportLayout::printRight(const std::string& text, int column, bool bold) {
  printAt(text, column - static_cast<int>(text.size()) + 1, bold);
}

void ReportLayout::printCentred(const std::string& text, int from, int to, bool bold) {
  int width = to - from;
  int at = from + std::max(0, (width - static_cast<int>(text.size())) / 2);
  printAt(text, at, bold);
}

void ReportLayout::rule(int from, int to) { surface_.rule(line_, from, to); }

std::vector<std::string> ReportLayout::wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  width = std::max(1, width);
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t')) ++i;
    size_t end = text.find_first_of(" \r\n\t", i);
    std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? text.size() : end;
    if (word.empty()) break;
    while (static_cast<int>(word.size()) > width) {  // a word longer than the space is cut
      if (!current.empty()) lines.push_back(current), current.clear();
      lines.push_back(word.substr(0, static_cast<size_t>(width)));
      word.erase(0, static_cast<size_t>(width));
    }
    if (current.empty()) current = word;
    else if (static_cast<int>(current.size() + 1 + word.size()) <= width) current += " " + word;
    else lines.push_back(current), current = word;
  }
  if (!current.empty() || lines.empty()) lines.push_back(current);
  return lines;
}

int ReportLayout::printWrapped(const std::string& text, int from, int to) {
  std::vector<std::string> lines = wrap(text, to - from);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k) ++line_;
    printAt(lines[k], from);
  }
  return static_cast<int>(lines.size());
}

void ReportLayout::newLines(int n) { line_ += n; }

}  // namespace zephyn::report
