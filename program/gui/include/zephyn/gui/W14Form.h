// W14Form.h: "View Definition", the name of a new view.
#pragma once

#include <QDialog>

class QLineEdit;

namespace zephyn::gui {

class W14Form : public QDialog {
  Q_OBJECT
 public:
  explicit W14Form(QWidget* parent = nullptr);
  QString viewName() const;
  QLineEdit* inputArea() const { return input_; }

 private:
  QLineEdit* input_;
};

}  // namespace zephyn::gui
