// W52Form.cpp: the user information dialog; "&Ok" first asks for the password again, then compares.
#include "zephyn/gui/W52Form.h"

#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/validation.h"

#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zephyn::gui {

// Edits a name, user ID and password, and accepts them only after the password has been typed a
// second time. The constructor builds the fields and a hidden verification panel, then fills in
// the given user's values. acceptable() passes both password texts to entry_, which remembers the
// stage between calls and answers with the next step. Returning false keeps the user in the
// dialog, either to retype the password or to start over after a mismatch.
W52Form::W52Form(const shell::UserInformation& user, QWidget* parent)
    : ConfigDialog("W52FORM", "CompuServe Information", parent) {
  QFormLayout* group = addGroup("IdentificationFrame", "CompuServe Identification");
  name_ = addField(group, "UserName", "Name:");
  userId_ = addField(group, "UserId", "User ID:");
  password_ = addField(group, "Password", "Password:");
  password_->setEchoMode(QLineEdit::Password);
  panel_ = new QFrame;
  panel_->setObjectName("PwPanel");
  panel_->setFrameShape(QFrame::StyledPanel);
  auto* panelLayout = new QVBoxLayout(panel_);
  auto* prompt = new ShadedLabel("Please Re-Enter Your Password For Verification");
  prompt->setObjectName("PwPanelLabel");
  verification_ = new QLineEdit;
  verification_->setObjectName("PasswordVerify");
  verification_->setEchoMode(QLineEdit::Password);
  prompt->setBuddy(verification_);
  panelLayout->addWidget(prompt);
  panelLayout->addWidget(verification_);
  body()->addWidget(panel_);
  panel_->hide();
  name_->setText(QString::fromStdString(user.name));
  userId_->setText(QString::fromStdString(user.userId));
  password_->setText(QString::fromStdString(user.password));
}

shell::UserInformation W52Form::user() const {
  return {text(name_), text(userId_), password_->text().toStdString()};
}

// Locking the three fields keeps the password from changing while its second entry is awaited.
// adjustSize() then refits the dialog to the panel appearing or going away.
void W52Form::lockForVerification(bool locked) {
  for (QLineEdit* f : {name_, userId_, password_}) f->setEnabled(!locked);
  panel_->setVisible(locked);
  adjustSize();
}

bool W52Form::acceptable() {
  // The required fields are checked only before verification starts, since they are locked after
  // that.
  if (!entry_.verifying()) {
    if (!shell::requireField(prompter_, text(userId_), "User ID")) return false;
    if (!shell::requireField(prompter_, password_->text().toStdString(), "Password")) return false;
  }
  switch (entry_.ok(prompter_, password_->text().toStdString(), verification_->text().toStdString())) {
    case shell::PasswordEntry::Step::ShowVerification:
      verification_->clear();
      lockForVerification(true);
      verification_->setFocus();
      return false;
    case shell::PasswordEntry::Step::Mismatch:
      // A mismatch clears both password texts but keeps the name and user ID, so only the password
      // has to be typed again.
      lockForVerification(false);
      password_->clear();
      verification_->clear();
      password_->setFocus();
      return false;
    case shell::PasswordEntry::Step::Accept:
      return true;
  }
  return false;
}

}  // namespace zephyn::gui
