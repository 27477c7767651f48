// W53Form.cpp: the default directories dialog; on OK each filled field must name a directory (created on request).
#include "zephyn/gui/W53Form.h"

#include "zephyn/shell/validation.h"

#include <QFormLayout>
#include <QLineEdit>

namespace zephyn::gui {

namespace {
const char* const kLabels[4] = {"Control Files", "Message Files", "Download Files", "Script Files"};
const char* const kCaptions[4] = {"Control Files:", "Message Files:", "Download Files:", "Script Files:"};
}  // namespace

W53Form::W53Form(const std::string& programDirectory, const shell::DefaultDirectories& d, bool forForum, QWidget* parent)
    : ConfigDialog("W53FORM", "Default Directories", parent), programDirectory_(programDirectory), forForum_(forForum) {
  QFormLayout* group = addGroup("DirectoriesFrame", "Default Directories for ...");
  const std::string values[4] = {d.controlFiles, d.messageFiles, d.downloadFiles, d.scriptFiles};
  for (int i = 0; i < 4; ++i) {
    // The field array FilePath, one name per index.
    const QByteArray name = QStringLiteral("FilePath%1").arg(i).toLatin1();
    paths_[i] = addField(group, name.constData(), kCaptions[i]);
    paths_[i]->setMinimumWidth(320);
    paths_[i]->setText(QString::fromStdString(values[i]));
  }
  if (forForum) group->setRowVisible(3, false);
}

shell::DefaultDirectories W53Form::directories() const {
  return {text(paths_[0]), text(paths_[3]), text(paths_[1]), text(paths_[2])};
}

bool W53Form::acceptable() {
  for (int i = 0; i < (forForum_ ? 3 : 4); ++i) {
    const std::string value = text(paths_[i]);
    if (value.empty()) continue;  // an emptied field removes its key
    std::optional<std::string> cleaned = shell::requireDirectory(prompter_, value, kLabels[i], programDirectory_);
    if (!cleaned) {
      paths_[i]->setFocus();
      return false;
    }
    paths_[i]->setText(QString::fromStdString(*cleaned));
  }
  return true;
}

}  // namespace zephyn::gui
