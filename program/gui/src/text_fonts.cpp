// text_fonts.cpp: maps the font names that settings files carry onto the fonts of this machine.
#include "zephyn/gui/text_fonts.h"

#include "zephyn/text/ascii.h"

#include <QFontDatabase>
#include <QWidget>

namespace zephyn::gui {

namespace {

// Finds a font for a name from the settings: that family if this machine has it, otherwise the
// system's fixed or general font, according to a short list of fixed-width names.
// applyTextAreaFont then sets the stored size and styles on the result.
bool installed(const QString& family) {
  for (const QString& f : QFontDatabase::families())
    if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool isFixedWindowsFont(const std::string& name) {
  for (const char* fixed : {"Fixedsys", "Courier", "Courier New", "Terminal", "Lucida Console", "Consolas", "System"})
    if (text::equalsNoCase(name, fixed)) return true;
  return false;
}

}  // namespace

QFont textFont(const std::string& storedName) {
  const QString family = QString::fromStdString(text::trim(storedName));
  // An empty name skips the search and, not being in the list either, ends at the general font.
  if (!family.isEmpty() && installed(family)) return QFont(family);
  return QFontDatabase::systemFont(isFixedWindowsFont(storedName) ? QFontDatabase::FixedFont
                                                                  : QFontDatabase::GeneralFont);
}

void applyTextAreaFont(QWidget* area, const shell::TextAreaFont& stored) {
  QFont font = textFont(stored.name);
  // Set on a substitute font too, so a missing family changes the typeface but not size, weight or
  // slant.
  font.setPointSize(stored.size);
  font.setBold(stored.bold);
  font.setItalic(stored.italic);
  area->setFont(font);
}

}  // namespace zephyn::gui
