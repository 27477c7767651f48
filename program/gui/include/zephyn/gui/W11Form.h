// W11Form.h: the main window: views, the forum table, the session buttons, the menus and the user button bar.
#pragma once

#include "zephyn/builder/session_buttons.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/shell/bit_set.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/mail_indicator.h"
#include "zephyn/shell/main_window_options.h"
#include "zephyn/shell/views.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zephyn::gui {

class DesktopContext;
class ForumListModel;
class ForumRowDelegate;
class UserButtonBar;

class W11Form : public QMainWindow {
  Q_OBJECT
 public:
  explicit W11Form(DesktopContext& context, QWidget* parent = nullptr);
  ~W11Form() override;

  // Loads everything the window shows: options (with the command line's SCOPE and VIEW), the
  // forum table, the view list, the mail indicator and the user button bar.
  void load();
  // After a session or a forum change: the forums' flags, the table, the mail indicator.
  void refresh();

  // What the forums' files say (the configuration's directories, per-forum ones when on).
  shell::ForumFilesOnDisk forumFiles() const;

  // A menu command by its objectName ("actionExit", ...), for the windows that open from it.
  QAction* menuAction(const QString& name) const { return actions_.value(name); }

  // The session buttons hand their request here (the desktop program runs it).
  std::function<void(builder::SessionButton)> onSession;
  std::function<void()> onInteractive;
  // "&Execute Automated Script" with the chosen file.
  std::function<void(const std::string& script)> onScript;
  // A user button's command text (keys in the SENDKEYS notation).
  std::function<void(const std::string& keys)> onKeys;
  // The processing options' "&Messages", "H&eaders", "Cata&log", "&Patterns" for the selected forum.
  std::function<void(ForumWindow)> openForumWindow;
  // Asked before the window closes; false keeps it open (a session or a dialog is busy).
  std::function<bool()> onClosing;

  const shell::ForumTable& forums() const { return table_; }
  shell::ForumTable& forums() { return table_; }
  const shell::ForumDefinition* selectedForum() const;  // none when no forum is selected
  std::string currentView() const;
  shell::Scope scope() const { return options_.scope; }
  bool inViewMaintenance() const { return maintaining_; }
  const std::vector<std::string>& viewList() const { return viewList_; }
  // The table positions of the current view, in the order shown.
  const std::vector<uint16_t>& shownForums() const { return shown_; }
  // What the session buttons cover now.
  std::vector<uint16_t> sessionForums() const;

  // Writes the remembered options and the window size back (on exit).
  void saveOnExit();
  // The title names the current configuration file.
  void updateTitle();
  // The size remembered as "W11SzForm".
  void restoreSize();

 signals:
  // The window was closed (the program ends).
  void closed();

 public:
 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void connectMenus();
  void loadForumTable();
  void fillViewList(const std::string& select);
  void showView();
  void buildRows();
  void updateMailIndicator();
  void rebuildButtonBar();
  void selectView(int index);
  void forumClicked(const QModelIndex& index);
  void setOrder(shell::ForumOrder order);
  void setDisplayIcons(bool on);
  void setShading(int shading);
  void setButtonBarPosition(shell::ButtonBarPosition position);
  void addView();
  void editView();
  void deleteView();
  void enterViewMaintenance(const std::string& view);
  void followUserButtons();
  void leaveViewMaintenance(bool save);
  void executeScript();
  void loadUserButtons();
  void unloadUserButtons();
  void choosePrinterFont();
  void addForum();
  void editForum();
  void deleteForum();
  void forumProcessingOptions();
  uint16_t chosenPart(const shell::ForumDefinition& forum) const;
  void choosePrinter();

  DesktopContext& context_;
  shell::MainWindowOptions options_;
  shell::ForumTable table_;
  std::unique_ptr<shell::ViewStore> views_;
  std::vector<std::string> viewList_;
  std::vector<uint16_t> shown_;
  bool maintaining_ = false;
  bool rowsStale_ = true;
  std::string maintainedView_;
  shell::BitSet marks_;
  std::optional<shell::MailPictures> mailPictures_;
  int mailState_ = 0;

  QHash<QString, QAction*> actions_;
  QComboBox* viewCombo_ = nullptr;
  QListView* iconTable_ = nullptr;
  ForumListModel* forumRows_ = nullptr;
  ForumRowDelegate* forumDelegate_ = nullptr;
  QLabel* msgNote_ = nullptr;
  QRadioButton* viewOption_ = nullptr;
  QRadioButton* forumOption_ = nullptr;
  QPushButton* cmdButtons_[6] = {};
  QToolButton* mailButton_ = nullptr;
  QLabel* mailCaption_ = nullptr;
  UserButtonBar* buttonBar_ = nullptr;
  QWidget* body_ = nullptr;
};

}  // namespace zephyn::gui
