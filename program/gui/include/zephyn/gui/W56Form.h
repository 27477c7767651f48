// W56Form.h: "Modem Commands": a predefined modem or the user's own command and response strings.
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"

namespace zephyn::gui {

class W56Form : public ConfigDialog {
  Q_OBJECT
 public:
  W56Form(const shell::ProgramSettings& settings, const shell::ModemConfiguration& modem, QWidget* parent = nullptr);
  shell::ModemConfiguration modem() const;

 private:
  void modemChosen();
  void showCommands(const shell::ModemCommands& c);
  const shell::ProgramSettings& settings_;
  QComboBox* type_;
  QLineEdit *dialPrefix_, *dialSuffix_, *hangupPrefix_, *hangupSuffix_, *init_, *reset_, *escape_;
  QLineEdit *ok_, *connect_, *busy_, *noCarrier_;
};

}  // namespace zephyn::gui
