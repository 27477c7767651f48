// FileOpen.h: the file-name dialog in its three modes (open, save new, save or append).
#pragma once

#include "zephyn/shell/prompter.h"

#include <QFileDialog>

#include <optional>

namespace zephyn::gui {

// Qt's own (non-native) file dialog showing the caller's title, label and specification; the
// program's checks and messages run after OK.
class FileOpen : public QFileDialog {
  Q_OBJECT
 public:
  FileOpen(const shell::FileRequest& request, QWidget* parent = nullptr);
};

// Shows the dialog until a file passes the mode's check; nothing when the person cancelled.
std::optional<shell::FileAnswer> chooseFileName(QWidget* parent, const shell::FileRequest& request);

}  // namespace zephyn::gui
