// printer_setup.h: "Printer &Fonts..." (the report font, kept in "Pgm Options") and "Default &Printer...".
#pragma once

#include <QFont>

class QPrinter;
class QWidget;

namespace zephyn::shell {
class ProgramSettings;
}

namespace zephyn::gui {

// The stored printing font ("PrinterFontName", "PrinterFontSize", "PrinterFontBold",
// "PrinterFontItalic"); a missing name or size gives the system's fixed font at 10 points.
QFont storedPrintingFont(const shell::ProgramSettings& settings);
void storePrintingFont(const shell::ProgramSettings& settings, const QFont& font);

// The font dialog over the stored font; OK stores the choice.
void choosePrintingFont(QWidget* parent, const shell::ProgramSettings& settings);
// The printer the reports print on, kept while the program runs: its page as "Default &Printer..."
// set it up, the printer or file the last report went to.
QPrinter& reportPrinter();
// The system's printer setup dialog, over reportPrinter().
void showPrinterSetup(QWidget* parent);

}  // namespace zephyn::gui
