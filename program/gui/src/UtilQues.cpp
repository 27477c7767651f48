// UtilQues.cpp: the question box every window uses for questions, warnings and failures.
#include "zephyn/gui/UtilQues.h"

#include "zephyn/gui/caption_shading.h"
#include "zephyn/gui/standard_pictures.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/file_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// Builds a modal question box from a title, a message, a button list and an icon, and turns the
// user's choice into a number counted from 1. askQuestion runs the box and returns that number.
// The constructor makes one button per caption, and both a click and a dismissal store their
// result in answer_ before the dialog closes.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QStyle::StandardPixmap pixmapOf(shell::PromptIcon icon) {
  switch (icon) {
    case shell::PromptIcon::Information: return QStyle::SP_MessageBoxInformation;
    case shell::PromptIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case shell::PromptIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxCritical;
  }
}

}  // namespace

UtilQues::UtilQues(std::string_view title, std::string_view message, std::string_view buttons, shell::PromptIcon icon,
                   QWidget* parent)
    : QDialog(parent) {
  setObjectName("UtilQues");
  setWindowTitle(qs(title));
  auto* text = new QLabel(qs(message));
  text->setObjectName("QuesText");
  // Plain text keeps a message containing angle brackets from being taken as markup.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(false);
  auto* top = new QHBoxLayout;
  if (icon != shell::PromptIcon::None) {
    auto* picture = new QLabel;
    picture->setObjectName("IconPicture");
    picture->setPixmap(standardPicture(pixmapOf(icon)).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
  }
  top->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->addStretch();
  const std::vector<std::string> captions = shell::buttonCaptions(buttons);
  count_ = static_cast<int>(captions.size());
  for (int i = 0; i < count_; ++i) {
    auto* b = new QPushButton(qs(captions[static_cast<size_t>(i)]));
    b->setObjectName(QStringLiteral("CmdButton%1").arg(i));
    b->setMinimumWidth(b->sizeHint().width());
    b->setAutoDefault(true);
    if (i == 0) b->setDefault(true);
    connect(b, &QPushButton::clicked, this, [this, i] {
      // Answers count from 1 in caption order, so with three captions the middle button gives 2.
      answer_ = i + 1;
      accept();
    });
    row->addWidget(b);
  }
  row->addStretch();
  auto* panel = new ShadedLabel(QString::fromUtf8(shell::kProgramName.data(), shell::kProgramName.size()) +
                                " Information...");
  panel->setObjectName("QuesPanel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  // The message stands with an empty line above and below it.
  const int line = text->fontMetrics().lineSpacing();
  layout->addSpacing(line);
  layout->addLayout(top);
  layout->addSpacing(line);
  layout->addLayout(row);
  // Ties the dialog to its layout's size hint, so the user can't resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Escape or closing the window counts as the last button: with three captions the answer is 3.
void UtilQues::reject() {
  answer_ = count_;
  QDialog::reject();
}

int askQuestion(QWidget* parent, std::string_view title, std::string_view message, std::string_view buttons,
                shell::PromptIcon icon) {
  UtilQues box(title, message, buttons, icon, parent);
  box.exec();
  // A result of 0, as when a box with no captions is dismissed, becomes 1, so callers always get a
  // positive number.
  return box.answer() > 0 ? box.answer() : 1;
}

}  // namespace zephyn::gui
