// printer_setup.cpp: the printing font kept for the reports, and the printer setup dialog.
#include "zephyn/gui/printer_setup.h"

#include "zephyn/gui/text_fonts.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/settings_keys.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>

namespace zephyn::gui {

// Keeps the report font in the program settings and one shared printer for the running
// application. The font is rebuilt from the same four keys that storing it writes, and the font
// dialog starts from the stored font and writes back what was chosen. The setup dialog works on
// the shared printer itself, so its changes hold for whoever prints through that reference.
QFont storedPrintingFont(const shell::ProgramSettings& settings) {
  namespace k = shell::settings;
  const std::string name = settings.get(k::kPrinterFontName);
  const long size = settings.get(k::kPrinterFontSize);
  QFont font = name.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : textFont(name);
  // A size of 12 is used as it is; 0 or a negative number gives 10 points, since Qt does not
  // accept a point size below 1.
  font.setPointSize(size > 0 ? static_cast<int>(size) : 10);
  font.setBold(settings.get(k::kPrinterFontBold));
  font.setItalic(settings.get(k::kPrinterFontItalic));
  return font;
}

void storePrintingFont(const shell::ProgramSettings& settings, const QFont& font) {
  namespace k = shell::settings;
  settings.set(k::kPrinterFontName, font.family().toStdString());
  settings.set(k::kPrinterFontSize, font.pointSize());
  settings.set(k::kPrinterFontBold, font.bold());
  settings.set(k::kPrinterFontItalic, font.italic());
}

void choosePrintingFont(QWidget* parent, const shell::ProgramSettings& settings) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, storedPrintingFont(settings), parent, "Printer Fonts");
  // Cancelling leaves the stored font untouched.
  if (ok) storePrintingFont(settings, chosen);
}

namespace {

// Owned by the application, so that the printer goes before the application does.
class PrinterHolder : public QObject {
 public:
  using QObject::QObject;
  QPrinter printer{QPrinter::HighResolution};
};

}  // namespace

QPrinter& reportPrinter() {
  static QPointer<PrinterHolder> holder;
  // The QPointer turns null when the application deletes the holder, so a dangling holder is not
  // reused. The application object must exist before the first call, as it becomes the parent.
  if (!holder) holder = new PrinterHolder(QCoreApplication::instance());
  return holder->printer;
}

void showPrinterSetup(QWidget* parent) {
  QPageSetupDialog dialog(&reportPrinter(), parent);
  dialog.setWindowTitle("Default Printer");
  dialog.exec();
}

}  // namespace zephyn::gui
