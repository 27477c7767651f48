// W21Form.h: the report dialog: which records, which order, which report, totals; "&Ok" prints through the
// caller's writer onto the chosen printer or a PDF file, with PBar moving and "&Cancel" between records.
#pragma once

#include "zephyn/report/report_layout.h"
#include "zephyn/report/report_setup.h"
#include "zephyn/report/report_writers.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

namespace zephyn::gui {

class DesktopContext;

// Prints the request onto the page; `between` must be asked after each record.
using ReportWriter = std::function<void(const report::ReportRequest& request, report::PageSurface& page,
                                        const report::BetweenRecords& between)>;

class W21Form : public QDialog {
  Q_OBJECT

 public:
  W21Form(DesktopContext& context, const report::ReportSetup& setup, ReportWriter writer, QWidget* parent = nullptr);
  // Prints into this PDF file instead of asking for a printer (tests, "print to file").
  void setPdfFile(const QString& path) { pdfFile_ = path; }
  report::ReportRequest request() const;

  void accept() override;
  void reject() override;

 private:
  bool runReport();

  DesktopContext& context_;
  report::ReportSetup setup_;
  ReportWriter writer_;
  QString pdfFile_;
  QComboBox *select_, *sort_, *type_;
  QCheckBox* totals_;
  QProgressBar* bar_;
  QPushButton* ok_;
  bool running_ = false, cancelled_ = false;
};

// Today as a report's pages show it: "m/d/yy".
std::string reportDate();

// The message report of a review window ("&Print Message..."): the current message, its subject, its
// section or all messages.
class W43Form;
void connectMessageReport(W43Form& window, DesktopContext& context);

// The dialog for the identifier, shown modal; false when the identifier is unknown or nothing was printed.
bool openReport(DesktopContext& context, const std::string& identifier, const std::string& callerCaption,
                ReportWriter writer, QWidget* parent);

}  // namespace zephyn::gui
