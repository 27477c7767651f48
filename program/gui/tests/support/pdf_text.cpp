// pdf_text.cpp: reading a printed PDF back through pdftotext.
#include "pdf_text.h"

#include <QProcess>

namespace zephyn::gui::test {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(20000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace zephyn::gui::test
