// UserButtonBar.h: the main window's bar of user buttons (BBarPanel, BBarCmd) from a ".BTN" definition.
#pragma once

#include "zephyn/shell/user_buttons.h"

#include <QFrame>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephyn::gui {

class UserButtonBar : public QFrame {
  Q_OBJECT
 public:
  explicit UserButtonBar(QWidget* parent = nullptr);

  // Lays out the grid of `bar`; nothing leaves the bar empty.
  void setBar(const std::optional<shell::ButtonBar>& bar);
  bool empty() const { return buttons_ == 0; }
  int buttonCount() const { return buttons_; }

  // Each button is enabled while `available` says its command can act (the keys' target is enabled).
  void followCommands(const std::function<bool(const std::string& command)>& available);

  // A pressed button hands its command text here (keys in the SENDKEYS notation).
  std::function<void(const std::string& command)> onCommand;

 private:
  void clear();
  int buttons_ = 0;
  std::vector<std::pair<QWidget*, std::string>> commands_;  // each button with its command
};

}  // namespace zephyn::gui
