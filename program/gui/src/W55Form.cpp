// W55Form.cpp: the communications port dialog, six lists from the settings file.
#include "zephyn/gui/W55Form.h"

#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/validation.h"

#include <QComboBox>
#include <QFormLayout>

namespace zephyn::gui {

// Offers the port settings as lists whose choices come from the program settings, then selects the
// current values. The constructor fills the six lists, communications() reads them back, and
// acceptable() insists on a port and a baud rate.
W55Form::W55Form(const shell::ProgramSettings& settings, const shell::CommunicationsConfiguration& c, QWidget* parent)
    : ConfigDialog("W55FORM", "Communications Port", parent) {
  namespace lists = shell::option_lists;
  QFormLayout* group = addGroup("PortFrame", "Communication Parameters");
  port_ = addList(group, "UPort", "Comm Port:", settings, lists::kPorts);
  baud_ = addList(group, "UBaud", "Baud Rate:", settings, lists::kBaudRates);
  parity_ = addList(group, "UParity", "Parity:", settings, lists::kParities);
  data_ = addList(group, "UData", "Data Bits:", settings, lists::kDataBits);
  stop_ = addList(group, "UStop", "Stop Bits:", settings, lists::kStopBits);
  carrier_ = addList(group, "UCarrier", "Carrier Detect?", settings, lists::kCarrierDetect);
  port_->setMinimumWidth(360);
  showListValue(port_, c.port, &settings);
  showListValue(baud_, c.baudRate);
  showListValue(parity_, c.parity);
  showListValue(data_, c.dataBits);
  showListValue(stop_, c.stopBits);
  showListValue(carrier_, c.carrierDetect);
}

shell::CommunicationsConfiguration W55Form::communications() const {
  // The values are matched to the members by position, so this order must follow the declaration
  // of CommunicationsConfiguration; a swap of two texts would still compile.
  return {listValue(port_), listValue(baud_), listValue(parity_), listValue(data_), listValue(stop_), listValue(carrier_)};
}

bool W55Form::acceptable() {
  // Checked in this order, stopping at the first failure: with both lists empty, only the port is
  // reported and takes the focus.
  const std::pair<QComboBox*, const char*> required[] = {{port_, "Comm Port"}, {baud_, "Baud Rate"}};
  for (const auto& [list, label] : required)
    if (!shell::requireField(prompter_, listValue(list), label)) {
      list->setFocus();
      return false;
    }
  return true;
}

}  // namespace zephyn::gui
