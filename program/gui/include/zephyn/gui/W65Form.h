// W65Form.h: the search pattern dialog: one pattern added, updated or deleted.
#pragma once

#include "zephyn/lists/pattern_form.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zephyn::gui {

class W65Form : public QDialog {
  Q_OBJECT
 public:
  // The dialog edits `form`; "&Ok" runs its checks and keeps the dialog open when they fail.
  W65Form(lists::PatternForm& form, const std::vector<std::string>& scanChoices, shell::Prompter& prompter,
          QWidget* parent = nullptr);

  // "Browse": the forum's library pick list with the field's value; without one the button is off.
  using Browser = std::function<std::optional<std::string>(const std::string&)>;
  void setBrowser(Browser browse);

  void accept() override;

 private:
  QLineEdit* field(const char* name, const std::string& value);
  void takeFields();

  lists::PatternForm& form_;
  Browser browse_fn_;
  shell::Prompter& prompter_;
  QLineEdit* name_;
  QLineEdit* fileName_;
  QLineEdit* age_;
  QLineEdit* libraries_;
  QLineEdit* keywords_;
  QComboBox* scan_;
  QPushButton* browse_;
};

}  // namespace zephyn::gui
