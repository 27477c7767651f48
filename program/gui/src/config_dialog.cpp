// config_dialog.cpp: lays out a configuration dialog's groups and buttons and runs its checks on OK.
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/config_dialog.h"

#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/program_settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace zephyn::gui {

ConfigDialog::ConfigDialog(const char* objectName, const char* caption, QWidget* parent) : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(caption);
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  body_ = new QVBoxLayout;
  outer->addLayout(body_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  const OkCancel okCancel = addOkCancel(this, row);
  auto* help = new QPushButton("&Help");
  help->setObjectName("CmdHelp");
  row->addWidget(help);
  buttons_[0] = okCancel.ok;
  buttons_[1] = okCancel.cancel;
  buttons_[2] = help;
  outer->addLayout(row);
  connect(help, &QPushButton::clicked, this, [this] { showHelpPage(this, HelpPage::Contents); });
}

QFormLayout* ConfigDialog::addGroup(const char* objectName, const char* caption, QWidget* into) {
  auto* frame = new CaptionFrame(caption);
  frame->setObjectName(objectName);
  auto* form = new QFormLayout(frame);
  form->setLabelAlignment(Qt::AlignRight);
  if (into) into->layout()->addWidget(frame);
  else body_->addWidget(frame);
  return form;
}

QLineEdit* ConfigDialog::addField(QFormLayout* group, const char* objectName, const char* label) {
  auto* field = new QLineEdit;
  field->setObjectName(objectName);
  field->setMinimumWidth(220);
  auto* caption = new ShadedLabel(label);
  caption->setObjectName(QStringLiteral("%1Label").arg(objectName));
  caption->setBuddy(field);
  group->addRow(caption, field);
  return field;
}

QComboBox* ConfigDialog::addList(QFormLayout* group, const char* objectName, const char* label,
                                 const shell::ProgramSettings& settings, std::string_view section) {
  auto* list = new QComboBox;
  list->setObjectName(objectName);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setMinimumWidth(220);
  for (const std::string& item : settings.optionList(section)) list->addItem(QString::fromStdString(item));
  auto* caption = new ShadedLabel(label);
  caption->setObjectName(QStringLiteral("%1Label").arg(objectName));
  caption->setBuddy(list);
  group->addRow(caption, list);
  return list;
}

std::string ConfigDialog::listValue(const QComboBox* list) {
  return shell::storedValueOf(list->currentText().toStdString());
}

void ConfigDialog::showListValue(QComboBox* list, const std::string& value, const shell::ProgramSettings* settings) {
  // A list entry may name the program directory by its token; the record holds it replaced.
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) {
    const std::string item = list->itemText(i).toStdString();
    items.push_back(settings ? settings->replaceZephynPath(item) : item);
  }
  const int found = shell::findOptionItem(items, value);
  if (found >= 0) list->setCurrentIndex(found);
  else list->setEditText(QString::fromStdString(value));
}

std::string ConfigDialog::text(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

void ConfigDialog::accept() {
  if (acceptable()) QDialog::accept();
}

// The buttons are made before the fields that each dialog adds, so the tab chain runs "&Ok", "&Cancel",
// "&Help", then the fields: the dialog opened with the keyboard on "&Ok" (Enter accepted it untouched).
// It opens in the first field instead; Tab from the last field still reaches the buttons.
void ConfigDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (focusWidget() && !isButton(focusWidget())) return;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (!isButton(w) && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

bool ConfigDialog::isButton(const QWidget* w) const {
  return std::find(std::begin(buttons_), std::end(buttons_), w) != std::end(buttons_);
}

}  // namespace zephyn::gui
