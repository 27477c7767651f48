// W14Form.cpp: the view name dialog of "&Add View..."; the main window checks the name.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/W14Form.h"

#include "zephyn/gui/caption_shading.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

// Asks for one view name and hands it back through viewName(). The caller checks the name and can
// run the dialog again after refusing it, with the typed text still in the field.
W14Form::W14Form(QWidget* parent) : QDialog(parent) {
  setObjectName("W14Form");
  setWindowTitle("View Definition");
  auto* frame = new CaptionFrame("Define a View:");
  frame->setObjectName("ViewFrame");
  auto* label = new ShadedLabel("View Name:");
  label->setObjectName("InputLabel");
  input_ = new QLineEdit;
  input_->setObjectName("InputArea");
  input_->setMinimumWidth(260);
  label->setBuddy(input_);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(label);
  row->addWidget(input_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addOkCancel(this, buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons);
}

// Trimmed here, so a name of blanks comes back empty and the caller's check sees no outer spaces.
QString W14Form::viewName() const { return input_->text().trimmed(); }

}  // namespace zephyn::gui
