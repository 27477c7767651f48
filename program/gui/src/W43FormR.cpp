// W43FormR.cpp: the reply header dialog's fields, its "Browse" into the address book, and its "&Ok" through the core's checks.
#include "zephyn/gui/W43FormR.h"

#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/latin1_text.h"
#include "zephyn/gui/window_prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// Shows a reply header in editable fields and hands back a changed copy only after it has passed
// the core's check. The constructor fills the fields from the header it is given, and accept()
// reads them back into a fresh copy, which replaces header_ once checkReplyHeader() agrees. The
// section comes from either a drop-down or a typed field, depending on whether the header carries
// any section names. Text is turned from Latin-1 on the way in and back to Latin-1 bytes on the
// way out.
QLineEdit* field(const char* name, const std::string& value, QWidget* parent) {
  auto* e = new QLineEdit(latin1(value), parent);
  e->setObjectName(name);
  keepToLatin1(e);  // the header is stored byte for byte
  return e;
}

}  // namespace

W43FormR::W43FormR(const reply::ReplyHeader& header, QWidget* parent) : QDialog(parent), header_(header) {
  setObjectName("W43FORMR");
  setWindowTitle("Zephyn Reply Header");
  auto* heading = new QLabel("Send Message To:", this);
  heading->setObjectName("HeadingLabel");
  subject_ = field("CSubject", header.subject, this);
  name_ = field("CNam", header.name, this);
  id_ = field("CId", header.userId, this);
  QWidget* sectionField = nullptr;
  if (header.sections.empty()) {
    // No section names captured yet (a session fetches them): the section is typed, in a plain
    // field, since a drop-down would have nothing to offer.
    typedSection_ = field("CSection", reply::typedSectionText(header.section, header.sectionName), this);
    typedSection_->setPlaceholderText("number and name, e.g. 3 Poetry");
    typedSection_->setToolTip("The forum's sections are listed here once a session has captured them");
    sectionField = typedSection_;
  } else {
    section_ = new QComboBox(this);
    section_->setObjectName("CSection");
    // Each item carries its section number as data, because list positions need not match the
    // numbers; accept() reads the number back from there.
    for (auto& [number, entry] : header.sections) section_->addItem(latin1(entry), number);
    // findData() gives -1 when the header's section is not in the list, and the first entry is
    // then selected. With sections 1 and 3 listed and section 7 in the header, "&Ok" would store
    // 1.
    int at = section_->findData(header.section);
    section_->setCurrentIndex(at >= 0 ? at : 0);
    sectionField = section_;
  }
  auto* form = new QFormLayout;
  form->addRow("&Subject:", subject_);
  form->addRow("&Name:", name_);
  form->addRow("&User ID:", id_);
  form->addRow("S&ection:", sectionField);
  // The form made this label from the row's text, so it is fetched here to be hidden along with
  // its field; mail has no section to choose.
  sectionLabel_ = qobject_cast<QLabel*>(form->labelForField(sectionField));
  sectionField->setVisible(!header.mail);
  sectionLabel_->setVisible(!header.mail);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const OkCancel okCancel = addOkCancel(this, buttons);
  auto* browseButton = new QPushButton("Browse");
  browseButton->setObjectName("CmdBrowse");
  buttons->insertWidget(buttons->indexOf(okCancel.cancel), browseButton);  // "&Ok", "Browse", "&Cancel"
  connect(browseButton, &QPushButton::clicked, this, &W43FormR::fillFromBrowse);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addLayout(buttons);
  resize(460, sizeHint().height());
}

void W43FormR::fillFromBrowse() {
  if (!browse) return;
  // An empty result leaves both fields as the user had them.
  if (std::optional<reply::AddressEntry> e = browse()) {
    name_->setText(latin1(e->name));
    id_->setText(latin1(e->userId));
  }
}

// Works on a copy, so a refused check leaves header_ unchanged and the dialog open with the typed
// text intact. For mail neither section branch runs, and the section values already in the header
// are kept.
void W43FormR::accept() {
  reply::ReplyHeader h = header_;
  h.subject = latin1Bytes(subject_->text());
  h.name = latin1Bytes(name_->text());
  h.userId = latin1Bytes(id_->text());
  if (!h.mail && typedSection_) {
    h.typedSection = latin1Bytes(typedSection_->text());
  } else if (!h.mail && section_ && section_->currentIndex() >= 0) {
    h.section = section_->currentData().toInt();
    std::string entry = latin1Bytes(section_->currentText());
    h.sectionName = entry.size() > 3 ? entry.substr(3) : "";  // "01 General": the name after the number
  }
  WindowPrompter prompter(this);
  if (!reply::checkReplyHeader(h, prompter)) return;
  header_ = h;
  QDialog::accept();
}

bool editReplyHeader(QWidget* parent, reply::ReplyHeader& header, const reply::AddressBook& book) {
  W43FormR dialog(header, parent);
  // Capturing by reference is sound because exec() returns before the dialog goes out of scope.
  dialog.browse = [&book, &dialog] { return chooseAddress(&dialog, book); };
  // On cancel the caller's header is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  header = dialog.header();
  return true;
}

}  // namespace zephyn::gui
