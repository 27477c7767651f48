// W56Form.cpp: the modem dialog; choosing a predefined modem fills the eleven fields from its section.
#include "zephyn/gui/W56Form.h"

#include "zephyn/gui/caption_shading.h"
#include "zephyn/shell/modems.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>

namespace zephyn::gui {

namespace {

// Edits a modem's type together with its command and response strings. The constructor lays out
// the fields and shows the stored configuration; a later choice of type runs modemChosen(), which
// loads that modem's predefined strings through showCommands(). The strings stay editable after
// that, and modem() returns the chosen name with whatever the fields then hold.
QLineEdit* field(const char* name) {
  auto* f = new QLineEdit;
  f->setObjectName(name);
  f->setMinimumWidth(150);
  return f;
}

ShadedLabel* label(const char* text, const QString& name) {
  auto* l = new ShadedLabel(text);
  l->setObjectName(name);
  return l;
}

}  // namespace

W56Form::W56Form(const shell::ProgramSettings& settings, const shell::ModemConfiguration& m, QWidget* parent)
    : ConfigDialog("W56FORM", "Modem Commands", parent), settings_(settings) {
  QFormLayout* types = addGroup("ModemFrame", "Predefined Modems");
  type_ = new QComboBox;
  type_->setObjectName("ModemType");
  for (const std::string& name : shell::predefinedModemNames(settings)) type_->addItem(QString::fromStdString(name));
  types->addRow(type_);

  auto* commands = new CaptionFrame("Modem Commands");
  commands->setObjectName("CommandsFrame");
  // Constructed on the frame, the grid becomes its layout, and widgets added to it become the
  // frame's children.
  auto* grid = new QGridLayout(commands);
  grid->addWidget(label("Prefix", "PrefixLabel"), 0, 1);
  grid->addWidget(label("Suffix", "SuffixLabel"), 0, 2);
  dialPrefix_ = field("ModemDialPrefix");
  dialSuffix_ = field("ModemDialSuffix");
  hangupPrefix_ = field("ModemHangupPrefix");
  hangupSuffix_ = field("ModemHangupSuffix");
  init_ = field("ModemInitString");
  reset_ = field("ModemReset");
  escape_ = field("ModemEscape");
  grid->addWidget(label("Dial Phone:", "DialLabel"), 1, 0, Qt::AlignRight);
  grid->addWidget(dialPrefix_, 1, 1);
  grid->addWidget(dialSuffix_, 1, 2);
  grid->addWidget(label("Hangup Phone:", "HangupLabel"), 2, 0, Qt::AlignRight);
  grid->addWidget(hangupPrefix_, 2, 1);
  grid->addWidget(hangupSuffix_, 2, 2);
  grid->addWidget(label("Initialize Modem:", "InitLabel"), 3, 0, Qt::AlignRight);
  // Spans one row and two columns, since this command has no separate prefix and suffix.
  grid->addWidget(init_, 3, 1, 1, 2);
  grid->addWidget(label("Reset Modem:", "ResetLabel"), 4, 0, Qt::AlignRight);
  grid->addWidget(reset_, 4, 1, 1, 2);
  grid->addWidget(label("Command Escape:", "EscapeLabel"), 5, 0, Qt::AlignRight);
  grid->addWidget(escape_, 5, 1, 1, 2);
  body()->addWidget(commands);

  QFormLayout* responses = addGroup("ResponsesFrame", "Modem Responses");
  ok_ = addField(responses, "ModemOk", "Command Ok:");
  connect_ = addField(responses, "ModemConnect", "Connected:");
  busy_ = addField(responses, "ModemBusy", "Line Busy:");
  noCarrier_ = addField(responses, "ModemNoCarrier", "No Carrier:");

  // MatchFixedString compares the whole name without regard to case, so a stored "generic" finds
  // an entry "Generic".
  const int index = type_->findText(QString::fromStdString(m.typeOfModem), Qt::MatchFixedString);
  // An unknown name selects the last entry: with five names, index 4. With no names the result is
  // -1, which leaves nothing selected.
  type_->setCurrentIndex(index >= 0 ? index : type_->count() - 1);
  // The stored strings are shown, not the predefined ones of the selected type, so earlier edits
  // survive reopening. The activated signal connected next ignores the selection made in code
  // above.
  showCommands(m.commands);
  connect(type_, &QComboBox::activated, this, &W56Form::modemChosen);
}

void W56Form::showCommands(const shell::ModemCommands& c) {
  // The table points into c instead of copying its strings, so it is good only during this call. A
  // field left out here would keep the previous modem's text.
  const std::pair<QLineEdit*, const std::string*> fields[] = {
      {dialPrefix_, &c.dialPrefix}, {dialSuffix_, &c.dialSuffix}, {hangupPrefix_, &c.hangupPrefix},
      {hangupSuffix_, &c.hangupSuffix}, {init_, &c.init}, {reset_, &c.reset}, {escape_, &c.escape},
      {ok_, &c.ok}, {connect_, &c.connect}, {busy_, &c.busy}, {noCarrier_, &c.noCarrier}};
  for (const auto& [f, v] : fields) f->setText(QString::fromStdString(*v));
}

// When no predefined commands are found for the name, the fields stay as they are.
void W56Form::modemChosen() {
  if (std::optional<shell::ModemCommands> c = shell::predefinedModem(settings_, type_->currentText().toStdString()))
    showCommands(*c);
}

shell::ModemConfiguration W56Form::modem() const {
  shell::ModemConfiguration m;
  m.typeOfModem = type_->currentText().toStdString();
  // Filled by position: the order must match the members of ModemCommands, prefix before suffix,
  // with the four responses last.
  m.commands = {text(dialPrefix_), text(dialSuffix_), text(hangupPrefix_), text(hangupSuffix_), text(init_),
                text(reset_),      text(escape_),     text(ok_),           text(connect_),      text(busy_),
                text(noCarrier_)};
  return m;
}

}  // namespace zephyn::gui
