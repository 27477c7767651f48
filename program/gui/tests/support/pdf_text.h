// pdf_text.h: the text of a printed PDF, as the window tests read their reports back.
#pragma once

#include <QString>

namespace zephyn::gui::test {

// The PDF's text laid out as printed (pdftotext -layout); empty when it cannot be read.
QString pdfText(const QString& pdf);

}  // namespace zephyn::gui::test
