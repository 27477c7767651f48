// FileOpen.h: the file-name dialog in its three modes (open, save new, save or append).
#pragma once

#include "zephyn/shell/prompter.h"

#include <QFileDialog>

class QLabel;
class QLineEdit;

#include <optional>

namespace zephyn::gui {

// Qt's own (non-native) file dialog showing the caller's title, label and specification; the
// program's checks and messages run after OK.
class FileOpen : public QFileDialog {
  Q_OBJECT
 public:
  FileOpen(const shell::FileRequest& request, QWidget* parent = nullptr);

  // A name typed into a folder that is not there, or cannot be read, is told and the dialog stays.
  void accept() override;

 private:
  void addIconPreview();
  void previewIcon(const QString& path);
  void enterFolder(const QString& folder);
  QLineEdit* name_ = nullptr;
  QLabel* picture_ = nullptr;
  QString lastFolder_;
};

// Shows the dialog until a file passes the mode's check; nothing when the person cancelled.
std::optional<shell::FileAnswer> chooseFileName(QWidget* parent, const shell::FileRequest& request);

}  // namespace zephyn::gui
