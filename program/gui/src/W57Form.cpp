// W57Form.cpp: the processing options dialog, each field a list from the settings file.
#include "zephyn/gui/W57Form.h"

#include "zephyn/shell/option_lists.h"

#include <QComboBox>
#include <QFormLayout>

namespace zephyn::gui {

// Presents the default processing options as lists in two groups, one for mail and logging and one
// for how existing files are treated. The constructor fills the lists from the settings and
// selects the given options; options() reads the selections back. There is no check of its own
// here.
W57Form::W57Form(const shell::ProgramSettings& settings, const shell::ProcessingOptions& options, QWidget* parent)
    : ConfigDialog("W57FORM", "Default Processing Options", parent) {
  namespace lists = shell::option_lists;
  QFormLayout* group = addGroup("OptionsFrame", "Default Procesing Options");
  readMail_ = addList(group, "ReadMailOption", "Read Waiting CIS E-Mail?", settings, lists::kReadMail);
  sendMail_ = addList(group, "SendMailOption", "Send Outgoing CIS E-Mail?", settings, lists::kSendMail);
  log_ = addList(group, "LogActivity", "Log Activities:", settings, lists::kLogActivity);
  QFormLayout* files = addGroup("AppendFrame", "Append/Overwrite existing Files");
  keepMail_ = addList(files, "KeepMailOutBox", "Save Outgoing E-Mail:", settings, lists::kMailOutBox);
  keepMsg_ = addList(files, "KeepMsgOutBox", "Save Outgoing Messages:", settings, lists::kMessageOutBox);
  showListValue(readMail_, options.readMail);
  showListValue(sendMail_, options.sendMail);
  showListValue(keepMail_, options.keepMailOutBox);
  showListValue(keepMsg_, options.keepMsgOutBox);
  showListValue(log_, options.logActivity);
}

shell::ProcessingOptions W57Form::options() const {
  // Positional, and not in screen order: the log list stands third in the dialog but comes last
  // here, after the two outbox choices.
  return {listValue(readMail_), listValue(sendMail_), listValue(keepMail_), listValue(keepMsg_), listValue(log_)};
}

}  // namespace zephyn::gui
