// W16Form.h: "Processing Options" of one forum: sections, message reset, the twelve actions, its scripts.
#pragma once

#include "zephyn/shell/forum_options.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zephyn::gui {

class W16Form : public QDialog {
  Q_OBJECT
 public:
  // `sectionNames` is the forum's ".SEC" file, for the pick lists.
  W16Form(shell::ForumOptionsCore core, std::string sectionNames, std::string programDirectory,
          QWidget* parent = nullptr);
  const shell::ForumOptionsCore& core() const { return core_; }

  // "&Messages", "H&eaders", "Cata&log", "&Patterns": the forum's offline windows, opened by their owners.
  std::function<void(const QString& which)> openWindow;

 private:
  void showCore();
  void pickSections(int field);
  void setSections(int field, const std::string& list);
  void chooseScript(QLineEdit* field);
  shell::ForumOptionsCore core_;
  std::string sectionNames_, programDirectory_;
  std::array<QLineEdit*, 2> sections_{};  // scan, read
  QComboBox* reset_ = nullptr;
  std::array<QCheckBox*, 12> options_{};
  QLineEdit *postEntry_ = nullptr, *preExit_ = nullptr;
};

}  // namespace zephyn::gui
