// AboutForm.h: "About Zephyn": the program name in large letters and its version.
#pragma once

#include <QDialog>

namespace zephyn::gui {

class AboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit AboutForm(QWidget* parent = nullptr);
};

}  // namespace zephyn::gui
