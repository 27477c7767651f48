// EDITFIND.cpp: the find-and-replace dialog in its two modes; it only says what the person asked for.
#include "zephyn/gui/EDITFIND.h"

#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/button_sets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

// Builds the find-and-replace dialog for one of its two modes and records which button ended it.
// The mode sets the captions, whether the replacement row and "Replace All" are shown, and which
// action the default button stands for. Each button goes through finish, which closes the dialog;
// the search itself is left to the caller, who reads the texts and the case option through the
// accessors.
EDITFIND::EDITFIND(Mode mode, QWidget* parent) : QDialog(parent) {
  const bool replacing = mode == Mode::Replace;
  setObjectName("EDITFIND");
  setWindowTitle("Find Or Replace");
  auto* heading = new QLabel(replacing ? "Replace Text" : "Find Text");
  heading->setObjectName("FindHeading");
  auto* frame = new CaptionFrame(replacing ? "Specify Search and Replace Criteria:" : "Specify Search Criteria:");
  frame->setObjectName("FindFrame");
  auto* form = new QFormLayout(frame);
  find_ = new QLineEdit;
  find_->setObjectName("FindStr");
  find_->setMinimumWidth(260);
  replace_ = new QLineEdit;
  replace_->setObjectName("ReplaceStr");
  auto* findLabel = new ShadedLabel("Find What:");
  findLabel->setObjectName("FindStrLabel");
  findLabel->setBuddy(find_);
  auto* replaceLabel = new ShadedLabel("Replace With:");
  replaceLabel->setObjectName("ReplaceStrLabel");
  replaceLabel->setBuddy(replace_);
  form->addRow(findLabel, find_);
  form->addRow(replaceLabel, replace_);
  // Row 1 is the replacement row only because it is added second; a row inserted above it would
  // shift the index. The field still exists when hidden, so replaceText works in both modes.
  if (!replacing) form->setRowVisible(1, false);
  caseSense_ = new QCheckBox("Case Sensitive: ");
  caseSense_->setObjectName("CaseSense");
  // Puts the box to the right of its caption.
  caseSense_->setLayoutDirection(Qt::RightToLeft);
  form->addRow(caseSense_);
  auto* next = new QPushButton(replacing ? "&Replace" : "&Find Next");
  next->setObjectName("CmdFind");
  next->setDefault(true);
  auto* all = new QPushButton("Replace &All");
  all->setObjectName("CmdReplaceAll");
  all->setVisible(replacing);
  auto* cancel = new QPushButton("&Cancel");
  cancel->setObjectName("CmdCancel");
  // The mode is captured by value, since the click comes after the constructor has returned.
  connect(next, &QPushButton::clicked, this, [this, replacing] { finish(replacing ? Action::Replace : Action::FindNext); });
  connect(all, &QPushButton::clicked, this, [this] { finish(Action::ReplaceAll); });
  connect(cancel, &QPushButton::clicked, this, [this] { finish(Action::Cancel); });
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(next);
  row->addWidget(all);
  row->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(frame);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void EDITFIND::finish(Action action) {
  // Stored before accept or reject, so code that runs on the dialog's closing already finds the
  // new action.
  action_ = action;
  if (action == Action::Cancel) reject();
  else accept();
}

std::string EDITFIND::findText() const { return find_->text().toStdString(); }
std::string EDITFIND::replaceText() const { return replace_->text().toStdString(); }
bool EDITFIND::caseSensitive() const { return caseSense_->isChecked(); }

void reportTextNotFound(QWidget* parent) {
  askQuestion(parent, "Find Or Replace", "Text Not Found!", shell::buttons::kOk, shell::PromptIcon::Information);
}

}  // namespace zephyn::gui
