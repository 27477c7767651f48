// terminal_printer.h: printer echo's output: complete lines onto pages of a printer or a PDF file.
#pragma once

#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace zephyn::gui {

class TerminalPrinter {
 public:
  // An empty printer name is the system's default printer; a PDF file name prints into that file.
  TerminalPrinter(const QString& printerName, const QString& pdfFile);
  ~TerminalPrinter();
  // False when the printer cannot take the line (none, or it failed): printer echo then goes off.
  bool printLine(const QString& line);
  // Ends the document: the pages go out (the PDF file is complete).
  void finish();

 private:
  bool begin();
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int y_ = 0;
  bool failed_ = false;
};

}  // namespace zephyn::gui
