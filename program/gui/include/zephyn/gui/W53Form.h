// W53Form.h: "Default Directories": control, message, download and script files (script hidden for a forum).
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"

#include <array>

namespace zephyn::gui {

class W53Form : public ConfigDialog {
  Q_OBJECT
 public:
  // `forForum`: opened from the forum definition, without the "Script Files" field.
  W53Form(const std::string& programDirectory, const shell::DefaultDirectories& directories, bool forForum,
          QWidget* parent = nullptr);
  shell::DefaultDirectories directories() const;

 protected:
  bool acceptable() override;

 private:
  std::string programDirectory_;
  bool forForum_;
  std::array<QLineEdit*, 4> paths_{};  // control, message, download, script
};

}  // namespace zephyn::gui
