// W2XForm.h: the list window in any of its five modes (forum list, address book, catalog, headers, patterns) over its core.
#pragma once

#include "zephyn/lists/list_window.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QBoxLayout;

namespace zephyn::gui {

class PrimeListModel;
class SubListModel;
class UniformRowsView;

class W2XForm : public QDialog, private lists::ListWindowView {
  Q_OBJECT
 public:
  // Opens the core (it may refuse: no capture, nothing found) and builds the window over it;
  // nothing when the window must not open. The prompter answers the core's questions.
  static std::unique_ptr<W2XForm> open(lists::ListMode mode, lists::ListFiles files,
                                        const shell::ProgramSettings& settings, shell::Prompter& prompter,
                                        long transferRate = 0, QWidget* parent = nullptr);
  ~W2XForm() override;

  lists::ListWindow& core() { return *core_; }
  QAction* menuAction(const QString& name) const { return actions_.value(name); }
  UniformRowsView* primeList() const { return list_; }
  QPushButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }

  // "&Print..." hands the mode's report identifier here; without it the command is off.
  void setPrinter(std::function<void(const std::string& reportId)> print);
  // The pattern dialog's "Browse": current value in, new value out; the forum's library pick list unless replaced.
  std::function<std::optional<std::string>(const std::string&)> onBrowseLibraries;

 private:
  W2XForm(std::unique_ptr<lists::ListWindow> core, shell::Prompter& prompter, QWidget* parent);
  void showStatus(std::string_view text) override;

  void buildWindow();
  QFrame* buildListPanel();
  QFrame* buildSubList();
  QFrame* buildDescriptionPanel();
  QFrame* buildButtonPanel();
  void buildMenus();
  void connectMenus();
  void applyOptions();

  void currentChanged();
  void showCurrent();
  void showCounts();  // SubList made anew, then the totals
  void showTotals();
  void showDescription();
  std::vector<int32_t> pickedRows() const;
  void markPicked(bool on);
  void findText();
  void findNext();
  void sortBy(int column);
  void setOption(std::string_view name, long value);
  void editEntry(lists::PatternAction pattern, reply::AddressAction address);
  void editAddress(reply::AddressAction action);
  void editPattern(lists::PatternAction action);
  void accept() override;

  std::unique_ptr<lists::ListWindow> core_;
  shell::Prompter& prompter_;
  PrimeListModel* model_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  QHash<QString, QAction*> actions_;
  std::vector<std::string> menuTexts_;  // the texts the menu table points at
  QBoxLayout* body_ = nullptr;
  QBoxLayout* panels_ = nullptr;
  QFrame* listPanel_ = nullptr;
  QFrame* descriptionPanel_ = nullptr;
  QFrame* cmdPanel_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* combo_ = nullptr;
  QComboBox* captureMode_ = nullptr;
  UniformRowsView* list_ = nullptr;
  SubListModel* subListModel_ = nullptr;
  UniformRowsView* subList_ = nullptr;
  QLabel* subListTotal_ = nullptr;
  QLabel* descriptionHeading_ = nullptr;
  std::array<QLabel*, 7> fileLabels_{};
  QPlainTextEdit* description_ = nullptr;
  QString shownDescription_;  // what description_ holds
  std::array<QLabel*, 2> counts_{};
  std::array<QPushButton*, lists::kButtonCount> buttons_{};
  std::function<void(const std::string&)> print_;
  bool syncing_ = false;
};

}  // namespace zephyn::gui
