// W55Form.h: "Communications Port": port, rate, parity, data and stop bits, carrier detect.
#pragma once

#include "zephyn/gui/config_dialog.h"
#include "zephyn/shell/configuration_records.h"

namespace zephyn::gui {

class W55Form : public ConfigDialog {
  Q_OBJECT
 public:
  W55Form(const shell::ProgramSettings& settings, const shell::CommunicationsConfiguration& c, QWidget* parent = nullptr);
  shell::CommunicationsConfiguration communications() const;

 protected:
  bool acceptable() override;

 private:
  QComboBox *port_, *baud_, *parity_, *data_, *stop_, *carrier_;
};

}  // namespace zephyn::gui
