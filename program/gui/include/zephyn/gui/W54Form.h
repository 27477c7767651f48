// W54Form.h: "Phone Number": the number, the network with its logon script, and the dialing waits.
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"

namespace zephyn::gui {

class W54Form : public ConfigDialog {
  Q_OBJECT
 public:
  W54Form(const shell::ProgramSettings& settings, const shell::DialingConfiguration& dialing, QWidget* parent = nullptr);
  shell::DialingConfiguration dialing() const;

 protected:
  bool acceptable() override;

 private:
  void networkChosen();
  void browseLogonScript();
  const shell::ProgramSettings& settings_;
  QLineEdit *number_, *logonScript_, *waitTime_, *redialWait_, *redials_;
  QComboBox* network_;
};

}  // namespace zephyn::gui
