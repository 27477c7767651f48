// W16Form.h: "Processing Options" of one forum: sections, message reset, the twelve actions, its scripts.
#pragma once

#include "zephyn/shell/forum_options.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zephyn::gui {

// The windows the processing options open for their forum.
enum class ForumWindow { Messages, Headers, Catalog, Patterns };

class W16Form : public QDialog {
  Q_OBJECT
 public:
  // `sectionNames` is the forum's ".SEC" file, for the pick lists.
  W16Form(shell::ForumOptionsCore core, std::string sectionNames, std::string programDirectory,
          QWidget* parent = nullptr);
  const shell::ForumOptionsCore& core() const { return core_; }

  // "&Messages", "H&eaders", "Cata&log", "&Patterns": the forum's offline windows. Without an opener
  // (a forum not yet defined has no files) the buttons stay disabled; after a window has been
  // opened the derived boxes follow the forum's files again (`probe`).
  void setWindowOpener(std::function<void(ForumWindow)> open, std::function<shell::ForumFileState()> probe);
  bool openedWindows() const { return windowOpened_; }

  // Fields still being typed in count as left.
  void accept() override;

 protected:
  bool event(QEvent* event) override;

 private:
  void showCore();
  void showOptions();
  void openForumWindow(ForumWindow which);
  void pickSections(int field);
  void setSections(int field, const std::string& list);
  void chooseScript(QLineEdit* field);
  shell::ForumOptionsCore core_;
  std::string sectionNames_, programDirectory_;
  std::array<QLineEdit*, 2> sections_{};  // scan, read
  QComboBox* reset_ = nullptr;
  std::array<QCheckBox*, 12> options_{};
  QLineEdit *postEntry_ = nullptr, *preExit_ = nullptr;
  std::array<QPushButton*, 4> windowButtons_{};
  std::function<void(ForumWindow)> open_;
  std::function<shell::ForumFileState()> probe_;
  bool windowOpened_ = false;
};

}  // namespace zephyn::gui
