// report_layout.cpp: page headers, the fit test, placing text at columns, and word wrap.
#include "zephyn/report/report_layout.h"

#include <algorithm>

namespace zephyn::report {

// Keeps a current line and page number over a surface and places text relative to them. A writer
// calls fit before each record; that begins the first page, and later ones, with date, page
// number, titles and headings. The print methods draw on the current line, and newLines moves it
// on. Pages change through fit or breakPage alone, so printing without a fit can run past the
// bottom.
ReportLayout::ReportLayout(PageSurface& surface, std::string title, std::string date)
    : surface_(surface), title_(std::move(title)), date_(std::move(date)) {}

void ReportLayout::startPage() {
  // The surface begins on its first page, so a new one is requested from the second page on.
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
  // The count the callback returns is not used; headings that fail to call newLines would be
  // overprinted by the first record.
  if (headings_) headings_(*this, line_);  // the headings move the line on themselves
}

void ReportLayout::fit(int lines) {
  if (page_ == 0 || line_ + lines > surface_.lines()) startPage();
}

void ReportLayout::printAt(const std::string& text, int column, bool bold) { surface_.text(line_, std::max(0, column), text, bold); }

void ReportLayout::printRight(const std::string& text, int column, bool bold) {
  // The column is that of the last character: three characters at column 10 start at 8.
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
  // At width 0 the cutting loop below would remove nothing and never end.
  width = std::max(1, width);
  std::string current;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t')) ++i;
    size_t end = text.find_first_of(" \r\n\t", i);
    std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    i = end == std::string::npos ? text.size() : end;
    if (word.empty()) break;
    // At width 10 a word of 25 gives two full lines, and its last 5 characters go on as the
    // current line.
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

std::vector<std::string> ReportLayout::wrapEachLine(const std::string& text, int width) {
  std::vector<std::string> lines;
  width = std::max(1, width);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    const size_t blanks = std::min(line.find_first_not_of(' '), line.size());
    if (blanks == line.size()) {
      lines.emplace_back();
      continue;
    }
    // Capping the indent at half the width leaves room for text: 30 blanks at width 20 become 10.
    const int indent = std::min(static_cast<int>(blanks), width / 2);
    for (const std::string& part : wrap(line, width - indent)) lines.push_back(std::string(static_cast<size_t>(indent), ' ') + part);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) lines.emplace_back();
  return lines;
}

int ReportLayout::printWrapped(const std::string& text, int from, int to) {
  std::vector<std::string> lines = wrap(text, to - from);
  for (size_t k = 0; k < lines.size(); ++k) {
    // The line stays on the last one printed, so the caller still needs newLines before the next
    // text.
    if (k) ++line_;
    printAt(lines[k], from);
  }
  return static_cast<int>(lines.size());
}

void ReportLayout::newLines(int n) { line_ += n; }

}  // namespace zephyn::report
