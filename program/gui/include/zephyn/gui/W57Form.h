// W57Form.h: "Default Processing Options": mail reading and sending, outbox keeping, activity log.
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"

namespace zephyn::gui {

class W57Form : public ConfigDialog {
  Q_OBJECT
 public:
  W57Form(const shell::ProgramSettings& settings, const shell::ProcessingOptions& options, QWidget* parent = nullptr);
  shell::ProcessingOptions options() const;

 private:
  QComboBox *readMail_, *sendMail_, *keepMail_, *keepMsg_, *log_;
};

}  // namespace zephyn::gui
