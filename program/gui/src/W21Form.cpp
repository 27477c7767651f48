// W21Form.cpp: the report dialog's lists and check box from the set-up, and a report run onto a printer page.
#include "zephyn/gui/W21Form.h"

#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/printer_setup.h"
#include "zephyn/shell/settings_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// A printer page measured in the printer font's "X": text at character columns and lines.
class PrinterSurface : public report::PageSurface {
 public:
  // Fixes the character grid for the whole report, measured at the printer's resolution rather
  // than the screen's. A paint area 4800 pixels wide and an "X" of 60 give 80 columns. At least 20
  // columns and 10 lines are reported however small the page, and no cell is under one pixel,
  // which keeps the divisions valid.
  PrinterSurface(QPrinter& printer, QPainter& painter, const QFont& font) : printer_(printer), painter_(painter), font_(font) {
    QFontMetrics m(font_, &printer_);
    charWidth_ = std::max(1, m.horizontalAdvance('X'));
    lineHeight_ = std::max(1, m.lineSpacing());
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    columns_ = std::max(20, page.width() / charWidth_);
    lines_ = std::max(10, page.height() / lineHeight_);
    ascent_ = m.ascent();
  }
  int columns() const override { return columns_; }
  int lines() const override { return lines_; }
  void text(int line, int column, const std::string& t, bool bold) override {
    QFont f = font_;
    f.setBold(bold);
    painter_.setFont(f);
    painter_.drawText(column * charWidth_, line * lineHeight_ + ascent_, QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())));
  }
  void rule(int line, int from, int to) override {
    int y = line * lineHeight_ + ascent_ + 2;
    painter_.drawLine(from * charWidth_, y, to * charWidth_, y);
  }
  void newPage() override { printer_.newPage(); }

 private:
  QPrinter& printer_;
  QPainter& painter_;
  QFont font_;
  int charWidth_ = 1, lineHeight_ = 1, columns_ = 80, lines_ = 60, ascent_ = 0;
};

QFont printerFont(const DesktopContext& context) {
  std::string name = context.settings.get(shell::settings::kPrinterFontName);
  QFont f(name.empty() ? QString("Monospace") : QString::fromStdString(name));
  // Steers Qt to a fixed-width face when the named font is not installed.
  f.setStyleHint(QFont::TypeWriter);
  long size = context.settings.get(shell::settings::kPrinterFontSize);
  f.setPointSize(size > 0 ? static_cast<int>(size) : 10);
  f.setItalic(context.settings.get(shell::settings::kPrinterFontItalic));
  f.setBold(context.settings.get(shell::settings::kPrinterFontBold));
  return f;
}

QComboBox* optionList(const char* name, const report::OptionList& list, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const std::string& item : list.items) box->addItem(QString::fromStdString(item));
  // A choice past the end falls back to the first item. An empty list has no current item, and
  // request() then passes -1.
  box->setCurrentIndex(list.chosen < box->count() ? list.chosen : 0);
  box->setEnabled(list.enabled);
  return box;
}

}  // namespace

W21Form::W21Form(DesktopContext& context, const report::ReportSetup& setup, ReportWriter writer, QWidget* parent)
    : QDialog(parent), context_(context), setup_(setup), writer_(std::move(writer)) {
  setObjectName("W21FORM");
  setWindowTitle(QString::fromStdString(setup.caption));
  auto* panel = new QGroupBox("Report Specifications", this);
  panel->setObjectName("ReportPanel");
  select_ = optionList("SelectOpt", setup.select, panel);
  sort_ = optionList("SortOpt", setup.sort, panel);
  type_ = optionList("ReportOpt", setup.type, panel);
  totals_ = new QCheckBox(QString::fromStdString(setup.checkText), panel);
  totals_->setObjectName("ReportTotals");
  totals_->setChecked(setup.checkOn);
  totals_->setEnabled(setup.checkEnabled);
  auto* form = new QFormLayout(panel);
  form->addRow("Records to be Selected:", select_);
  form->addRow("Sort order for Report:", sort_);
  form->addRow("Type of Report to Print:", type_);
  form->addRow(totals_);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("PBar");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok_ = addOkCancel(this, buttons, "CmdButton0", "CmdButton1").ok;
  auto* help = new QPushButton("&Help");
  help->setObjectName("CmdButton2");
  buttons->addWidget(help);
  connect(help, &QPushButton::clicked, this, [this] { showHelpPage(this, HelpPage::Help); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
}

// Passes positions, not texts, so the boxes must keep the items in the set-up's order.
report::ReportRequest W21Form::request() const {
  return {setup_.identifier, select_->currentIndex(), sort_->currentIndex(), type_->currentIndex(), totals_->isChecked()};
}

// "&Cancel" while a report runs stops it after the record in hand; otherwise it closes the dialog.
void W21Form::reject() {
  // Reached through processEvents() in runReport(). The dialog must stay until the writer returns,
  // as the page and the painter it draws on are still on that call's stack.
  if (running_) {
    cancelled_ = true;
    return;
  }
  QDialog::reject();
}

void W21Form::accept() {
  if (running_) return;
  // A false result, from a dismissed print dialog or a painter that cannot start, leaves this
  // dialog open for another try.
  if (runReport()) QDialog::accept();
}

bool W21Form::runReport() {
  QPrinter& printer = reportPrinter();
  if (!pdfFile_.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile_);
  } else {
    QPrintDialog choose(&printer, this);
    if (choose.exec() != QDialog::Accepted) return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  PrinterSurface page(printer, painter, printerFont(context_));
  running_ = true;
  cancelled_ = false;
  ok_->setEnabled(false);
  int shown = -1;
  writer_(request(), page, [this, &shown](size_t done, size_t total) {
    // Rounded down to tens, so the bar is not redrawn for each record: 37 of 120 give 3, then 30.
    // With no records total is 0, and 100 is shown instead of dividing.
    int percent = total ? static_cast<int>(done * 10 / total) * 10 : 100;
    if (percent != shown) bar_->setValue(shown = percent);
    // Lets a click on Cancel and repaints through while the writer holds the thread; without it
    // cancelled_ could not change during the run.
    QApplication::processEvents();
    return !cancelled_;
  });
  painter.end();
  running_ = false;
  ok_->setEnabled(true);
  return true;
}

bool openReport(DesktopContext& context, const std::string& identifier, const std::string& callerCaption,
                ReportWriter writer, QWidget* parent) {
  // An identifier without a set-up returns false and no dialog appears. The set-up is declared
  // before the dialog and so outlives it.
  std::optional<report::ReportSetup> setup = report::reportSetup(identifier, callerCaption);
  if (!setup) return false;
  W21Form dialog(context, *setup, std::move(writer), parent);
  return dialog.exec() == QDialog::Accepted;
}

// Month and day have no leading zeros and the year has two digits: 5 March 2024 gives "3/5/24".
std::string reportDate() { return QDate::currentDate().toString("M/d/yy").toStdString(); }

}  // namespace zephyn::gui
