// Filter.h: the selection criteria dialog, built at run time from the criteria rows of its kind and mode.
#pragma once

#include "zephyn/criteria/criteria.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zephyn::gui {

class Filter : public QDialog {
  Q_OBJECT
 public:
  // The dialog edits the form's rows; "&Ok" runs its checks and stays open on the first that fails.
  Filter(criteria::CriteriaForm& form, shell::Prompter& prompter, QWidget* parent = nullptr);

  // "Browse" of the sections or libraries row: the pick list with the field's value.
  using Browser = std::function<std::optional<std::string>(const std::string&)>;
  void setBrowser(Browser browse);
  // "&Help"; without it the button is off.
  void setHelp(std::function<void()> help);

  void accept() override;
  void reject() override;

 private:
  struct RowControls {
    QLineEdit* text = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    QCheckBox* flag = nullptr;
  };
  void buildRows();
  void takeRows();
  void focusRow(int row);

  criteria::CriteriaForm& form_;
  shell::Prompter& prompter_;
  std::vector<RowControls> controls_;
  QPushButton* browse_ = nullptr;
  QPushButton* help_ = nullptr;
  Browser browseFn_;
  std::function<void()> helpFn_;
};

// askCriteria: opens the dialog for the number (a kind, plus 100 for purge) and the forum;
// the confirmed form, or nothing when the person cancelled. With the forum's section names file,
// "Browse" offers its sections (its libraries for the catalog kind) in the pick list.
std::optional<criteria::CriteriaForm> askCriteria(int number, const std::string& forum, shell::Prompter& prompter,
                                                  QWidget* parent,
                                                  std::optional<std::pair<std::string, std::string>> received = {},
                                                  const std::string& sectionNames = {});

}  // namespace zephyn::gui
