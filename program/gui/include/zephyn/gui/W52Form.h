// W52Form.h: "CompuServe Information": name, user ID and the password entered twice.
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"
#include "zephyn/shell/password_entry.h"

class QFrame;

namespace zephyn::gui {

class W52Form : public ConfigDialog {
  Q_OBJECT
 public:
  W52Form(const shell::UserInformation& user, QWidget* parent = nullptr);
  shell::UserInformation user() const;

 protected:
  bool acceptable() override;

 private:
  void lockForVerification(bool locked);
  QLineEdit *name_, *userId_, *password_, *verification_;
  QFrame* panel_;
  shell::PasswordEntry entry_;
};

}  // namespace zephyn::gui
