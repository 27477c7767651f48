// report_layout.h: the page every report shares (the date left, "Page#" right, a bold centred title, headings)
// over a surface that draws text at character columns, with the writers' primitives and the fit test per record.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zephyn::report {

// What prints: a page of `columns()` character columns and `lines()` lines. The GUI draws on a printer or a
// PDF file; tests keep the text.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual int columns() const = 0;
  virtual int lines() const = 0;
  virtual void text(int line, int column, const std::string& text, bool bold) = 0;
  virtual void rule(int line, int fromColumn, int toColumn) = 0;
  virtual void newPage() = 0;
};

class ReportLayout {
 public:
  // `date` is "m/d/yy"; `headings` draws a page's column headings (and their rules) from the given line,
  // returning the lines it used.
  ReportLayout(PageSurface& surface, std::string title, std::string date);

  void setHeadings(std::function<int(ReportLayout&, int line)> headings) { headings_ = std::move(headings); }
  void setSubtitle(std::string subtitle) { subtitle_ = std::move(subtitle); }

  int right() const { return surface_.columns(); }
  // Starts a new page when `lines` more do not fit on this one (the first call starts the first page).
  void fit(int lines);
  // The next record begins a new page (nothing when no page was begun yet).
  void breakPage() {
    if (page_ > 0) startPage();
  }
  void printAt(const std::string& text, int column, bool bold = false);
  void printRight(const std::string& text, int column, bool bold = false);
  void printCentred(const std::string& text, int from, int to, bool bold = false);
  void rule(int from, int to);
  // Word-wraps between the columns from the current line on; returns the lines used (at least 1).
  int printWrapped(const std::string& text, int from, int to);
  void newLines(int n = 1);
  int line() const { return line_; }
  int page() const { return page_; }

  // The lines a text needs when wrapped between the columns.
  static std::vector<std::string> wrap(const std::string& text, int width);
  // The same for a text of several lines (a message): each of its lines wrapped on its own, with
  // its leading blanks; empty lines stay, those at the end go.
  static std::vector<std::string> wrapEachLine(const std::string& text, int width);

 private:
  void startPage();

  PageSurface& surface_;
  std::string title_, date_, subtitle_;
  std::function<int(ReportLayout&, int)> headings_;
  int line_ = 0, page_ = 0;
};

}  // namespace zephyn::report
