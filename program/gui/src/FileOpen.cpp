// FileOpen.cpp: the file-name dialog: the specification as its filter, then the existence checks of the mode.
#include "zephyn/gui/FileOpen.h"

#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/file_choice.h"

#include <QDir>
#include <QFileInfo>

namespace zephyn::gui {

FileOpen::FileOpen(const shell::FileRequest& request, QWidget* parent) : QFileDialog(parent) {
  setObjectName("FileOpen");
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);  // the mode's own question follows
  setWindowTitle(QString::fromStdString(request.title));
  setLabelText(QFileDialog::FileName, QString::fromStdString(request.label.empty() ? "File Name:" : request.label));
  setLabelText(QFileDialog::FileType, "File Specifications:");
  setLabelText(QFileDialog::LookIn, "Current Directory:");
  setAcceptMode(request.mode == shell::FileMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(request.mode == shell::FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const shell::FileSpecification spec = shell::splitFileSpecification(request.specification, request.defaultExtension);
  if (!spec.directory.empty()) setDirectory(QString::fromStdString(spec.directory));
  // Windows patterns know no letter case: "*.SCR" lists "x.scr" as well.
  QString pattern = QString::fromStdString(spec.pattern);
  setNameFilters({pattern == "*.*" ? QStringLiteral("*") : pattern, QStringLiteral("*")});
  setOption(QFileDialog::HideNameFilterDetails, false);
  setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs | QDir::CaseSensitive);
  for (QObject* o : findChildren<QObject*>())
    if (o->objectName() == "fileNameEdit") o->setObjectName("FileOpenSpec");
}

std::optional<shell::FileAnswer> chooseFileName(QWidget* parent, const shell::FileRequest& request) {
  FileOpen dialog(request, parent);
  WindowPrompter prompter(parent);
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    const QString path = dialog.selectedFiles().first();
    const bool exists = QFileInfo(path).isFile();
    const shell::FileVerdict verdict = shell::checkChosenFile(prompter, path.toStdString(), request.mode, exists);
    if (verdict.action == shell::FileVerdict::Cancel) return std::nullopt;
    if (verdict.action == shell::FileVerdict::Take) return shell::FileAnswer{path.toStdString(), verdict.append};
  }
  return std::nullopt;
}

}  // namespace zephyn::gui
