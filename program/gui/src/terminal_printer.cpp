// terminal_printer.cpp: lines onto printer pages, a new page when one is full.
#include "terminal_printer.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zephyn::gui {

// Writes lines of text down the pages of a printer or PDF file. The constructor only picks the
// target; the first printLine opens the document through begin(), later lines move y_ down, and
// finish(), also called on destruction, closes it. A line printed after finish() begins a new
// document on the same target.
TerminalPrinter::TerminalPrinter(const QString& printerName, const QString& pdfFile) {
  if (!pdfFile.isEmpty()) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfFile);
    return;
  }
  QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) return;   // no printer: the first line fails
  printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

TerminalPrinter::~TerminalPrinter() { finish(); }

bool TerminalPrinter::begin() {
  if (painter_) return true;
  if (failed_ || !printer_) return false;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    failed_ = true;
    return false;
  }
  painter_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  y_ = 0;
  return true;
}

bool TerminalPrinter::printLine(const QString& line) {
  if (!begin()) return false;
  const QFontMetrics m = painter_->fontMetrics();
  const QRect page = painter_->viewport();
  if (y_ + m.height() > page.height()) {
    if (!printer_->newPage()) {
      failed_ = true;
      return false;
    }
    y_ = 0;
  }
  // drawText places the baseline, so the ascent is added to keep the line's top at y_.
  painter_->drawText(0, y_ + m.ascent(), line);
  y_ += m.height();
  return true;
}

void TerminalPrinter::finish() {
  if (painter_) painter_->end();
  painter_.reset();
}

}  // namespace zephyn::gui
