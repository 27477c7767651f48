// W15Form.h: "Zephyn Forum Maintenance": a forum's name, gateway, title, icon and notes, added or edited.
#pragma once

#include "zephyn/gui/W16Form.h"

#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zephyn::gui {

class DesktopContext;

class W15Form : public QDialog {
  Q_OBJECT
 public:
  // Adding starts from `forum` as newForum() made it; editing from the selected forum's record.
  // `defined` are the forum names already defined (for the duplicate check on Add).
  W15Form(DesktopContext& context, shell::ForumDefinition forum, bool adding, std::vector<std::string> defined,
          QWidget* parent = nullptr);
  // The record as the window holds it after "&Ok".
  const shell::ForumDefinition& forum() const { return forum_; }
  QAction* menuAction(const QString& name) const { return actions_.value(name); }

  // The forum list of the service ("CIS Forum List"): name, title and gateway of the chosen
  // entry; none set disables the browse button.
  struct ListedForum {
    std::string name, title, gateway;
  };
  std::function<std::optional<ListedForum>(QWidget* parent)> browseForumList;
  void setBrowseForumList(std::function<std::optional<ListedForum>(QWidget*)> browse);
  // The windows that "&Processing Options..." opens for this forum (an edited one: it has files).
  std::function<void(ForumWindow)> openForumWindow;

 protected:
  void accept() override;

 private:
  void buildMenus();
  void takeFields();
  void nameLeft();
  void chooseIcon();
  void showIcon();
  void processingOptions();
  void directories();

  DesktopContext& context_;
  shell::ForumDefinition forum_;
  bool adding_;
  std::vector<std::string> defined_;
  QHash<QString, QAction*> actions_;
  QLineEdit *name_, *title_, *icon_;
  QComboBox* gateway_;
  QPushButton *nameButton_, *ok_;
  QLabel* picture_;
  QPlainTextEdit* notes_;
};

}  // namespace zephyn::gui
