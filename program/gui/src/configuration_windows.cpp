// configuration_windows.cpp: opens the configuration dialog of a record and puts its values back after OK.
#include "zephyn/gui/configuration_windows.h"

#include "zephyn/gui/W52Form.h"
#include "zephyn/gui/W53Form.h"
#include "zephyn/gui/W54Form.h"
#include "zephyn/gui/W55Form.h"
#include "zephyn/gui/W56Form.h"
#include "zephyn/gui/W57Form.h"
#include "zephyn/gui/desktop_context.h"

namespace zephyn::gui {

namespace {

// Shows the modal form that belongs to a configuration record and copies its values back after OK.
// show() chooses the form, fills it from the matching member and passes it to run() with a lambda
// that reads it. run() calls that lambda only when exec() returns Accepted, so a cancelled form is
// never read back and gives false.
template <typename Dialog, typename Read>
bool run(Dialog& dialog, Read read) {
  if (dialog.exec() != QDialog::Accepted) return false;
  read(dialog);
  return true;
}

}  // namespace

bool ConfigurationWindows::show(shell::ConfigurationRecord record, shell::Configuration& c) {
  const shell::ProgramSettings& s = context_.settings;
  using R = shell::ConfigurationRecord;
  switch (record) {
    case R::UserInformation: {
      W52Form d(c.user, parent_);
      // The form is a local of this case, so it must be read before run() returns and the form is
      // destroyed.
      return run(d, [&](W52Form& f) { c.user = f.user(); });
    }
    case R::ProcessingOptions: {
      W57Form d(s, c.processing, parent_);
      return run(d, [&](W57Form& f) { c.processing = f.options(); });
    }
    case R::DefaultDirectories: {
      W53Form d(context_.programDirectory(), c.directories, false, parent_);
      return run(d, [&](W53Form& f) { c.directories = f.directories(); });
    }
    case R::Dialing: {
      W54Form d(s, c.dialing, parent_);
      return run(d, [&](W54Form& f) { c.dialing = f.dialing(); });
    }
    case R::Communications: {
      W55Form d(s, c.communications, parent_);
      return run(d, [&](W55Form& f) { c.communications = f.communications(); });
    }
    case R::Modem: {
      W56Form d(s, c.modem, parent_);
      return run(d, [&](W56Form& f) { c.modem = f.modem(); });
    }
  }
  // Reached only for a record value outside the cases above: no form was shown, so no change is
  // reported.
  return false;
}

}  // namespace zephyn::gui
