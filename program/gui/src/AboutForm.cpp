// AboutForm.cpp: the small about window of the Help menu.
#include "zephyn/gui/AboutForm.h"

#include "zephyn/shell/file_names.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

// Builds the about window in its constructor: the program name at three times the label's point
// size, the version line, and an Ok button whose click accepts the dialog.
AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
  // The name is converted by pointer and explicit length, so nothing depends on a terminating
  // zero.
  const QString name = QString::fromUtf8(shell::kProgramName.data(), static_cast<qsizetype>(shell::kProgramName.size()));
  setObjectName("AboutForm");
  setWindowTitle("About " + name);
  auto* title = new QLabel(name);
  title->setObjectName("AboutName");
  QFont big = title->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel("Version 0.94 - [Beta]");
  version->setObjectName("AboutVersion");
  version->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton("&Ok");
  ok->setObjectName("CmdOk");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(version);
  layout->addWidget(ok, 0, Qt::AlignCenter);
  // The layout holds the window at its size hint, so the person cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace zephyn::gui
