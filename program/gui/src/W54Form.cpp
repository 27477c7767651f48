// W54Form.cpp: the dialing dialog; choosing a network picks its logon script, the browse button a script file.
#include "zephyn/gui/W54Form.h"

#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/modems.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/validation.h"
#include "zephyn/text/ascii.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

namespace zephyn::gui {

// Shows a dialing configuration for editing and hands the edited values back. The constructor
// builds the fields and fills them from the given configuration, dialing() collects them into a
// new one, and acceptable() checks the phone number. While the dialog is open, two slots can
// replace the logon script: one on a choice of network, one from the browse button.
W54Form::W54Form(const shell::ProgramSettings& settings, const shell::DialingConfiguration& d, QWidget* parent)
    : ConfigDialog("W54FORM", "Phone Number", parent), settings_(settings) {
  QFormLayout* group = addGroup("DialingFrame", "Dialing Information");
  number_ = addField(group, "PhoneNumber", "Phone Number:");
  network_ = addList(group, "NetType", "Type Of Network:", settings, shell::option_lists::kNetworks);
  // The browse button stands beside the field.
  logonScript_ = new QLineEdit;
  logonScript_->setObjectName("LogonScript");
  logonScript_->setMinimumWidth(220);
  auto* browse = new QPushButton("...");
  browse->setObjectName("LScrButton");
  browse->setFixedWidth(32);
  auto* line = new QHBoxLayout;
  line->addWidget(logonScript_, 1);
  line->addWidget(browse);
  auto* scriptLabel = new ShadedLabel("Logon Script:");
  scriptLabel->setObjectName("LogonScriptLabel");
  scriptLabel->setBuddy(logonScript_);
  group->addRow(scriptLabel, line);
  QFormLayout* waits = addGroup("WaitFrame", "Max # or Seconds:");
  waitTime_ = addField(waits, "WaitTime", "For Connect");
  redialWait_ = addField(waits, "RedialWait", "Before Retry");
  redials_ = addField(waits, "NoOfRedials", "#Retries");
  // Each validator belongs to its field and limits typing to 0 through 9999. The setText calls
  // below are not held to it, so a stored value appears as it is.
  for (QLineEdit* f : {waitTime_, redialWait_, redials_}) {
    f->setValidator(new QIntValidator(0, 9999, f));
    f->setMinimumWidth(80);
  }
  number_->setText(QString::fromStdString(d.number));
  showListValue(network_, d.network);
  logonScript_->setText(QString::fromStdString(d.logonScript));
  waitTime_->setText(QString::fromStdString(d.maxWait));
  redialWait_->setText(QString::fromStdString(d.redialWait));
  redials_->setText(QString::fromStdString(d.noRedials));
  // The activated signal comes only from a choice by the person, so showing the stored network
  // above does not replace the stored script.
  connect(network_, &QComboBox::activated, this, &W54Form::networkChosen);
  connect(browse, &QPushButton::clicked, this, &W54Form::browseLogonScript);
}

// Overwrites whatever the script field holds, including a path typed by hand.
void W54Form::networkChosen() {
  logonScript_->setText(QString::fromStdString(shell::logonScriptForNetwork(settings_, listValue(network_))));
}

void W54Form::browseLogonScript() {
  shell::FileRequest request;
  request.defaultExtension = std::string(shell::extension(shell::Extension::Script));
  request.specification = settings_.programDirectory() + "/*" + request.defaultExtension;
  request.title = "Logon Script?";
  request.label = "File Name:";
  // Without an answer the field keeps its text.
  if (std::optional<shell::FileAnswer> chosen = chooseFileName(this, request))
    logonScript_->setText(QString::fromStdString(text::upperCase(chosen->path)));
}

shell::DialingConfiguration W54Form::dialing() const {
  shell::DialingConfiguration d;
  d.number = text(number_);
  d.maxWait = text(waitTime_);
  d.noRedials = text(redials_);
  d.redialWait = text(redialWait_);
  d.network = listValue(network_);
  // A path typed by hand has not passed through the browse slot, so the upper case is applied here
  // too.
  d.logonScript = text::upperCase(text(logonScript_));
  return d;
}

// Only the number is required; on failure the focus goes back to its field.
bool W54Form::acceptable() {
  if (!shell::requireField(prompter_, text(number_), "Phone Number")) {
    number_->setFocus();
    return false;
  }
  return true;
}

}  // namespace zephyn::gui
