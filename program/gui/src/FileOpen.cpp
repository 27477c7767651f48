// FileOpen.cpp: the file-name dialog: the specification as its filter, then the existence checks of the mode.
#include "zephyn/gui/FileOpen.h"

#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/file_choice.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>

namespace zephyn::gui {

FileOpen::FileOpen(const shell::FileRequest& request, QWidget* parent) : QFileDialog(parent) {
  setObjectName("FileOpen");
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);  // the mode's own question follows
  setWindowTitle(QString::fromStdString(request.title));
  setLabelText(QFileDialog::FileName, QString::fromStdString(request.label.empty() ? "File Name:" : request.label));
  setLabelText(QFileDialog::FileType, "File Specifications:");
  setLabelText(QFileDialog::LookIn, "Current Directory:");
  // The program's own buttons: Enter and a typed "%O" press "&Ok" in every mode.
  setLabelText(QFileDialog::Accept, "&Ok");
  setLabelText(QFileDialog::Reject, "&Cancel");
  setAcceptMode(request.mode == shell::FileMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Any name passes Qt: a missing file gets the program's own "FILE NOT FOUND!" after OK.
  setFileMode(QFileDialog::AnyFile);
  const shell::FileSpecification spec = shell::splitFileSpecification(request.specification, request.defaultExtension);
  if (!spec.directory.empty()) setDirectory(QString::fromStdString(spec.directory));
  // Windows patterns know no letter case: "*.SCR" lists "x.scr" as well.
  QString pattern = QString::fromStdString(spec.pattern);
  setNameFilters({pattern == "*.*" ? QStringLiteral("*") : pattern, QStringLiteral("*")});
  setOption(QFileDialog::HideNameFilterDetails, false);
  setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs | QDir::CaseSensitive);
  for (QObject* o : findChildren<QObject*>())
    if (o->objectName() == "fileNameEdit") o->setObjectName("FileOpenSpec");
  name_ = findChild<QLineEdit*>("FileOpenSpec");
  resize(720, 440);
  if (auto* list = findChild<QTreeView*>("treeView")) {
    list->setObjectName("FileOpenList");
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);  // dates and types shown whole
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  if (auto* box = findChild<QDialogButtonBox*>()) {
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setObjectName("FileOpenOk");
    if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) {
      cancel->setText("&Cancel");  // Qt keeps its own caption for this one
      cancel->setObjectName("FileOpenCancel");
    }
  }
  addIconPreview();
  lastFolder_ = directory().absolutePath();
  connect(this, &QFileDialog::directoryEntered, this, &FileOpen::enterFolder);
  connect(this, &QFileDialog::currentChanged, this, &FileOpen::previewIcon);
}

void FileOpen::addIconPreview() {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (!grid) return;
  auto* label = new QLabel("Icon:", this);
  label->setObjectName("FilePictureLabel");
  picture_ = new QLabel(this);
  picture_->setObjectName("FilePicture");
  picture_->setFixedSize(36, 36);
  picture_->setAlignment(Qt::AlignCenter);
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0);
  grid->addWidget(picture_, row, 1, Qt::AlignLeft);
}

void FileOpen::previewIcon(const QString& path) {
  if (!picture_) return;
  const QFileInfo file(path);
  QPixmap icon;
  if (file.isFile() && file.suffix().compare("ico", Qt::CaseInsensitive) == 0) icon.load(path);
  if (icon.isNull()) picture_->clear();
  else picture_->setPixmap(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A folder chosen in the lists that cannot be read is told, and the dialog goes back to the last one.
void FileOpen::enterFolder(const QString& folder) {
  const shell::FolderState state = shell::folderState(folder.toStdString());
  if (state == shell::FolderState::Readable) {
    lastFolder_ = folder;
    return;
  }
  WindowPrompter prompter(this);
  shell::refuseFolder(prompter, state);
  setDirectory(lastFolder_);
}

void FileOpen::accept() {
  const QString typed = name_ ? name_->text().trimmed() : QString();
  // A pattern is Qt's to apply as the list's filter.
  if (!typed.isEmpty() && !typed.contains('*') && !typed.contains('?')) {
    const std::string folder = shell::typedFolder(typed.toStdString(), directory().absolutePath().toStdString());
    WindowPrompter prompter(this);
    if (shell::refuseFolder(prompter, shell::folderState(folder))) {
      name_->selectAll();
      name_->setFocus();
      return;
    }
  }
  QFileDialog::accept();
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
